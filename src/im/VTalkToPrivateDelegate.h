#pragma once

#include <QStyledItemDelegate>

// Rows of the room chat's private talk-to list: the user's wealth-level pill
// and name (the friend remark when there is one), from the user cache.
class VTalkToPrivateDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kTextWidth = 85;

    explicit VTalkToPrivateDelegate(QObject* parent = nullptr);
    ~VTalkToPrivateDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The text a row shows for the user, before eliding.
    static QString rowText(const QString& userId);
};
