#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

#include <memory>

class QPushButton;

// Paints the add-friend search rows (the model's display text is the user
// id, the rest comes from the search model's record) with the search key
// highlighted, and turns a click into an add-friend request or the user's card.
class VAddFriDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    VAddFriDelegate();
    ~VAddFriDelegate() override;

    void setSearchKey(const QString& key);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The add-friend button of a row whose rectangle is row.
    QRect buttonRect(const QRect& row) const;

private:
    QPoint mousePos;
    QSize buttonSize { 64, 25 };
    std::unique_ptr<QPushButton> button;
    QString searchKey;
};
