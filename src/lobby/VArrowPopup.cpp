#include "VArrowPopup.h"

#include <QLabel>

VArrowPopup::VArrowPopup(QWidget* parent)
    : QWidget(parent)
    , m_arrow(new QLabel(this))
{
    m_arrow->setObjectName(QStringLiteral("label_arrow"));
}

void VArrowPopup::setArrowX(int x)
{
    m_arrow->move(x, 0);
}

void VArrowPopup::enterEvent(QEvent* event)
{
    emit WidgetShow();
    QWidget::enterEvent(event);
}
