#include "VConnMicUserAvatars.h"

#include <QDebug>

VConnMicUserAvatars::VConnMicUserAvatars(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

void VConnMicUserAvatars::clear()
{
    clearMicUser();
    clearHostUser();
}

void VConnMicUserAvatars::resetHostAvatar()
{
    qInfo() << "VConnMicUserAvatars::resetHostAvatar";
}

void VConnMicUserAvatars::setHostClickable(bool clickable)
{
    m_hostClickable = clickable;
}

void VConnMicUserAvatars::setMicUser(const QString& userId, const QString& imagePath)
{
    Q_UNUSED(imagePath)
    m_micUserId = userId;
}

void VConnMicUserAvatars::clearMicUser()
{
    m_micUserId.clear();
}

void VConnMicUserAvatars::setHostUser(const QString& userId, const QString& imagePath)
{
    Q_UNUSED(imagePath)
    m_hostUserId = userId;
}

void VConnMicUserAvatars::clearHostUser()
{
    m_hostUserId.clear();
}
