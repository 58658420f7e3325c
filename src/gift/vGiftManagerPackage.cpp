// The package goods and the free-gift allowance.
#include "vGiftManager.h"

#include <QDebug>

void vGiftManager::updateBagGoodsInfo(const QString& giftId)
{
    qInfo() << "vGiftManager::updateBagGoodsInfo not built yet" << giftId;
}

void vGiftManager::minusPackage(const QString& goodsId, int count)
{
    qInfo() << "vGiftManager::minusPackage" << goodsId << count;
}

void vGiftManager::updateFreeGiftInfo()
{
    qInfo() << "vGiftManager::updateFreeGiftInfo not built yet";
}
