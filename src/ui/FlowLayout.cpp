/*
 * Arranges items in wrapping rows, with doLayout doing the work for both measuring and placing.
 * heightForWidth runs it dry to learn the height a width needs, and setGeometry runs it again to
 * move the items. Spacings of -1 are resolved on each run, first from the parent widget's style or
 * the parent layout, then per item.
 */
#include "FlowLayout.h"

#include <QStyle>
#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , hSpace(hSpacing)
    , vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing)
    : hSpace(hSpacing)
    , vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // The layout owns the items added through addItem; takeAt passes that ownership to the caller.
    qDeleteAll(itemList);
}

void FlowLayout::addItem(QLayoutItem* item)
{
    itemList.append(item);
}

int FlowLayout::horizontalSpacing() const
{
    return hSpace >= 0 ? hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return vSpace >= 0 ? vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), true);
}

int FlowLayout::count() const
{
    return itemList.size();
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return itemList.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= itemList.size())
        return nullptr;
    return itemList.takeAt(index);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    // Rows can shrink to a single item, so the widest and the tallest minimum are enough.
    for (const QLayoutItem* item : itemList)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

int FlowLayout::doLayout(const QRect& rect, bool testOnly) const
{
    rowHeights.clear();
    int left = 0, top = 0, right = 0, bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const QRect effective = rect.adjusted(left, top, -right, -bottom);
    int x = effective.x();
    int y = effective.y();
    int lineHeight = 0;
    for (QLayoutItem* item : itemList) {
        const QSize hint = item->sizeHint();
        const int spaceX = spacingFor(item, horizontalSpacing(), Qt::Horizontal);
        const int spaceY = spacingFor(item, verticalSpacing(), Qt::Vertical);
        int nextX = x + hint.width() + spaceX;
        // nextX - spaceX is the item's right edge without its trailing spacing. In a width of 100
        // with spacing 10, two items 40 wide end at 90 and a third would end at 140, so it wraps.
        // lineHeight is 0 at the start of the layout, so a first item that is too wide stays
        // there.
        if (nextX - spaceX > effective.right() && lineHeight > 0) {
            x = effective.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
        // Rewritten per item, so the row's last item leaves the tallest height under the row's
        // top.
        rowHeights[y] = lineHeight;
    }
    for (QLayoutItem* item : itemList) {
        const QRect g = item->geometry();
        // The first pass put the item at its row's top, which is the key here. In a row 30 high at
        // y 0 with spacing 6, an item 20 high then moves to 5 + 6 = 11.
        const int h = rowHeights.value(g.y(), 0);
        if (h <= 0 || testOnly)
            continue;
        const int spaceY = spacingFor(item, verticalSpacing(), Qt::Vertical);
        item->setGeometry(QRect(QPoint(g.x(), g.y() + (h - g.height()) / 2 + spaceY), item->sizeHint()));
    }
    return y + lineHeight + bottom - rect.y();
}

int FlowLayout::smartSpacing(int pixelMetric) const
{
    QObject* owner = parent();
    // -1 passes the choice on to spacingFor, which asks the item's own style.
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(owner);
        return widget->style()->pixelMetric(QStyle::PixelMetric(pixelMetric), nullptr, widget);
    }
    // A layout's parent is either a widget or another layout, so the cast holds.
    return static_cast<QLayout*>(owner)->spacing();
}

// The stored spacing, or the style's spacing between two push buttons.
int FlowLayout::spacingFor(QLayoutItem* item, int stored, Qt::Orientation orientation) const
{
    if (stored != -1)
        return stored;
    const QWidget* widget = item->widget();
    if (!widget)
        return 0;
    return widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation);
}
