/*
 * Paints and handles the mouse for rows whose display data is a user id. paint hands the id and
 * the configured room to the base's paintUserRow, which calls back paintRoleMark before the
 * badges. editorEvent records the mouse position and reacts to presses only.
 */
#include "vOnlineListLiveDelegate.h"

#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// Icons from 12, the cloak's text in 14 pixels across the row, report entrance 13.
const vOnlineUserDelegate::RowLook kLiveRowLook { 12, true, 14, 0, 30, 13 };
} // namespace

vOnlineListLiveDelegate::vOnlineListLiveDelegate(QObject* parent)
    : vOnlineUserDelegate(kLiveRowLook, parent)
{
}

void vOnlineListLiveDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    paintUserRow(painter, option, index.data().toString(), configured("roomId"));
}

void vOnlineListLiveDelegate::paintRoleMark(QPainter* painter, int& x, int y, const vUserInfo& user,
                                            const QString& roomId) const
{
    const QSharedPointer<vRoomUserInfo> member
        = vRoomInfoManager::getInstance()->getRoomUserInfo(roomId, user.getUserId());
    // The job belongs to the room membership, not the user, so the same user can be marked in one
    // room and not in another.
    if (!member || member->jobId != 401)
        return;
    painter->drawPixmap(
        x, y + 6, QPixmap(QStringLiteral(":/admin.png")).scaled(18, 18, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // 18 pixels of icon and a gap of 2; x is shared with the base, so the badges start after the
    // mark.
    x += 20;
}

// The live list acts on the press.
bool vOnlineListLiveDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                          const QModelIndex& index)
{
    const QString userId = index.data().toString();
    if (!vUserInfoManager::getInstance()->getUserInfo(userId))
        return false;
    const QEvent::Type type = event->type();
    // The cast below is valid only for mouse events, so other types leave here.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseMove)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Stored for moves and releases as well, before the press test.
    m_lastMousePos = mouse->pos();
    if (type != QEvent::MouseButtonPress)
        return false;
    // Any button closes the search result; only the right one goes on to the menu.
    hideSearchResult();
    if (mouse->button() == Qt::RightButton)
        openUserMenuAt(userId, mouse->globalPos());
    // False even after the menu opened, so the event counts as unhandled by the delegate.
    return false;
}
