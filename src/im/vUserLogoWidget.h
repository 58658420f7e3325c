#pragma once

#include <QString>
#include <QWidget>

// One user's circular avatar with the head frame over it (a still picture
// or an animation of the head-frame table), loaded from the user's id; a
// click may open the user's information panel.
class vUserLogoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit vUserLogoWidget(QWidget* parent = nullptr);
    ~vUserLogoWidget() override;

    // Called once, right after construction.
    void setUserLogo(const int& width, const int& height, const QString& userId, bool showFrame, bool clickable);

    // The avatar's square for a widget width (empty below 50).
    static QRect avatarRect(int width);
    // The still frame picture's square by frame kind (empty when not listed).
    static QRect framePictureRect(int kind, int width);
    // The frame animation's square by frame kind, and its play scale.
    static QRect frameAnimationRect(int kind, int width);
    static float frameAnimationScale(int kind, const QRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_userId;
};
