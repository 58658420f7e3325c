#include "QMyLabel.h"

#include <QMouseEvent>

QMyLabel::QMyLabel(QWidget* parent)
    : QLabel(parent)
{
    setMouseTracking(true);
}

void QMyLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit Mypressed();
}

void QMyLabel::enterEvent(QEvent* event)
{
    if (m_hoverMode == 1)
        setStyleSheet(QStringLiteral("border-radius:1px;border:1px solid rgba(255,255,255,0.5);"));
    QLabel::enterEvent(event);
}

void QMyLabel::leaveEvent(QEvent* event)
{
    if (m_hoverMode == 1)
        setStyleSheet(QStringLiteral("border-radius:1px;border:1px solid rgba(255,255,255,0);"));
    QLabel::leaveEvent(event);
}
