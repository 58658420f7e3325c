/*
 * Remembers the gift id last asked for and logs each request.
 */
#include "vChargeBoxTips.h"

#include <QDebug>

vChargeBoxTips::vChargeBoxTips(QWidget* parent) : QWidget(parent) {}

void vChargeBoxTips::openTips(const QString& giftId)
{
    m_giftId = giftId;
    qInfo() << "vChargeBoxTips::openTips" << giftId;
}
