#pragma once

#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"

// The message of an activity popup's reply: null when there is none, and
// also when the server refused, whose text then shows as a toast.
inline VProtoBufMessage* activityReplyMessage(const KxServerResponse& reply)
{
    if (reply.code != KxResultCode::Success) {
        emit vSignalsMgr::getInstance()->sigLiveToast(promiseErrorMessage(reply));
        return nullptr;
    }
    return reply.pbMsg.data();
}
