/*
 * Draws one row of a group list from nothing but the conversation id in the model. paint looks the
 * id up through rowGroup, which brings ordinary and brothers groups into one RowGroup, then layers
 * card, avatar, name, preview and badge at fixed offsets from the row's top left corner. Group
 * data and last message are fetched again on each paint, so the delegate itself caches no row
 * content. editorEvent keeps the id it last saw and opens the chat on a double click.
 */
#include "vGroupChatDelegate.h"

#include "vChatRowPaint.h"

#include "kxUtility.h"
#include "vFriendChatManager.h"
#include "VGroupMgr.h"
#include "VImMsg.h"
#include "vUserImageInfoManager.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

const QColor kPreviewColour(255, 255, 255, 126);

// What a row shows of either kind of group.
struct RowGroup
{
    bool found = false;
    bool brothers = false;
    QString roomName;
    QString nameplate;
    QString avatarKey;
    QStringList headUrls;
    bool msgFlag = false;
};

// Ordinary groups are looked up first, so an id that both lookups know is shown as an ordinary
// group. If neither knows it, found stays false and paint stops after the item background. The
// avatar key differs by kind: unionId for an ordinary group, the room id for a brothers group.
RowGroup rowGroup(const QString& id)
{
    RowGroup row;
    GroupInfo group;
    group.roomId = id;
    if (VGroupMgr::getInstance()->getGroupInfo(group)) {
        row = { true, false, group.roomName, QString(), group.unionId, group.headUrls, group.myMsgFlags };
        return row;
    }
    BroGroupInfo bro;
    bro.roomId = id;
    if (VGroupMgr::getInstance()->getBroGroupInfo(bro))
        row = { true, true, bro.roomName, bro.nameplate, bro.roomId, bro.headUrls, bro.msgFlag };
    return row;
}

void drawAvatar(QPainter* painter, int x, int y, const RowGroup& row)
{
    QStringList paths;
    for (const QString& url : row.headUrls)
        paths << vUserImageInfoManager::getUnionLogoPath(row.avatarKey, url);
    const QPixmap avatar = kxUtility::generatePixmap(paths, QRect(0, 0, 36, 36), 36);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!avatar.isNull())
        painter->drawPixmap(x + 14, y + 10, avatar);
    if (row.msgFlag) {
        const QPixmap forbid
            = kxUtility::generatePixmap(QPixmap(QStringLiteral(":/BroGroup/BroGroup/forbid.png")), QSize(14, 14), 14);
        painter->drawPixmap(x + 36, y + 32, forbid);
    }
}

} // namespace

vGroupChatDelegate::vGroupChatDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

vGroupChatDelegate::~vGroupChatDelegate() = default;

void vGroupChatDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    painter->save();
    const QString id = index.data(Qt::DisplayRole).toString();
    const RowGroup row = rowGroup(id);
    if (!row.found) {
        // The early exit needs its own restore, because the save above must be matched before the
        // view goes on with the same painter.
        painter->restore();
        return;
    }
    const int x = option.rect.x();
    const int y = option.rect.y();
    // The card is 10 px less high than the row and starts 5 px down, which centres it: a 60 px row
    // gets a 50 px card.
    if (row.brothers) {
        const QPixmap back = kxUtility::generatePixmap(QPixmap(QStringLiteral(":/BroGroup/BroGroup/brogroup_back.png")),
                                                       QSize(option.rect.width() - 60, option.rect.height() - 10), 0);
        painter->drawPixmap(x, y + 5, back);
    }
    drawAvatar(painter, x, y, row);

    painter->setFont(vChatRowPaint::rowFont(9));
    painter->setPen(Qt::white);
    const int nameWidth = vChatRowPaint::drawElided(painter, QRect(x + 56, y + 12, row.brothers ? 106 : 160, 14),
                                                    row.roomName, Qt::AlignTop | Qt::AlignLeft);
    if (row.brothers) {
        painter->setFont(vChatRowPaint::rowFont(6));
        painter->setPen(QColor(255, 228, 147));
        // The plate follows the width returned for the name: with 80 it starts at x + 137 and ends
        // at x + 191. Its text box begins 10 px further in and ends at the same edge, 147 + 44 =
        // 191.
        const QPixmap plate = QPixmap(QStringLiteral(":/BroGroup/BroGroup/nameplate.png"))
                                  .scaled(54, 14, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter->drawPixmap(x + 57 + nameWidth, y + 13, plate);
        vChatRowPaint::drawElided(painter, QRect(x + 67 + nameWidth, y + 14, 44, 14), row.nameplate,
                                  Qt::AlignHCenter | Qt::AlignTop);
    }

    vFriendChatManager* chats = vFriendChatManager::getInstance();
    const QSharedPointer<VImMsg> last = chats->getLastMsg(id);
    QString preview = vFriendChatManager::getBriefText(last, true);
    if (preview.isEmpty())
        preview = QStringLiteral("好久没有聊天了，聊聊吧");
    painter->setFont(vChatRowPaint::rowFont(8));
    painter->setPen(kPreviewColour);
    vChatRowPaint::drawElided(painter, QRect(x + 56, y + 30, 192, 14), preview, Qt::AlignTop | Qt::AlignLeft);
    if (row.brothers) {
        // Without a last message getTime is not called, and the empty time then takes the fallback
        // text.
        QString time = last ? vFriendChatManager::formatMsgTime(last->getTime()) : QString();
        if (time.isEmpty())
            time = QStringLiteral("7天前");
        vChatRowPaint::drawElided(painter, QRect(x + 240, y + 12, 58, 14), time, Qt::AlignRight | Qt::AlignTop);
    }
    vChatRowPaint::drawUnreadBadge(painter, x, y, id, row.msgFlag);
    painter->restore();
}

bool vGroupChatDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                     const QModelIndex& index)
{
    const QString id = index.data(Qt::DisplayRole).toString();
    // A null string means the index has no display text, so the previous id is kept. Otherwise an
    // event of any type that arrives here updates it, not just a click.
    if (!id.isNull()) {
        m_lastId = id;
        if (event->type() == QEvent::MouseButtonDblClick)
            vFriendChatManager::getInstance()->openChat(id, 2);
    }
    return false;
}
