#pragma once

#include <QStyledItemDelegate>

// Rows of a union's channel tree: channels and their users. A click on a
// channel's expand icon and a double-click on a channel are reported.
class vUnionOnlineListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit vUnionOnlineListDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The expand icon of a channel row spans these x positions.
    static constexpr int kIconLeft = 12;
    static constexpr int kIconRight = 30;

signals:
    void sigIndexIcoClicked(const QModelIndex& index);
    void sigIndexDblClicked(const QString& roomId);
};
