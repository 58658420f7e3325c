#include "VGuardsWidget.h"

#include <QDebug>
#include <QLabel>

VGuardsWidget::VGuardsWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VGuardsWidget"));
    m_arrow = new QLabel(this);
    m_arrow->setObjectName(QStringLiteral("label_arrow"));
    m_arrow->setFixedSize(20, 10);
    m_openGuardArea = new QWidget(this);
    m_openGuardArea->setObjectName(QStringLiteral("widget_defaulticon"));
    m_openGuardArea->setGeometry(108, 260, 130, 162);
    m_openGuardArea->hide();
}

void VGuardsWidget::showOpenGuard()
{
    qInfo() << "VGuardsWidget::showOpenGuard";
    m_openGuardArea->show();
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
    m_openGuardArea->hide();
}

void VGuardsWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    emit WidgetShow();
}
