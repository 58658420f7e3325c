#pragma once

#include <QStyledItemDelegate>

// One row of the room's noble list: noble badge, avatar with head frame,
// nickname and wealth level; a cloaked noble shows the cloak line instead.
// A release on a row opens the user's card.
class VNobilityDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit VNobilityDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static constexpr int kNameWidth = 142;

private:
    void drawNobleBadge(QPainter* painter, const QStyleOptionViewItem& option, int nobleId) const;
};
