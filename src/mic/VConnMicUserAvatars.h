#pragma once

#include <QWidget>

// The avatars of the host and the user on the mic.
class VConnMicUserAvatars : public QWidget
{
    Q_OBJECT
public:
    explicit VConnMicUserAvatars(QWidget* parent = nullptr);

    void clear();
    void resetHostAvatar();
    void setHostClickable(bool clickable);
    void setMicUser(const QString& userId, const QString& imagePath);
    void clearMicUser();
    void setHostUser(const QString& userId, const QString& imagePath);
    void clearHostUser();

    QString micUserId() const { return m_micUserId; }
    QString hostUserId() const { return m_hostUserId; }
    bool hostClickable() const { return m_hostClickable; }

signals:
    void sigHosterAvaterClicked(const QString& userId);

private:
    QString m_micUserId;
    QString m_hostUserId;
    bool m_hostClickable = false;
};
