#pragma once

#include <QString>
#include <QtPromise>

#include <functional>

class VInstanceOwner;
class VMessageModel;

// What the notice items and list windows ask of the live manager, which sits above this area.
// The live area fills the hooks at start-up (registerNoticeLiveHooks); a
// request hook left empty rejects, a signal hook does nothing; both are logged.
struct VNoticeLiveHooks
{
    static VNoticeLiveHooks* getInstance();

    // The answer requests: settled when the server answered (rejected on
    // failure, after the live manager told the user).
    std::function<QtPromise::QPromise<void>(const QString& friendId, bool passed)> confirmAddFriend;
    std::function<QtPromise::QPromise<void>(const QString& id, const QString& msgId, const QString& receiveId,
                                            const QString& senderId, const QString& thirdpartyId, int status)>
        opMsg;
    std::function<QtPromise::QPromise<void>(const QString& broGroupId, const QString& claimerUserId, int auditStatus,
                                            int auditType)>
        auditJoinBroGroup;
    // getMsgList: a page of a tab into its message model.
    std::function<QtPromise::QPromise<void>(const QString& lastId, int msgNum, int tabType, int origin)> msgList;
    // The message model of a tab (getMessageModelTab2 ... 20; tab 21 getMessageModelOther); null for others.
    std::function<VMessageModel*(int tabType)> messageModel;
    // Emit sigToSendFriText and sigOpenNobleIntroduce.
    std::function<void(const QString& userId)> sendFriText;
    std::function<void(int level, bool pay)> openNobleIntroduce;

    // Wrappers that log and reject (or do nothing) for an empty hook.
    QtPromise::QPromise<void> callConfirmAddFriend(const QString& friendId, bool passed) const;
    QtPromise::QPromise<void> callOpMsg(const QString& id, const QString& msgId, const QString& receiveId,
                                        const QString& senderId, const QString& thirdpartyId, int status) const;
    QtPromise::QPromise<void> callAuditJoinBroGroup(const QString& broGroupId, const QString& claimerUserId,
                                                    int auditStatus, int auditType) const;
    QtPromise::QPromise<void> callMsgList(const QString& lastId, int msgNum, int tabType, int origin) const;
    VMessageModel* callMessageModel(int tabType) const;
    void callSendFriText(const QString& userId) const;
    void callOpenNobleIntroduce(int level, bool pay) const;

private:
    friend class VInstanceOwner;
    VNoticeLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerNoticeLiveHooks();
