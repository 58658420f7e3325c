#include "VMarqueeLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

VMarqueeLabel::VMarqueeLabel(QWidget* parent)
    : QLabel(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &VMarqueeLabel::sltTick);
    m_timer.start(m_interval);
}

VMarqueeLabel::~VMarqueeLabel()
{
    stopMarquee();
}

void VMarqueeLabel::setMarqueeText(const QString& text)
{
    m_offset = kStartOffset;
    m_timer.start(m_interval);
    setText(text);
}

void VMarqueeLabel::stopMarquee()
{
    m_timer.stop();
    m_offset = kStartOffset;
    clear();
}

int VMarqueeLabel::scrollDuration(int gap) const
{
    return (gap + textWidth(text())) * m_interval;
}

void VMarqueeLabel::fillDocument(QTextDocument& document, const QString& html) const
{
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
    if (m_offset <= -docWidth) {
        emit sigLoop();
        m_offset = kStartOffset;
    }

    QPainter painter(this);
    painter.translate(m_offset, (height() - document.size().height()) / 2);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    document.documentLayout()->draw(&painter, context);
}
