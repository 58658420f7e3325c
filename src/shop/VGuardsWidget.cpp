#include "VGuardsWidget.h"

#include <QDebug>
#include <QLabel>

VGuardsWidget::VGuardsWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VGuardsWidget"));
    m_arrow = new QLabel(this);
    m_arrow->setObjectName(QStringLiteral("label_arrow"));
    m_arrow->setFixedSize(20, 10);
}

void VGuardsWidget::setArrowX(int x)
{
    m_arrow->move(x, 0);
}

VGuardsWidget::~VGuardsWidget() = default;

void VGuardsWidget::sltGetFansList()
{
    qInfo() << "VGuardsWidget::sltGetFansList";
}

void VGuardsWidget::sltExistGuards()
{
    qInfo() << "VGuardsWidget::sltExistGuards";
}

void VGuardsWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    emit WidgetShow();
}
