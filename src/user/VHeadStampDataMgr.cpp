/*
 * Keeps the latest head stamp id read for each user; an empty user id or null message changes
 * nothing.
 */
#include "VHeadStampDataMgr.h"

#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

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
