#include "vBanManager.h"

#include "VInstanceOwner.h"

#include <QDebug>

vBanManager* vBanManager::getInstance()
{
    return VInstanceOwner::instance<vBanManager>();
}

vBanManager::vBanManager() = default;

vBanManager::~vBanManager() = default;

void vBanManager::setMaskBan(const QString& userId, int maskTime)
{
    qInfo() << "set mask ban" << userId << maskTime;
    if (!userId.isEmpty())
        emit sigMaskBanInfo(userId, maskTime);
}
