#pragma once

#include <QWidget>

class QLabel;
class WidgetFlash;

// The avatars of the host (upper cell) and the user on the mic (lower
// cell) over the video, each with its head stamp, a role mark and a ring
// shown while that user speaks.
class VConnMicUserAvatars : public QWidget
{
    Q_OBJECT
public:
    explicit VConnMicUserAvatars(QWidget* parent = nullptr);

    void clear();
    // The host seat without a user: an empty white circle.
    void resetHostAvatar();
    // The cursor over the host avatar hints that a click does something.
    void setHostClickable(bool clickable);
    void setMicUser(const QString& userId, const QString& avatarPath);
    void clearMicUser();
    void setHostUser(const QString& userId, const QString& avatarPath);
    void clearHostUser();

    QString micUserId() const { return m_micUserId; }
    QString hostUserId() const { return m_hostUserId; }
    QString micImagePath() const { return m_micImagePath; }
    QString hostImagePath() const { return m_hostImagePath; }
    bool hostClickable() const { return m_hostClickable; }

    // What hostImagePath names after resetHostAvatar: the empty seat.
    static QString defaultHostImage();

signals:
    void sigHosterAvaterClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltUserVoiceVolume(const QString& userId, int volume);
    void sltUpdateHostHeadStamp(const QString& userId);
    void sltUpdateMicHeadStamp(const QString& userId);

private:
    struct Cell
    {
        QLabel* avatar = nullptr;
        QLabel* headStamp = nullptr;
        QLabel* mark = nullptr; // the role mark, shown with the avatar
        WidgetFlash* frame = nullptr;
    };
    Cell makeCell(QWidget* container, const char* cellName, const char* kind, const QString& icon);
    void setCellUser(const Cell& cell, const QString& avatarPath);
    void clearCell(const Cell& cell);
    void applySpeaking(const Cell& cell, const QString& shownId, const QString& userId, bool speaking);
    // Requests the user's stamp; paints it when the cell still shows that user.
    void updateHeadStamp(const QString& userId, bool host);
    void adjustSizeLater();

    QString m_micUserId;
    QString m_hostUserId;
    QString m_micImagePath;
    QString m_hostImagePath;
    bool m_hostClickable = false;
    Cell m_host;
    Cell m_mic;
};
