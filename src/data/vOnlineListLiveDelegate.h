#pragma once

#include <QStyledItemDelegate>

// Rows of a live room's online users.
class vOnlineListLiveDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit vOnlineListLiveDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
