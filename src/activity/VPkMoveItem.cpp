#include "VPkMoveItem.h"

#include <QDebug>

VPkMoveItem::VPkMoveItem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VPkMoveItem"));
}

VPkMoveItem::~VPkMoveItem() = default;

