#include "vSendGiftDelegate.h"

vSendGiftDelegate::vSendGiftDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
