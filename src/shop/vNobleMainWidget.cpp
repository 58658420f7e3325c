#include "vNobleMainWidget.h"

#include <QDebug>

vNobleMainWidget::vNobleMainWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vNobleMainWidget"));
}

void vNobleMainWidget::showNoblePage(int level, bool pay)
{
    qInfo() << "vNobleMainWidget::showNoblePage" << level << pay;
    m_level = level;
    m_pay = pay;
    show();
    raise();
    activateWindow();
}
