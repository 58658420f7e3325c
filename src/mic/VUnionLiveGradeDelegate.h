#pragma once

#include <QProgressBar>
#include <QStyledItemDelegate>

// One anchor of the union grade list: rank, avatar, name, level badge and the
// progress towards the next level.
class VUnionLiveGradeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit VUnionLiveGradeDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The bar of received of required: full above, 0 without a requirement,
    // at least 8 once above 0; computed in 64 bits.
    static int barProgress(qint64 received, qint64 required);
    // Folder of the level pictures; "ui/" of the run folder unless changed.
    void setImageRoot(const QString& root) { m_imageRoot = root; }

private:
    QString levelPicture(const QString& name) const;

    // Lends its style to the painted bars; never shown.
    QProgressBar m_bar;
    QString m_imageRoot = QStringLiteral("ui/");
};
