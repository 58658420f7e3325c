#include "vContactManager.h"

#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QDebug>

vContactManager* vContactManager::getInstance()
{
    return VInstanceOwner::instance<vContactManager>();
}

vContactManager::vContactManager() = default;

vContactManager::~vContactManager() = default;

void vContactManager::onIntimateBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    const QString receiveId = pbMsg->stringValue(QStringLiteral("receiveId"));
    const int intimateNum = int(pbMsg->intValue(QStringLiteral("intimateNum")));
    qInfo() << "vContactManager::onIntimateBroadcast" << userId << receiveId << intimateNum;
    emit sigIntimateUpdated(userId, receiveId, intimateNum);
}
