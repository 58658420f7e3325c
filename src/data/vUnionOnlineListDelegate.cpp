#include "vUnionOnlineListDelegate.h"

#include <QMouseEvent>

vUnionOnlineListDelegate::vUnionOnlineListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize vUnionOnlineListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), 30};
}

bool vUnionOnlineListDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const bool channelRow = index.isValid() && !index.parent().isValid();
    if (channelRow && event->type() == QEvent::MouseButtonDblClick) {
        emit sigIndexDblClicked(index.data(Qt::DisplayRole).toString());
        return true;
    }
    if (channelRow && event->type() == QEvent::MouseButtonRelease) {
        const int x = static_cast<QMouseEvent*>(event)->pos().x() - option.rect.x();
        if (x >= kIconLeft && x <= kIconRight) {
            emit sigIndexIcoClicked(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
