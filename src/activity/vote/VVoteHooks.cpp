/*
 * Gives access to the shared hook table and handles empty hooks: unset reports the hook through
 * isSet, then returns a rejected promise.
 */
#include "VVoteHooks.h"

#include "KxPromiseError.h"
#include "VHookCheck.h"
#include "VInstanceOwner.h"
#include "stVoteGift.h"

VVoteHooks* VVoteHooks::getInstance()
{
    return VInstanceOwner::instance<VVoteHooks>();
}

bool VVoteHooks::isSet(bool set, const char* name)
{
    return vHookIsSet(set, "VVoteHooks", name);
}

QtPromise::QPromise<void> VVoteHooks::unset(const char* name)
{
    isSet(false, name);
    return QtPromise::QPromise<void>::reject(KxPromiseError(QStringLiteral("投票失败"), 0));
}

void registerVoteGiftType()
{
    // The static makes repeated calls register the type once.
    static const int id = qRegisterMetaType<stVoteGift>("stVoteGift");
    Q_UNUSED(id)
}
