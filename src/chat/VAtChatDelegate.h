#pragma once

#include <QStyledItemDelegate>

// A row of the mention list: avatar and name of the row's user id; a left
// click asks the room chat to mention that user.
class VAtChatDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit VAtChatDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
