#include "vOnlineListLiveDelegate.h"

vOnlineListLiveDelegate::vOnlineListLiveDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize vOnlineListLiveDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), 30};
}
