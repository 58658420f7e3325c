#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Paints red-envelope-rain ranking rows: the rank number, a round avatar
// and the nick name elided to 90 px, in the pen's colour. The model gives
// only the id; the entry comes from the live manager's first (1) or second
// (2) ranking, the delegate's source.
class VRankRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ~VRankRowDelegate() override;

    void useFirstModel() { m_source = 1; }
    void useSecondModel() { m_source = 2; }
    int source() const { return m_source; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    VRankRowDelegate(const QColor& pen, QObject* parent);

private:
    QColor m_pen;
    int m_source = 1;
};

// The row delegate of the activity result lists: white rows.
class VActivityDelegate : public VRankRowDelegate
{
    Q_OBJECT
public:
    explicit VActivityDelegate(QObject* parent = nullptr);
    ~VActivityDelegate() override;
};
