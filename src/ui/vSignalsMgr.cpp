/*
 * Provides the single signal hub and, while it is being constructed, registers the value types its
 * signals carry, so they are known before getInstance first returns.
 */
#include "vSignalsMgr.h"

#include "ActivityInfo.h"
#include "KxPromiseError.h"
#include "stHeadStampBroadcast.h"
#include "stVotingInfo.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QPoint>

vSignalsMgr* vSignalsMgr::getInstance()
{
    return VInstanceOwner::instance<vSignalsMgr>();
}

vSignalsMgr::vSignalsMgr()
{
    // Records that listeners may receive through queued connections.
    qRegisterMetaType<ActivityInfo>("ActivityInfo");
    qRegisterMetaType<stVotingInfo>("stVotingInfo");
    qRegisterMetaType<stHeadStampBroadcast>("stHeadStampBroadcast");
    qRegisterMetaType<E_ChatGroupType>("E_ChatGroupType");
    qRegisterMetaType<KxPromiseError>("KxPromiseError");
    // The name must match the parameter type as the signal spells it, as queued connections look
    // types up by name.
    qRegisterMetaType<QSharedPointer<VProtoBufMessage>>("QSharedPointer<VProtoBufMessage>");
}

#include "moc_vSignalsMgr.cpp"
