/*
 * Draws a row from nothing but the user id in the model and turns a left click into a mention
 * signal. Both paint and editorEvent look the user up afresh in the user manager, so the delegate
 * holds no state and a repaint picks up changed names and avatars. A user with the cloak flag is
 * drawn with a fixed logo and caption in place of avatar and name. The avatar file is requested
 * during painting when it is absent, with a default picture drawn meanwhile.
 */
#include "VAtChatDelegate.h"

#include "E_LoadImageType.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "VLiveMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kRowWidth = 230;
constexpr int kRowHeight = 36;
constexpr int kAvatar = 24;
const char kRowCloakName[] = "身披勇士斗篷的用户";

void drawName(QPainter* painter, const QString& name, int x, int y)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    painter->setPen(QColor(34, 35, 36));
    // The name may run up to the fixed row width, not to the width of the view. From x = 36 that
    // leaves 230 - 36 = 194 pixels, and a longer name is cut with an ellipsis.
    const int width = kRowWidth - x;
    const QString shown = painter->fontMetrics().elidedText(name, Qt::ElideRight, width, Qt::TextShowMnemonic);
    painter->drawText(QRect(x, y + 10, width, 17), Qt::TextWordWrap, shown);
}

// The avatar file, or ":/default.jpg" while it is missing (then asked for).
QPixmap avatarOf(const QString& userId)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    QString path = images->getImagePath(userId, E_LoadImage_Avatar);
    QPixmap pixmap;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        // Decoded once, behind the picture guard.
        pixmap = kxUtility::checkImageSize(path, QSize(), false);
        if (pixmap.isNull())
            qInfo() << "at图片不存在" << path;
    } else {
        // Nothing here remembers an earlier request, so every repaint of the row comes back to
        // this call while the file is missing. A file that exists but cannot be decoded is not
        // requested again; it only gets the default picture.
        images->requestLoadImageThrottled(userId, E_LoadImage_Avatar, true);
    }
    if (pixmap.isNull())
        pixmap.load(QStringLiteral(":/default.jpg"));
    return pixmap;
}
} // namespace

VAtChatDelegate::VAtChatDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize VAtChatDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(kRowWidth, kRowHeight);
}

void VAtChatDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data().toString();
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    // A row whose user is unknown stays blank. Returning before save() keeps save() and restore()
    // paired.
    if (!user)
        return;
    // drawName changes font and pen, and the avatar branch changes render hints; without the
    // restore these would leak into the rows painted next.
    painter->save();
    int x = option.rect.left() + 4;
    const int y = option.rect.top();
    if (user->isWarriorCloak()) {
        const QPixmap logo = kxUtility::generatePixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png")),
                                                       QSize(24, 24), 24);
        // The offset of 6 centres the 24 pixel picture in the 36 pixel row: (36 - 24) / 2.
        painter->drawPixmap(x, y + 6, logo);
        drawName(painter, QString::fromUtf8(kRowCloakName), x + kAvatar, y);
    } else {
        const QPixmap avatar = avatarOf(userId);
        if (!avatar.isNull()) {
            painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter->drawPixmap(x, y + 6,
                                generatePixmap(avatar, QRect(0, 0, kAvatar, kAvatar), kAvatar, false, 0, Qt::white));
        }
        x += kAvatar + 8;
        // The remark the user gave a friend takes precedence over that friend's own nickname.
        const QString remark = user->getFriendRemark();
        drawName(painter, remark.isEmpty() ? user->getNickName() : remark, x, y);
    }
    painter->restore();
}

bool VAtChatDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                  const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QString userId = index.data().toString();
        const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
        // The id is sent even when the user is not known; both names are then empty strings.
        emit VLiveMgr::getInstance()->sigInsertAtChat(userId, user ? user->getNickName() : QString(),
                                                      user ? user->getFriendRemark() : QString());
    }
    // Reports every event as handled, not only the click, so the view does not go on to open an
    // editor for the row.
    return true;
}
