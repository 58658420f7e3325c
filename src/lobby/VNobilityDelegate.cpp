/*
 * Draws one noble as a fixed 290 by 56 row and asks for the user's card when the mouse is released
 * on it. The view calls sizeHint, paint and editorEvent; the last two read the NobleUserInfo
 * afresh from the model's DisplayRole, so no row data is kept here. Painting goes from back to
 * front: item panel, badge, then either the cloak line or the avatar, head frame, name and level.
 * Positions are offsets from option.rect.
 */
#include "VNobilityDelegate.h"

#include "kxUtility.h"
#include "NobleUserInfo.h"
#include "PixmapUtils.h"
#include "VFunLevelIcon.h"
#include "VImageFrameInfoListMgr.h"
#include "vNobleManager.h"
#include "vUserImageInfoManager.h"
#include "vUserInfoPanelManager.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kRowWidth = 290;
constexpr int kRowHeight = 56;
// Passed to both the path and the URL lookup, so the file stored at the path is the picture the
// URL stands for.
constexpr int kNobleImageKind = 2;
const QColor kNameColor(35, 33, 41);

QFont rowFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    return font;
}
} // namespace

VNobilityDelegate::VNobilityDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize VNobilityDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    // editorEvent tests clicks against the same two constants, so a change here moves the
    // clickable area too.
    return { kRowWidth, kRowHeight };
}

// A missing picture is asked for at every paint; the row shows it at a
// repaint once the file is there.
void VNobilityDelegate::drawNobleBadge(QPainter* painter, const QStyleOptionViewItem& option, int nobleId) const
{
    const QString path = vUserImageInfoManager::getNobleImagePath(nobleId, kNobleImageKind);
    if (QFile::exists(path)) {
        painter->drawPixmap(option.rect.x() + 12, option.rect.y() + 12, QPixmap(path).scaled(32, 32));
        return;
    }
    const QString url = vNobleManager::getInstance()->getNobleImageUrl(nobleId, kNobleImageKind);
    vUserImageInfoManager::getInstance()->requestImage(path, url, true).fail([] {});
}

void VNobilityDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const NobleUserInfo info = index.data(Qt::DisplayRole).value<NobleUserInfo>();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The style's panel carries the hover and selected background of the view's style sheet. It
    // has to come first, or it would cover the row's contents.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const int x = option.rect.x();
    const int y = option.rect.y();
    if (info.nobleId > 0)
        drawNobleBadge(painter, option, info.nobleId);
    painter->setFont(rowFont());
    painter->setPen(kNameColor);
    const QRect textRect(x + 95, y + 20, option.rect.width(), option.rect.height());
    // This branch leaves before avatar, frame, nickname and level are drawn, and does its own
    // restore to match the save above.
    if (info.isWarriorCloak) {
        const QPixmap logo = kxUtility::generatePixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png")),
                                                       QSize(36, 36), 36);
        painter->drawPixmap(x + 50, y + 10, logo);
        painter->drawText(textRect, QStringLiteral("身披勇士斗篷的用户"));
        painter->restore();
        return;
    }
    const QPixmap avatar(vUserImageInfoManager::getInstance()->getImagePath(info.userId, E_LoadImage_Avatar));
    if (!avatar.isNull())
        painter->drawPixmap(x + 50, y + 10,
                            generatePixmap(avatar, QRect(0, 0, 36, 36), 36, false, 0, Qt::white).scaled(36, 36));
    if (!info.headFrameId.isEmpty()) {
        const QString frame = VImageFrameInfoListMgr::getInstance()->getFramePathById(info.headFrameId.toInt());
        const QPixmap picture = frame.isEmpty() ? QPixmap() : QPixmap(frame);
        if (!picture.isNull())
            painter->drawPixmap(x + 48, y + 7,
                                picture.scaled(60, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).scaled(40, 40));
    }
    // Measured with the font set above, which the name is drawn in. A name wider than 142 pixels
    // is cut with an ellipsis, so the level icon starts about 243 pixels into the row at the
    // furthest (101 + 142); a name 60 pixels wide puts it at 161.
    const QFontMetrics metrics(painter->font());
    const QString name = metrics.elidedText(info.nickName, Qt::ElideRight, kNameWidth);
    painter->drawText(textRect, name);
    int levelX = x + 101 + metrics.horizontalAdvance(name);
    int levelY = y + 24;
    VFunLevelIcon::paintFunLevel(painter, levelX, levelY, info.funLevel, true);
    painter->restore();
}

bool VNobilityDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    Q_UNUSED(model);
    const NobleUserInfo info = index.data(Qt::DisplayRole).value<NobleUserInfo>();
    if (event->type() == QEvent::MouseButtonRelease) {
        const QRect row(option.rect.x(), option.rect.y(), kRowWidth, kRowHeight);
        if (row.contains(static_cast<QMouseEvent*>(event)->pos()))
            vUserInfoPanelManager::getInstance()->showUserInfoPanel(info.userId, true);
    }
    // Each event counts as handled, whether or not it opened a card, and the base class's handling
    // is not run.
    return true;
}
