#pragma once

#include <QStyledItemDelegate>

// The rows of the guard list: rank, avatar, guard badge, nickname and
// contribution of a FansInfo row; a click opens the user's card, or the
// warrior-cloak popup for a cloaked user.
class VFansGroupDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    VFansGroupDelegate();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // "贡献…人气" of a contribution (万 for 5 to 8 digits, 亿 for 9 to 12, empty above).
    static QString contributionText(int contribute);
};
