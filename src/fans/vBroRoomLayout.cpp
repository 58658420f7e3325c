/*
 * Creates labels at fixed places and centres a widget in its parent.
 */
#include "vBroRoomLayout.h"

#include <QLabel>

namespace vBroRoomLayout {

QLabel* placedLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

void centreInParent(QWidget* widget)
{
    // A widget 375 wide in a parent 300 wide would get x = -37; qMax makes it 0.
    if (const QWidget* parent = widget->parentWidget())
        widget->move(qMax(0, (parent->width() - widget->width()) / 2),
                     qMax(0, (parent->height() - widget->height()) / 2));
}

} // namespace vBroRoomLayout
