#include "vCertificationWidget.h"

#include "VInstanceOwner.h"

#include <QDebug>

vCertificationWidget* vCertificationWidget::getInstance()
{
    return VInstanceOwner::instance<vCertificationWidget>();
}

vCertificationWidget::vCertificationWidget()
{
    setObjectName(QStringLiteral("vCertificationWidget"));
}

vCertificationWidget::~vCertificationWidget() = default;

void vCertificationWidget::showWindow()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    initWindow();
    show();
}

void vCertificationWidget::initWindow()
{
    ++m_initCount;
    qInfo() << "vCertificationWidget::initWindow";
}
