#pragma once

#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

// Paints one ranking row: the row number, a round avatar and the nickname.
// The model only gives the key; the entry is read from the live manager's
// ranking of the delegate's type (1: the first).
class ActivityRainRankDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ActivityRainRankDelegate(QObject* parent = nullptr);

    void setObtainType() { m_type = 1; }
    int type() const { return m_type; }
    // A named or "#rrggbb" colour; other text leaves an invalid colour.
    void setRankFontColor(const QString& colour) { m_rankColour = QColor(colour); }
    void setUserNameColor(const QString& colour) { m_nameColour = QColor(colour); }
    QColor rankFontColor() const { return m_rankColour; }
    QColor userNameColor() const { return m_nameColour; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The nickname as painted: elided at the right to 90 pixels.
    static QString shownName(const QString& nickName);
    // 12 px "微软雅黑", the font of the rank numbers and names.
    static QFont rowFont();

private:
    int m_type = 1;
    QColor m_rankColour;
    QColor m_nameColour;
};
