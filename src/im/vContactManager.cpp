#include "vContactManager.h"

#include "VInstanceOwner.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QJsonDocument>
#include <QJsonObject>

vContactManager* vContactManager::getInstance()
{
    return VInstanceOwner::instance<vContactManager>();
}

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
