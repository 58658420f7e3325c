#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The avatars of the host and the user on the mic, over the video.
class VConnMicUserAvatars : public QWidget
{
    Q_OBJECT
public:
    explicit VConnMicUserAvatars(QWidget* parent = nullptr);

    void clear();
    // The host seat without a user: the default picture.
    void resetHostAvatar();
    // A click on the host's avatar is reported only while clickable.
    void setHostClickable(bool clickable);
    void setMicUser(const QString& userId, const QString& imagePath);
    void clearMicUser();
    void setHostUser(const QString& userId, const QString& imagePath);
    void clearHostUser();

    QString micUserId() const { return m_micUserId; }
    QString hostUserId() const { return m_hostUserId; }
    QString micImagePath() const { return m_micImagePath; }
    QString hostImagePath() const { return m_hostImagePath; }
    bool hostClickable() const { return m_hostClickable; }

    // The host seat's default picture.
    static QString defaultHostImage();

signals:
    void sigHosterAvaterClicked(const QString& userId);

private:
    QString m_micUserId;
    QString m_hostUserId;
    QString m_micImagePath;
    QString m_hostImagePath;
    bool m_hostClickable = false;
    QPushButton* m_hostAvatar = nullptr;
    QLabel* m_micAvatar = nullptr;
};
