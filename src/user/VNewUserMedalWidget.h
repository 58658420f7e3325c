#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// One level medal of the user card (64 x 64): a background, the level icon
// and "LV<level>". Pictures are read from the run folder's "ui/" on every call.
class VNewUserMedalWidget : public QWidget
{
    Q_OBJECT
public:
    // The files and the text of one medal; an empty path is no picture.
    struct Pictures
    {
        QString icon;
        QString background;
        QString text;
    };

    explicit VNewUserMedalWidget(QWidget* parent = nullptr);

    void setCharmLevel(int level);
    void setFunLevel(int level);
    void setPlatformLevel(int level);

    static Pictures charmPictures(int level);
    static Pictures funPictures(int level);
    static Pictures platformPictures(int level);

    // What the last setter showed.
    const Pictures& shown() const { return m_shown; }

private:
    void showPictures(const Pictures& pictures);

    QWidget* widget_main = nullptr;
    QLabel* label_main = nullptr;
    QLabel* label_levelicon = nullptr;
    QLabel* label_level = nullptr;
    Pictures m_shown;
};
