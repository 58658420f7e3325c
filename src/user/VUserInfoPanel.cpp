#include "VUserInfoPanel.h"

#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kAvatarSide = 82;

QPixmap roundedAvatar(const QString& path)
{
    const QPixmap source =
        QPixmap(path).scaled(kAvatarSide, kAvatarSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap rounded(kAvatarSide, kAvatarSide);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(0, 0, kAvatarSide, kAvatarSide);
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, source);
    return rounded;
}

} // namespace

VUserInfoPanel::VUserInfoPanel(const QString& userId, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint)
    , m_userId(userId)
    , m_avatar(new QLabel(this))
    , m_nickName(new QLabel(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("VUserInfoPanel"));
    m_avatar->setFixedSize(kAvatarSide, kAvatarSide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_avatar);
    layout->addWidget(m_nickName);
    setAvatar(userId);
}

VUserInfoPanel::~VUserInfoPanel() = default;

void VUserInfoPanel::setAvatar(const QString& userId)
{
    m_userId = userId;
    const auto record = vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!record)
        return;
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString path = images->getImagePath(userId, E_LoadImage_Avatar);
    if (QFileInfo::exists(path))
        m_avatar->setPixmap(roundedAvatar(path));
    else
        images->requestLoadImage(userId, E_LoadImage_Avatar, true)
            .then(this, [this, userId] {
                const QString loaded = vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_Avatar);
                if (userId == m_userId)
                    m_avatar->setPixmap(roundedAvatar(loaded));
            })
            .fail([] {});
    m_nickName->setText(record->getNickName());
}

void VUserInfoPanel::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}
