#include "VConnMicUserAvatars.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kAvatarSide = 64;
} // namespace

VConnMicUserAvatars::VConnMicUserAvatars(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(15, 6, 15, 6);
    m_hostAvatar = new QPushButton(this);
    m_hostAvatar->setObjectName(QStringLiteral("pushButton_hostAvatar"));
    m_hostAvatar->setFixedSize(kAvatarSide, kAvatarSide);
    m_hostAvatar->setIconSize(QSize(kAvatarSide, kAvatarSide));
    m_hostAvatar->setFlat(true);
    m_micAvatar = new QLabel(this);
    m_micAvatar->setObjectName(QStringLiteral("label_micAvatar"));
    m_micAvatar->setFixedSize(kAvatarSide, kAvatarSide);
    m_micAvatar->setScaledContents(true);
    m_micAvatar->hide();
    column->addWidget(m_hostAvatar);
    column->addWidget(m_micAvatar);
    column->addStretch(1);
    connect(m_hostAvatar, &QPushButton::clicked, this, [this] {
        if (m_hostClickable)
            emit sigHosterAvaterClicked(m_hostUserId);
    });
    adjustSize();
    hide();
}

QString VConnMicUserAvatars::defaultHostImage()
{
    return QStringLiteral(":/Room/RoomInfo/smr.png");
}

void VConnMicUserAvatars::clear()
{
    clearMicUser();
    clearHostUser();
}

void VConnMicUserAvatars::resetHostAvatar()
{
    m_hostImagePath = defaultHostImage();
    m_hostAvatar->setIcon(QIcon(m_hostImagePath));
    adjustSize();
}

void VConnMicUserAvatars::setHostClickable(bool clickable)
{
    m_hostClickable = clickable;
    m_hostAvatar->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void VConnMicUserAvatars::setMicUser(const QString& userId, const QString& imagePath)
{
    m_micUserId = userId;
    m_micImagePath = imagePath;
    m_micAvatar->setPixmap(QPixmap(imagePath));
    m_micAvatar->show();
    adjustSize();
}

void VConnMicUserAvatars::clearMicUser()
{
    m_micUserId.clear();
    m_micImagePath.clear();
    m_micAvatar->clear();
    m_micAvatar->hide();
    adjustSize();
}

void VConnMicUserAvatars::setHostUser(const QString& userId, const QString& imagePath)
{
    m_hostUserId = userId;
    m_hostImagePath = imagePath;
    m_hostAvatar->setIcon(QIcon(imagePath));
    adjustSize();
}

void VConnMicUserAvatars::clearHostUser()
{
    m_hostUserId.clear();
    m_hostImagePath.clear();
    m_hostAvatar->setIcon(QIcon());
    adjustSize();
}
