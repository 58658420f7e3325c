/*
 * Stores the gift id it is given and logs it, without showing anything.
 */
#include "vChargeBoxResult.h"

#include <QDebug>

vChargeBoxResult::vChargeBoxResult(QWidget* parent) : QWidget(parent) {}

void vChargeBoxResult::showResult(const QString& giftId)
{
    m_giftId = giftId;
    qInfo() << "vChargeBoxResult::showResult" << giftId;
}
