#include "VTalkToPrivateDelegate.h"

VTalkToPrivateDelegate::VTalkToPrivateDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

VTalkToPrivateDelegate::~VTalkToPrivateDelegate() = default;
