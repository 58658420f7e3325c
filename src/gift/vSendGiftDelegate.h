#pragma once

#include <QStyledItemDelegate>

// The row painter of the gift panel's receiver box: the receiver's round
// avatar and nickname, or for a user in the warrior cloak a fixed badge and
// text. The row's display text is the user id; size hints stay the base's.
class vSendGiftDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit vSendGiftDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
