#pragma once

#include <QBrush>
#include <QConicalGradient>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QVector>
#include <QWidget>

// A ring progress: an outer and an inner disc and, on the ring between
// them, an arc from 12 o'clock clockwise for the value in percent (not
// clamped), with a text in the middle.
class vAnnularProgress : public QWidget
{
    Q_OBJECT
public:
    explicit vAnnularProgress(QWidget* parent = nullptr);

    void setValue(double percent);
    void setFactors(double widthFactor, double outerFactor, double innerFactor);
    void setGradient(const QConicalGradient& gradient, bool use);
    void setText(const QString& text);
    void setTextStyle(const QColor& colour, const QFont& font);
    void setCircleBrushes(const QBrush& outer, const QBrush& inner);
    void setCirclePens(const QPen& outer, const QPen& inner);
    void setArcBrush(const QBrush& brush);
    void setDashAndTrack(const QVector<qreal>& dashes, const QBrush& track);
    void setTrackVisible(bool visible) { m_track = visible; }

    double value() const { return m_value; }
    QString text() const { return m_text; }
    // The arc's span in sixteenths of a degree (negative: clockwise).
    int arcSpan() const { return static_cast<int>(m_value * -57.6); }
    // The square the arc is drawn in and the arc's pen width, for a size.
    QRectF arcRect(const QSize& size) const;
    double arcWidth(const QSize& size) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value = 0;
    QPointF m_centre;
    double m_radius = 0;
    double m_widthFactor = 1.0;
    double m_outerFactor = 0.8;
    double m_innerFactor = 0.6;
    QPen m_outerPen = QPen(Qt::NoPen);
    QPen m_innerPen = QPen(Qt::NoPen);
    QBrush m_outerBrush = QBrush(QColor(0x80, 0x80, 0x80));
    QBrush m_innerBrush = QBrush(QColor(0xCB, 0xF6, 0xFE));
    QString m_text;
    QColor m_textColour = QColor(0, 0, 0);
    QFont m_font;
    QPen m_arcPen;
    bool m_track = false;
    QBrush m_trackBrush = QBrush(Qt::NoBrush);
    bool m_useGradient = false;
    QConicalGradient m_gradient;
};
