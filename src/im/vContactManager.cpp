#include "vContactManager.h"

#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

vContactManager* vContactManager::getInstance()
{
    return VInstanceOwner::instance<vContactManager>();
}

vContactManager::vContactManager() = default;

vContactManager::~vContactManager() = default;

QString vContactManager::buildSenderJson(bool animatedFace) const
{
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    if (!me)
        return QString();
    QJsonObject sender;
    sender.insert(QStringLiteral("_id"), me->getUserId());
    sender.insert(QStringLiteral("isAnimtedFace"), animatedFace);
    sender.insert(QStringLiteral("thirdIconurl"), me->getHeadUrl());
    sender.insert(QStringLiteral("name"), me->getNickName());
    sender.insert(QStringLiteral("viplv"), me->getVipLevel());
    return QString::fromUtf8(QJsonDocument(sender).toJson(QJsonDocument::Compact));
}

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
