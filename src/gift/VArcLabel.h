#pragma once

#include <QLabel>
#include <QRect>

// Draws the elapsed share of a cool-down as a yellow arc from twelve o'clock, clockwise.
class VArcLabel : public QLabel
{
    Q_OBJECT
public:
    explicit VArcLabel(QWidget* parent = nullptr);

    void setTotal(int total);
    // Remaining seconds (nothing is drawn at 0 or below) and the rectangle the arc runs on.
    void setProgress(qint64 remaining, const QRect& rect);

    int total() const { return m_total; }
    qint64 remaining() const { return m_remaining; }
    QRect arcRect() const { return m_arcRect; }
    // Span in sixteenths of a degree, negative for clockwise; 0 when nothing is drawn.
    int spanAngle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_total = 0;
    qint64 m_remaining = -1;
    QRect m_arcRect;
};
