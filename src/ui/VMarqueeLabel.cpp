/*
 * Scrolls rich text by lowering m_offset on each timer tick and drawing the document at that x in
 * paintEvent(), which also detects the end of a pass. The timer runs only between showEvent() and
 * hideEvent(); a start asked for while hidden is kept in m_resume until the label shows.
 */
#include "VMarqueeLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

VMarqueeLabel::VMarqueeLabel(QWidget* parent)
    : QLabel(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &VMarqueeLabel::sltTick);
    // The label is not shown yet, so this only sets m_resume and the first showEvent() starts the
    // timer.
    startTicking();
}

// Ticks only while shown (a minimised window's hide counts); a hidden label
// goes on when it shows again.
void VMarqueeLabel::startTicking()
{
    if (m_shown)
        m_timer.start(m_interval);
    else
        m_resume = true;
}

void VMarqueeLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    m_shown = true;
    if (m_resume)
        m_timer.start(m_interval);
    m_resume = false;
}

void VMarqueeLabel::hideEvent(QHideEvent* event)
{
    m_shown = false;
    // Keeps a start that is already pending. After stopMarquee() both parts are false, so showing
    // the label again does not restart it.
    m_resume = m_resume || m_timer.isActive();
    m_timer.stop();
    QLabel::hideEvent(event);
}

VMarqueeLabel::~VMarqueeLabel()
{
    stopMarquee();
}

void VMarqueeLabel::setMarqueeText(const QString& text)
{
    startTicking();
    setText(text);
}

void VMarqueeLabel::stopMarquee()
{
    m_timer.stop();
    m_resume = false;
    m_offset = kStartOffset;
    clear();
}

int VMarqueeLabel::scrollDuration(int gap) const
{
    // With a gap of 60, a text 200 pixels wide and 30 ms per pixel, this gives 260 * 30 = 7800 ms.
    return (gap + textWidth(text())) * m_interval;
}

void VMarqueeLabel::fillDocument(QTextDocument& document, const QString& html) const
{
    // A font set by a style sheet reaches font() only after polishing, so a width measured before
    // the first show would otherwise be wrong.
    ensurePolished();
    document.setDocumentMargin(0);
    document.setDefaultFont(font());
    document.setHtml(html);
}

int VMarqueeLabel::textWidth(const QString& html) const
{
    QTextDocument document;
    fillDocument(document, html);
    return qCeil(document.size().width());
}

void VMarqueeLabel::sltTick()
{
    if (!isVisible())
        return;
    --m_offset;
    if (parentWidget())
        parentWidget()->update();
    else
        update();
}

void VMarqueeLabel::paintEvent(QPaintEvent*)
{
    QTextDocument document;
    fillDocument(document, text());
    const int docWidth = qCeil(document.size().width());
    // A 200-pixel text restarts at offset -200, when its right end reaches x = 0. The signal goes
    // out during painting and before the reset, so a directly connected slot still reads the old
    // offset.
    if (m_offset <= -docWidth) {
        emit sigLoop();
        m_offset = kStartOffset;
    }

    QPainter painter(this);
    painter.translate(m_offset, (height() - document.size().height()) / 2);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The document draws with the palette it is given, so the label's own text colour is passed
    // on.
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    document.documentLayout()->draw(&painter, context);
}
