#include "VHeadStampDataMgr.h"

#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "vUserImageInfoManager.h"

VHeadStampDataMgr* VHeadStampDataMgr::getInstance()
{
    return VInstanceOwner::instance<VHeadStampDataMgr>();
}

void VHeadStampDataMgr::readHeadStamp(const QString& userId, const VProtoBufMessage* msg)
{
    if (userId.isEmpty() || !msg)
        return;
    m_stamps.insert(userId, msg->stringValue(QStringLiteral("headStampId")));
}

void VHeadStampDataMgr::readHeadStampList(const QStringList& anchors, VProtoBufMessage& msg)
{
    for (const VProtoMsgPtr& entry : msg.getMutableRepeatedPtrField(QStringLiteral("liveHeadStampList"))) {
        const QString userId = entry->stringValue(QStringLiteral("userId"));
        if (anchors.contains(userId))
            readHeadStamp(userId, entry.data());
    }
}

void VHeadStampDataMgr::clearStamps()
{
    m_stamps.clear();
}

QtPromise::QPromise<QString> VHeadStampDataMgr::requestStampImage(const QString& url)
{
    if (url.isEmpty())
        return QtPromise::resolve(QString());
    return vUserImageInfoManager::getInstance()->requestTempImage(url);
}

QtPromise::QPromise<QString> VHeadStampDataMgr::requestHeadStamp(const QString& userId)
{
    return requestStampImage(m_stamps.value(userId));
}
