#pragma once

#include <QFont>
#include <QRgb>
#include <QString>
#include <QWidget>

class QTimer;

// A one-line label that scrolls its text to the left when the text is wider
// than the label.
class vTextMarquee : public QWidget
{
    Q_OBJECT
public:
    explicit vTextMarquee(QWidget* parent = nullptr);
    ~vTextMarquee() override;

    // Scrolls when the text is wider than the label and scroll is true; gap
    // is the empty space after the text before it comes again.
    void setText(const QString& text, bool scroll, float speedFactor, int gap);
    void setSpeed(int interval, int step);
    void setTextFont(const QFont& font);
    void setTextColor(QRgb color);
    void resetOffset();

    QString text() const { return m_text; }
    QString paddedText() const { return m_paddedText; }
    bool isScrolling() const { return m_scrolling; }
    int offset() const { return m_offset; }
    int step() const { return m_step; }
    int cycleWidth() const { return m_cycleWidth; }
    int interval() const { return m_interval; }
    QFont textFont() const { return m_font; }

public slots:
    void timeOut();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The padded text: blanks blanks in front of the text; measures the cycle.
    void padText(int blanks);
    int blankWidth() const;

    QTimer* m_timer = nullptr;
    QRgb m_color = qRgba(255, 255, 255, 255);
    QString m_text;
    QString m_paddedText;
    QFont m_font;
    int m_interval = 0;
    int m_step = 0;
    int m_offset = 0;
    int m_cycleWidth = 0;
    int m_gap = 0;
    float m_speedFactor = 0.0f;
    bool m_scrolling = false;
};
