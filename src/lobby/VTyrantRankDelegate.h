#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// One row of the big-spender list: rank, avatar, name, contribution and
// wealth badge. A release on a row opens the user's card.
class VTyrantRankDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit VTyrantRankDelegate(QObject* parent = nullptr);

    void setColors(const QColor& nameColor, const QColor& contributionColor);
    QColor nameColor() const { return m_nameColor; }
    QColor contributionColor() const { return m_contributionColor; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // "贡献" score text: no decimals, thousands grouped.
    static QString scoreText(double score);

private:
    QColor m_nameColor;
    QColor m_contributionColor;
};
