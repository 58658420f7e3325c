/*
 * Paints one receiver row from the user id in its display role. paint looks the user up, draws the
 * style's item background, then a round picture and one elided line of text. The avatar comes from
 * a local file; while that is missing, painting asks for a download and leaves the place empty, so
 * the picture appears at a later paint.
 */
#include "vSendGiftDelegate.h"

#include "E_LoadImageType.h"
#include "kxUtility.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

constexpr int kSendGiftAvatarSize = 20;
constexpr int kSendGiftAvatarX = 12;
constexpr int kSendGiftAvatarY = 4;
// The avatar ends at 12 + 20 = 32, which leaves 8 pixels before the text; the text then runs to
// 135.
constexpr int kSendGiftTextX = 40;
constexpr int kSendGiftTextWidth = 95;

QPixmap sendGiftRound(const QPixmap& source)
{
    return kxUtility::generatePixmap(source, QSize(kSendGiftAvatarSize, kSendGiftAvatarSize), kSendGiftAvatarSize);
}

// The avatar when its file is there; otherwise the download is asked for and nothing is drawn.
QPixmap sendGiftAvatar(const QString& userId)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString path = images->getImagePath(userId, E_LoadImage_Avatar);
    if (!QFileInfo::exists(path)) {
        // Each repaint of the row comes back here while the file is missing, hence the throttled
        // request.
        images->requestLoadImageThrottled(userId, E_LoadImage_Avatar, true);
        return QPixmap();
    }
    const QPixmap avatar = kxUtility::checkImageSize(path, QSize(kSendGiftAvatarSize, kSendGiftAvatarSize), false);
    return avatar.isNull() ? QPixmap() : sendGiftRound(avatar);
}

} // namespace

vSendGiftDelegate::vSendGiftDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void vSendGiftDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString userId = index.data(Qt::DisplayRole).toString();
    const QSharedPointer<vUserInfo> user
        = userId.isEmpty() ? nullptr : vUserInfoManager::getInstance()->getUserInfo(userId);
    // Returning before the background is drawn leaves the row of an empty or unknown id wholly
    // unpainted.
    if (!user)
        return;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);

    // The view goes on using this painter, so the hints, font and pen set below must be undone by
    // restore.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect row = option.rect;
    QPixmap badge;
    QString text;
    // The cloak replaces both picture and name, and the user's own avatar is not even requested.
    if (user->isWarriorCloak()) {
        badge = sendGiftRound(QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png")));
        text = QStringLiteral("身披勇士斗篷的用户");
    } else {
        badge = sendGiftAvatar(userId);
        text = user->getNickName();
    }
    if (!badge.isNull())
        painter->drawPixmap(row.x() + kSendGiftAvatarX, row.y() + kSendGiftAvatarY, badge);

    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    painter->setFont(font);
    painter->setPen(Qt::black);
    const QRect textRect(row.x() + kSendGiftTextX, row.y(), kSendGiftTextWidth, row.height());
    // Measured with the font that is drawn, so the cut fits the text's width.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width(), Qt::TextShowMnemonic);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter->restore();
}
