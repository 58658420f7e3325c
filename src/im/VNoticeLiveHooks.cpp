/*
 * Lets the notice windows call into a layer above them through std::function fields. Each wrapper
 * tests its field at call time, then passes the arguments on unchanged or logs the missing name
 * and returns the neutral outcome for its type: a rejected promise, a null model or nothing. A
 * hook therefore takes effect from the first call after it is assigned.
 */
#include "VNoticeLiveHooks.h"

#include "VInstanceOwner.h"

#include <QDebug>

namespace {
QtPromise::QPromise<void> noNoticeHook(const char* name)
{
    qInfo() << "VNoticeLiveHooks: no hook for" << name;
    // The rejection takes the same path as a failed request, so callers need no separate check for
    // a missing hook. The reason is a QString, which a fail handler typed for another error does
    // not catch.
    return QtPromise::QPromise<void>::reject(QStringLiteral("no hook"));
}
} // namespace

VNoticeLiveHooks* VNoticeLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VNoticeLiveHooks>();
}

QtPromise::QPromise<void> VNoticeLiveHooks::callConfirmAddFriend(const QString& friendId, bool passed) const
{
    // The test has to come first: calling an empty std::function throws std::bad_function_call
    // instead of returning a promise.
    return confirmAddFriend ? confirmAddFriend(friendId, passed) : noNoticeHook("confirmAddFriend");
}

QtPromise::QPromise<void> VNoticeLiveHooks::callOpMsg(const QString& id, const QString& msgId,
                                                      const QString& receiveId, const QString& senderId,
                                                      const QString& thirdpartyId, int status) const
{
    return opMsg ? opMsg(id, msgId, receiveId, senderId, thirdpartyId, status) : noNoticeHook("opMsg");
}

QtPromise::QPromise<void> VNoticeLiveHooks::callAuditJoinBroGroup(const QString& broGroupId,
                                                                  const QString& claimerUserId, int auditStatus,
                                                                  int auditType) const
{
    return auditJoinBroGroup ? auditJoinBroGroup(broGroupId, claimerUserId, auditStatus, auditType)
                             : noNoticeHook("auditJoinBroGroup");
}

QtPromise::QPromise<void> VNoticeLiveHooks::callMsgList(const QString& lastId, int msgNum, int tabType,
                                                        int origin) const
{
    return msgList ? msgList(lastId, msgNum, tabType, origin) : noNoticeHook("msgList");
}

VMessageModel* VNoticeLiveHooks::callMessageModel(int tabType) const
{
    // Null can mean a missing hook or a tab for which the hook has no model, so callers must check
    // the result in both cases.
    if (!messageModel) {
        qInfo() << "VNoticeLiveHooks: no hook for messageModel";
        return nullptr;
    }
    return messageModel(tabType);
}

void VNoticeLiveHooks::callSendFriText(const QString& userId) const
{
    if (sendFriText)
        sendFriText(userId);
    else
        qInfo() << "VNoticeLiveHooks: no hook for sendFriText";
}

void VNoticeLiveHooks::callOpenNobleIntroduce(int level, bool pay) const
{
    if (openNobleIntroduce)
        openNobleIntroduce(level, pay);
    else
        qInfo() << "VNoticeLiveHooks: no hook for openNobleIntroduce";
}
