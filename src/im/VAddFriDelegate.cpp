/*
 * Looks up a row's record by the user id in the index and uses it in both paint and editorEvent,
 * so drawing and clicks agree on who the row is and whether it has a button. buttonRect gives the
 * same geometry to drawing, hit test and hover. mousePos links the two paths: editorEvent stores
 * the pointer and asks for a repaint, and paint compares it with the button. The search key has to
 * be set before a paint to be highlighted in it.
 */
#include "VAddFriDelegate.h"

#include "PixmapUtils.h"
#include "VAddFriHighlight.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VSearchUserInfoModel.h"
#include "VSexAndAgeWidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
constexpr int kAddFriRowWidth = 534;
constexpr int kAddFriRowHeight = 72;
constexpr int kAddFriElideWidth = 300;
const QColor kAddFriKeyColour(14, 242, 209, 255);

VSearchUserInfo addFriRecord(const QModelIndex& index)
{
    // The cast wants the view's own model to be the search model; behind a proxy it gives null,
    // and the empty record makes paint and editorEvent skip the row.
    const auto* model = qobject_cast<const VSearchUserInfoModel*>(index.model());
    const QString userId = index.data(Qt::DisplayRole).toString();
    if (!model || userId.isEmpty())
        return {};
    VSearchUserInfo record = model->getRecord(userId);
    record.userId = userId;
    return record;
}

QFont addFriFont(int pixelSize)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(pixelSize);
    return font;
}

// Draws text from (x, y) with the key in teal, or elided in white when the
// key does not occur; returns where the text ends.
int drawKeyedText(QPainter* painter, const QRect& row, int x, int y, const QString& text, const QString& key)
{
    // The metrics come from the painter's current font, so the caller sets the font first; they
    // also decide where the next piece starts.
    const QFontMetrics metrics(painter->font());
    const QStringList pieces = VAddFriHighlight::pieces(text, key);
    if (pieces.isEmpty()) {
        const QString shown = metrics.elidedText(text, Qt::ElideRight, kAddFriElideWidth);
        painter->setPen(Qt::white);
        painter->drawText(QRect(x, y, row.width(), row.height()), Qt::AlignLeft | Qt::AlignTop, shown);
        return x + metrics.horizontalAdvance(shown);
    }
    // With the key "na", "anna12" splits into "an", "na" and "12", and piece 1 is the key. An
    // empty key matches at 0, which leaves the whole text in the white third piece.
    for (int i = 0; i < pieces.size(); ++i) {
        painter->setPen(i == 1 ? kAddFriKeyColour : QColor(Qt::white));
        painter->drawText(QRect(x, y, row.width(), row.height()), Qt::AlignLeft | Qt::AlignTop, pieces.at(i));
        x += metrics.horizontalAdvance(pieces.at(i));
    }
    return x;
}
} // namespace

VAddFriDelegate::VAddFriDelegate()
    : QStyledItemDelegate(nullptr)
    , button(new QPushButton)
{
    // The button is never shown: its style and style sheet are the source of the look that paint
    // draws into the rows.
    button->setStyleSheet(QStringLiteral(
        "QPushButton {background: rgba(0, 0, 0, 0.1);color: #0EF2D1;font-size:12px;border-radius: 12px;border: 1px "
        "solid #0EF2D1;}QPushButton:hover {background: rgba(0, 0, 0, 0.5);}"));
}

VAddFriDelegate::~VAddFriDelegate() = default;

void VAddFriDelegate::setSearchKey(const QString& key)
{
    searchKey = key;
}

QRect VAddFriDelegate::buttonRect(const QRect& row) const
{
    // In a row 534 wide the button ends at 450 + 64 = 514, 20 short of the edge; 24 above and 23
    // below centre its height of 25 in the row's 72.
    return QRect(QPoint(row.x() + 450, row.y() + 24), buttonSize);
}

QSize VAddFriDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(kAddFriRowWidth, kAddFriRowHeight);
}

void VAddFriDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const VSearchUserInfo record = addFriRecord(index);
    if (record.userId.isEmpty())
        return;
    const QRect row = option.rect;
    const int x = row.x();
    const int y = row.y();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, option.widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    QPixmap avatar;
    if (!record.headPath.isEmpty() && avatar.load(record.headPath)) {
        const QPixmap round = generatePixmap(avatar, QRect(0, 0, 48, 48), 48, false, 0, Qt::white);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(QRect(x + 20, y + 12, 48, 48), round);
    }

    int nameEnd = x + 80;
    if (!record.nickname.isEmpty()) {
        painter->setFont(addFriFont(14));
        nameEnd = drawKeyedText(painter, row, x + 80, y + 15, record.nickname, searchKey);
    }
    // The badge follows the name: measured from the row's left edge, a name 50 wide ends at 130
    // and puts it at 136, no name at 86.
    int badgeX = nameEnd + 6;
    VSexAndAgeWidget::paintSexAndAge(painter, badgeX, y + 20, record.age, record.sex);

    painter->setFont(addFriFont(12));
    const QString idText = record.userIdCute.isEmpty() ? record.userId : record.userIdCute;
    drawKeyedText(painter, row, x + 80, y + 39, idText, searchKey);

    if (!record.isFriend) {
        QStyleOptionButton look;
        look.initFrom(button.get());
        look.rect = buttonRect(row);
        look.text = QStringLiteral("好友");
        look.icon = QIcon(QStringLiteral(":/jhy_ic.png"));
        look.iconSize = QSize(14, 14);
        look.state = QStyle::State_Enabled;
        if (look.rect.contains(mousePos))
            look.state |= QStyle::State_MouseOver;
        painter->setFont(addFriFont(12));
        look.fontMetrics = painter->fontMetrics();
        button->style()->drawControl(QStyle::CE_PushButton, &look, painter, button.get());
    }
    painter->fillRect(QRect(x + 20, y + 71, 494, 1), QColor(216, 216, 216, 15));
    painter->restore();
}

bool VAddFriDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                  const QModelIndex& index)
{
    const VSearchUserInfo record = addFriRecord(index);
    if (record.userId.isEmpty())
        return false;
    const QRect row = option.rect;
    if (event->type() == QEvent::MouseButtonRelease) {
        mousePos = static_cast<QMouseEvent*>(event)->pos();
        // A friend's row has no button, so a click in that place falls through to the second test
        // and opens the card.
        if (!record.isFriend && buttonRect(row).contains(mousePos)) {
            VLiveSession::im().addFriend(record.userId);
        } else if (QRect(row.topLeft(), QSize(kAddFriRowWidth, kAddFriRowHeight)).contains(mousePos)) {
            VLiveSession::pages().showUserInfoPanel(record.userId, false);
        }
    } else if (event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->pos();
        // Compared before mousePos is overwritten; afterwards both sides would be equal and no
        // repaint would follow.
        const bool hoverChanged = buttonRect(row).contains(pos) != buttonRect(row).contains(mousePos);
        mousePos = pos;
        // The button's hover look lies inside one row: repaint it.
        if (hoverChanged)
            if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
                view->viewport()->update(buttonRect(row));
    }
    // Every event on a row with a record counts as handled, whether or not it led to an action.
    return true;
}
