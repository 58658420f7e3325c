#include "vGroupChatDelegate.h"

#include "VGroupMgr.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "kxUtility.h"
#include "vFriendChatManager.h"
#include "vUserImageInfoManager.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace {

const QColor kPreviewColour(255, 255, 255, 126);

QFont rowFont(int pointSize)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QString elided(const QPainter* painter, const QString& text, int width)
{
    return painter->fontMetrics().elidedText(text, Qt::ElideRight, width, Qt::TextShowMnemonic);
}

// The cut text in rect; returns the width it took.
int drawElided(QPainter* painter, const QRect& rect, const QString& text, Qt::Alignment align)
{
    const QString shown = elided(painter, text, rect.width());
    painter->drawText(rect, int(align), shown);
    return painter->fontMetrics().horizontalAdvance(shown);
}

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

RowGroup rowGroup(const QString& id)
{
    RowGroup row;
    GroupInfo group;
    group.roomId = id;
    if (VGroupMgr::getInstance()->getGroupInfo(group)) {
        row = {true, false, group.roomName, QString(), group.unionId, group.headUrls, group.myMsgFlags};
        return row;
    }
    BroGroupInfo bro;
    bro.roomId = id;
    if (VGroupMgr::getInstance()->getBroGroupInfo(bro))
        row = {true, true, bro.roomName, bro.nameplate, bro.roomId, bro.headUrls, bro.msgFlag};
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
        const QPixmap forbid =
            kxUtility::generatePixmap(QPixmap(QStringLiteral(":/BroGroup/BroGroup/forbid.png")), QSize(14, 14), 14);
        painter->drawPixmap(x + 36, y + 32, forbid);
    }
}

void drawBadge(QPainter* painter, int x, int y, const QString& id, bool grey)
{
    const QSharedPointer<VImMsgModel> model = VImMgr::getInstance().getImMsgModelById(id);
    if (!model || model->getUnReadNum() == 0)
        return;
    const quint64 count = model->getUnReadNum();
    const QColor colour = grey ? QColor(141, 138, 138) : QColor(Qt::red);
    painter->setPen(colour);
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    QRect rect;
    QString text = QString::number(count);
    if (count <= 10) {
        rect = QRect(x + 36, y + 7, 14, 14);
        painter->drawEllipse(rect);
    } else {
        rect = count <= 99 ? QRect(x + 31, y + 7, 20, 14) : QRect(x + 24, y + 7, 27, 14);
        if (count > 99)
            text = QStringLiteral("99+");
        painter->drawRoundedRect(rect, 7, 7, Qt::AbsoluteSize);
    }
    painter->setFont(rowFont(8));
    painter->setPen(Qt::white);
    painter->drawText(rect, Qt::AlignCenter, text);
}

} // namespace

vGroupChatDelegate::vGroupChatDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

vGroupChatDelegate::~vGroupChatDelegate() = default;

void vGroupChatDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    painter->save();
    const QString id = index.data(Qt::DisplayRole).toString();
    const RowGroup row = rowGroup(id);
    if (!row.found) {
        painter->restore();
        return;
    }
    const int x = option.rect.x();
    const int y = option.rect.y();
    if (row.brothers) {
        const QPixmap back = kxUtility::generatePixmap(QPixmap(QStringLiteral(":/BroGroup/BroGroup/brogroup_back.png")),
                                                       QSize(option.rect.width() - 60, option.rect.height() - 10), 0);
        painter->drawPixmap(x, y + 5, back);
    }
    drawAvatar(painter, x, y, row);

    painter->setFont(rowFont(9));
    painter->setPen(Qt::white);
    const int nameWidth = drawElided(painter, QRect(x + 56, y + 12, row.brothers ? 106 : 160, 14), row.roomName,
                                     Qt::AlignTop | Qt::AlignLeft);
    if (row.brothers) {
        painter->setFont(rowFont(6));
        painter->setPen(QColor(255, 228, 147));
        const QPixmap plate = QPixmap(QStringLiteral(":/BroGroup/BroGroup/nameplate.png"))
                                  .scaled(54, 14, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter->drawPixmap(x + 57 + nameWidth, y + 13, plate);
        drawElided(painter, QRect(x + 67 + nameWidth, y + 14, 44, 14), row.nameplate, Qt::AlignHCenter | Qt::AlignTop);
    }

    vFriendChatManager* chats = vFriendChatManager::getInstance();
    const QSharedPointer<VImMsg> last = chats->getLastMsg(id);
    QString preview = vFriendChatManager::getBriefText(last, true);
    if (preview.isEmpty())
        preview = QStringLiteral("好久没有聊天了，聊聊吧");
    painter->setFont(rowFont(8));
    painter->setPen(kPreviewColour);
    drawElided(painter, QRect(x + 56, y + 30, 192, 14), preview, Qt::AlignTop | Qt::AlignLeft);
    if (row.brothers) {
        QString time = last ? vFriendChatManager::formatMsgTime(last->getTime()) : QString();
        if (time.isEmpty())
            time = QStringLiteral("7天前");
        drawElided(painter, QRect(x + 240, y + 12, 58, 14), time, Qt::AlignRight | Qt::AlignTop);
    }
    drawBadge(painter, x, y, id, row.msgFlag);
    painter->restore();
}

bool vGroupChatDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                                     const QModelIndex& index)
{
    const QString id = index.data(Qt::DisplayRole).toString();
    if (!id.isNull()) {
        m_lastId = id;
        if (event->type() == QEvent::MouseButtonDblClick)
            vFriendChatManager::getInstance()->openChat(id, 2);
    }
    return false;
}
