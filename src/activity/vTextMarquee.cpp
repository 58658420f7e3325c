/*
 * Paints one line of text, centred when it stands still, or sliding left by one step per timer
 * tick when it is wider than the widget. setText and resizeEvent put blanks before the text and
 * measure the cycle; timeOut advances the offset within that cycle and paintEvent draws at its
 * negative. Widths are measured with the current font, so the font has to be set before the text.
 */
#include "vTextMarquee.h"

#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

namespace {
constexpr int kMarqueeIntervalMs = 50;
constexpr int kMarqueePixelSize = 10;
} // namespace

vTextMarquee::vTextMarquee(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("marqueeTimer"));
    connect(m_timer, &QTimer::timeout, this, &vTextMarquee::timeOut);
    m_font.setFamily(QStringLiteral("Microsoft Yahei"));
    m_font.setPixelSize(kMarqueePixelSize);
}

vTextMarquee::~vTextMarquee() = default;

int vTextMarquee::blankWidth() const
{
    // A font without a blank's advance still moves one pixel a step.
    return qMax(1, QFontMetrics(m_font).horizontalAdvance(QLatin1Char(' ')));
}

void vTextMarquee::padText(int blanks)
{
    m_paddedText = QString(blanks, QLatin1Char(' ')) + m_text;
    m_cycleWidth = QFontMetrics(m_font).horizontalAdvance(m_paddedText) + m_gap;
}

void vTextMarquee::setText(const QString& text, bool scroll, float speedFactor, int gap)
{
    m_gap = gap;
    m_speedFactor = speedFactor;
    m_text = text;
    m_paddedText = text;
    const QFontMetrics metrics(m_font);
    if (scroll && metrics.horizontalAdvance(text) > width()) {
        m_scrolling = true;
        const int blank = blankWidth();
        m_interval = kMarqueeIntervalMs;
        // The cast drops the fraction: a 3-pixel blank at factor 0.5 moves 1 pixel per tick, and a
        // product below 1 gives 0.
        m_step = int(float(blank) * m_speedFactor);
        // The blanks start the text just past the right edge; the extra ones make up for the
        // rounded-down division. At width 100 and a 3-pixel blank, 33 + 2 blanks take about 105
        // pixels.
        padText(width() / blank + 2);
        m_offset = 0;
        if (!m_timer->isActive() && m_interval != 0)
            m_timer->start(m_interval);
    } else {
        m_scrolling = false;
    }
    update();
}

void vTextMarquee::setSpeed(int interval, int step)
{
    m_interval = interval;
    m_step = step;
}

void vTextMarquee::setTextFont(const QFont& font)
{
    m_font = font;
}

void vTextMarquee::setTextColor(QRgb color)
{
    m_color = color;
}

void vTextMarquee::resetOffset()
{
    m_offset = 0;
    update();
}

void vTextMarquee::timeOut()
{
    m_offset += m_step;
    // With a cycle of 200 and a step of 3, offset 198 is still drawn and 201 restarts at 0.
    if (m_offset > m_cycleWidth)
        m_offset = 0;
    update();
}

void vTextMarquee::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The text height follows the widget height. QFont needs a pixel size above zero, so a zero
    // height keeps the old size.
    if (event->size().height() > 0)
        m_font.setPixelSize(event->size().height());
    m_paddedText = m_text;
    const int blank = blankWidth();
    m_step = int(float(blank) * m_speedFactor);
    padText(width() / blank + 1);
    m_offset = 0;
    update();
}

void vTextMarquee::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(QColor::fromRgba(m_color));
    // The rectangle starts left of the widget and grows by the same offset, so its right edge
    // stays put while the text slides.
    if (m_scrolling)
        painter.drawText(QRect(-m_offset, 0, width() + m_offset - 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         m_paddedText);
    else
        painter.drawText(rect(), Qt::AlignCenter, m_text);
}
