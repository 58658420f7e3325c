#include "vLuckyBagModel.h"

#include <QDebug>

vLuckyBagModel::vLuckyBagModel(QObject* parent) : QStandardItemModel(parent) {}

void vLuckyBagModel::updateLuckyBag(const QString& luckyBagId)
{
    qInfo() << "vLuckyBagModel::updateLuckyBag not built yet" << luckyBagId;
}
