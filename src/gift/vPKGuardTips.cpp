#include "vPKGuardTips.h"

#include <QDebug>

vPKGuardTips::vPKGuardTips(QWidget* parent) : QWidget(parent) {}

void vPKGuardTips::showTips(const QString& giftId, const QString& message)
{
    Q_UNUSED(message)
    qInfo() << "vPKGuardTips::showTips not built yet" << giftId;
}

void vPKGuardTips::showGuardTips(bool status)
{
    setVisible(status);
}
