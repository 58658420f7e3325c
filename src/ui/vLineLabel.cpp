#include "vLineLabel.h"

#include <QFontMetrics>

vLineLabel::vLineLabel(QWidget* parent)
    : QLabel(parent)
{
}

void vLineLabel::setElidedText(const QString& text)
{
    m_fullText = text;
    elide();
}

void vLineLabel::showEvent(QShowEvent* event)
{
    // A text set with setText is taken as the full text.
    if (text() != m_shownText)
        m_fullText = text();
    elide();
    QLabel::showEvent(event);
}

void vLineLabel::elide()
{
    m_shownText = fontMetrics().elidedText(m_fullText, Qt::ElideRight, width());
    setText(m_shownText);
}
