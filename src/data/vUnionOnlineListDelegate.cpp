/*
 * Paints the two-level channel tree and turns mouse events on it into signals and menus. Top-level
 * rows carry a room id and their children a user id, so a valid parent index is what tells a user
 * row from a channel row throughout. Painting looks up the room or member by id on each call and
 * draws nothing for an unknown one. Mouse handling records the position first, because the icon
 * strip test reads it from there.
 */
#include "vUnionOnlineListDelegate.h"

#include "VLiveSession.h"
#include "VPagePort.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "vUserInfo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
// Icons from 30 after the tree's indent, the cloak's text in 9 points short
// of the row's end, report entrance 23.
const vOnlineUserDelegate::RowLook kUnionRowLook { 30, false, 9, 10, 20, 23 };

// Stretches the picture to a square regardless of its proportions. A path that cannot be loaded
// gives a null pixmap, which draws nothing.
QPixmap channelPixmap(const QString& path, int size)
{
    return QPixmap(path).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The first matching state wins: a closed channel that also needs a password shows "ban", not
// "lock". Expanded, that gives ":/Room/RoomInfo/ban_pre.png".
QString channelStatusIcon(const vRoomInfo& room, bool expanded)
{
    QString name = QStringLiteral("more");
    if (room.isVistorChannel())
        name = QStringLiteral("wating");
    else if (!room.isOpen())
        name = QStringLiteral("ban");
    else if (room.isNeedPwd())
        name = QStringLiteral("lock");
    else if (room.hasAnchorHeadUrl())
        name = QStringLiteral("live");
    return QStringLiteral(":/Room/RoomInfo/%1%2")
        .arg(name, expanded ? QStringLiteral("_pre.png") : QStringLiteral("_nor.png"));
}

QFont channelFont(int pointSize)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setWeight(QFont::Normal);
    font.setPointSize(pointSize);
    return font;
}
} // namespace

vUnionOnlineListDelegate::vUnionOnlineListDelegate(QObject* parent)
    : vOnlineUserDelegate(kUnionRowLook, parent)
{
    vOnlineMenuStyle::apply(&m_channelMenu, vOnlineMenuStyle::kMenuSheet);
    // The menu owns the action; the pointer is kept to compare with the result of exec in
    // onRelease.
    m_enterChannelAction = m_channelMenu.addAction(QStringLiteral("进入频道"));
}

void vUnionOnlineListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    if (index.parent().isValid())
        paintUserRow(painter, option, index.data().toString(), index.parent().data().toString());
    else
        paintChannelRow(painter, option, index.data().toString());
}

// Draws the member's role picture and moves the caller's x past it, 18 for the icon and 2 for the
// gap. When nothing is drawn x stays put, so no hole is left in the row.
void vUnionOnlineListDelegate::paintRoleMark(QPainter* painter, int& x, int y, const vUserInfo& user,
                                             const QString& roomId) const
{
    if (VLiveSession::getInstance()->roomType != 2)
        return;
    const QSharedPointer<vRoomUserInfo> member
        = vRoomInfoManager::getInstance()->getRoomUserInfo(roomId, user.getUserId());
    if (!member)
        return;
    painter->drawPixmap(x, y + 6,
                        channelPixmap(VLiveSession::pages().waistcoatImage(member->jobId, user.getSex()), 18));
    x += 20;
}

void vUnionOnlineListDelegate::paintChannelRow(QPainter* painter, const QStyleOptionViewItem& option,
                                               const QString& roomId) const
{
    if (roomId.isEmpty())
        return;
    const QSharedPointer<vRoomInfo> room = vRoomInfoManager::getInstance()->getRoomInfo(roomId);
    if (!room)
        return;
    drawPanel(painter, option);
    // Font and pen change below, and the view paints its rows with a shared painter. The early
    // returns stand before this save, so it is always matched by the restore.
    painter->save();
    const QRect row = option.rect;
    const int x = row.x();
    const int y = row.y();
    const bool expanded = option.state & QStyle::State_Open;
    painter->drawPixmap(x + 12, y + 6, channelPixmap(channelStatusIcon(*room, expanded), 18));
    const QColor pen = expanded ? QColor(14, 242, 209) : QColor(Qt::white);
    painter->setFont(channelFont(11));
    painter->setPen(pen);
    // The 112 taken off leaves room for the heat icon and text. In a row 300 wide starting at x 0,
    // the name covers 32 to 219, the icon starts at 225 and the text at 245.
    const QRect nameBox(x + 32, y, row.width() - 112, row.height());
    painter->drawText(
        nameBox, Qt::AlignLeft | Qt::AlignVCenter,
        painter->fontMetrics().elidedText(room->getRoomName(), Qt::ElideRight, nameBox.width(), Qt::TextShowMnemonic));
    painter->drawPixmap(row.right() - 74, y + 7,
                        channelPixmap(expanded ? QStringLiteral(":/Room/RoomInfo/people_pre.png")
                                               : QStringLiteral(":/Room/RoomInfo/people_nor.png"),
                                      16));
    painter->setFont(channelFont(9));
    painter->drawText(QRect(row.right() - 54, y + 6, 44, 16), Qt::AlignLeft | Qt::AlignTop, room->getHeatText());
    painter->restore();
}

// Tests the stored mouse position, so editorEvent must set m_lastMousePos before calling this. For
// a row starting at x 20 the strip covers 20 to 49, over the full row height.
bool vUnionOnlineListDelegate::inIconStrip(const QStyleOptionViewItem& option) const
{
    return QRect(option.rect.x(), option.rect.y(), kIconStripWidth, option.rect.height()).contains(m_lastMousePos);
}

// The tree acts on the release; a double click enters a channel.
bool vUnionOnlineListDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                           const QModelIndex& index)
{
    const QEvent::Type type = event->type();
    // Only mouse events pass, which is what makes the cast to QMouseEvent below valid.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseMove)
        return false;
    const QString id = index.data().toString();
    const auto* mouse = static_cast<QMouseEvent*>(event);
    m_lastMousePos = mouse->pos();
    const bool channelRow = index.isValid() && !index.parent().isValid();
    if (type == QEvent::MouseButtonRelease) {
        hideSearchResult();
        onRelease(*mouse, option, index, id);
    } else if (type == QEvent::MouseButtonDblClick) {
        hideSearchResult();
        // The icon strip is left out because releases there are already reported as icon clicks.
        if (mouse->button() == Qt::LeftButton && channelRow && !inIconStrip(option))
            emit sigIndexDblClicked(id);
    }
    // Returning false on every path leaves the event to the view's own handling.
    return false;
}

void vUnionOnlineListDelegate::onRelease(const QMouseEvent& mouse, const QStyleOptionViewItem& option,
                                         const QModelIndex& index, const QString& id)
{
    const bool channelRow = index.isValid() && !index.parent().isValid();
    if (channelRow && mouse.button() == Qt::LeftButton) {
        if (inIconStrip(option))
            emit sigIndexIcoClicked(index);
    } else if (channelRow && mouse.button() == Qt::RightButton) {
        m_channelMenu.move(mouse.globalPos());
        // No menu opens on the channel that is already the configured room, since entering it
        // would change nothing.
        if (id == configured("roomId"))
            return;
        // exec runs a nested event loop in which the delegate can be destroyed, so self is tested
        // before any member is read. A dismissed menu returns null and matches no action.
        const QPointer<vUnionOnlineListDelegate> self(this);
        QAction* chosen = m_channelMenu.exec(mouse.globalPos());
        if (self && chosen == m_enterChannelAction)
            emit sigIndexDblClicked(id);
    } else if (index.parent().isValid() && mouse.button() == Qt::RightButton) {
        openUserMenuAt(id, mouse.globalPos());
    }
}
