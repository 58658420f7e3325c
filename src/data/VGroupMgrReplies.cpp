// The page, live-list and member replies of the groups.
#include "VGroupMgr.h"

#include "VProtoBufMessage.h"

namespace {

// Flags absent from a reply read true, as the servers' clients always did.
bool replyFlag(const VProtoBufMessage& msg, const char* name)
{
    bool value = true;
    msg.getBool(QLatin1String(name), value, true);
    return value;
}

// An absent field reads 0, so callers can't tell it from a field sent as 0.
int replyInt(const VProtoBufMessage& msg, const char* name)
{
    int value = 0;
    msg.getInt32(QLatin1String(name), value, 0);
    return value;
}

// The 64-bit counterpart of replyInt, used for experience, times and the in-room count.
qint64 replyInt64(const VProtoBufMessage& msg, const char* name)
{
    qint64 value = 0;
    msg.getInt64(QLatin1String(name), value, 0);
    return value;
}

QString replyText(const VProtoBufMessage& msg, const char* name)
{
    return msg.stringValue(QLatin1String(name));
}

// The fields both member replies carry.
void readMemberBasics(const VProtoBufMessage& msg, BroGroupMember& member)
{
    // Sets nine fields and leaves memberStatus, headFrameId and useBubbleId as they were;
    // vReadBroGroupMember adds those three.
    member.userId = replyText(msg, "userId");
    member.nickName = replyText(msg, "nickName");
    member.headUrl = replyText(msg, "headUrl");
    member.title = replyText(msg, "title");
    member.memberType = replyInt(msg, "memberType");
    member.exp = replyInt64(msg, "exp");
    member.roomId = replyText(msg, "roomId");
    // Goes through replyFlag, so an entry without this field counts as VIP.
    member.isVip = replyFlag(msg, "isVip");
    member.vipType = replyInt(msg, "vipType");
}

} // namespace

// All twelve fields of a member entry over what the member had.
void vReadBroGroupMember(const VProtoBufMessage& msg, BroGroupMember& member)
{
    // Fields are overwritten, not merged: a member with exp 500 drops to 0 when the new entry
    // carries no exp.
    readMemberBasics(msg, member);
    member.memberStatus = replyInt(msg, "memberStatus");
    member.headFrameId = replyText(msg, "headFrameId");
    member.useBubbleId = replyText(msg, "useBubbleId");
}

void VGroupMgr::readGroupPage(const QString& roomId, VProtoBufMessage& reply)
{
    // The group is looked up when the reply arrives, because requestMyGroups may have emptied the
    // list since the request. A reply for a group no longer held is dropped.
    GroupInfo* group = storedGroup(roomId);
    if (!group)
        return;
    group->members = replyInt(reply, "members");
    group->onlines = replyInt(reply, "onlines");
    group->liveingCount = replyInt(reply, "liveingCount");
    group->defaultGroup = replyFlag(reply, "defaultGroup");
    // Runs last because it needs the member count just stored. With 4 addresses and 9 members, the
    // pair (4, 9) can cause one reload; the page fetched by it brings the same pair and stops
    // there, while a tenth member makes a new pair.
    reloadForHeads(roomId, group->headUrls.size(), group->members);
}

void VGroupMgr::readGroupInfo(const QString& roomId, VProtoBufMessage& reply)
{
    GroupInfo* group = storedGroup(roomId);
    if (!group)
        return;
    // Here an absent flag is false.
    group->fullForbid = reply.hasField(QStringLiteral("fullForbid")) && replyFlag(reply, "fullForbid");
    // Testing hasField first overrides the true default of replyFlag. A reply without the field
    // therefore also clears a flag that was set before.
    group->myForbid = reply.hasField(QStringLiteral("myForbid")) && replyFlag(reply, "myForbid");
    group->myMsgFlags = reply.hasField(QStringLiteral("myMsgFlags")) && replyFlag(reply, "myMsgFlags");
    group->jobId = replyInt(reply, "jobId");
}

void VGroupMgr::readLiveList(const QString& unionId, VProtoBufMessage& reply)
{
    const QList<VProtoMsgPtr> entries = reply.getMutableRepeatedPtrField(QStringLiteral("vos"));
    // The live list is matched by union id, unlike the other replies here, which are matched by
    // room id.
    GroupInfo* group = storedUnion(unionId);
    if (!group)
        return;
    // The list is replaced as a whole, so a reply without entries leaves the group with no live
    // members.
    group->liveMembers.clear();
    for (const VProtoMsgPtr& entry : entries) {
        if (!entry)
            continue;
        // A fresh record for each entry keeps the user fields of the previous one from showing up
        // when userVo is missing.
        UnionLiveInfo live;
        live.roomId = replyText(*entry, "roomId");
        live.roomName = replyText(*entry, "roomName");
        const VProtoMsgPtr user = entry->getMutableMessage(QStringLiteral("userVo"));
        if (user) {
            live.userId = replyText(*user, "userId");
            live.nickName = replyText(*user, "nickName");
            live.logoTime = replyInt(*user, "logoTime");
            live.headUrl = replyText(*user, "headUrl");
            live.sex = replyInt(*user, "sex");
            live.age = replyInt(*user, "age");
            live.position = replyText(*user, "position");
            live.nobleId = replyInt(*user, "nobleId");
            live.level = replyInt(*user, "level");
            live.headFrameId = replyText(*user, "headFrameId");
            live.funLevel = replyInt(*user, "funLevel");
            live.headStampId = replyText(*user, "headStampId");
        }
        // Also reached without userVo: such an entry is listed with its room id and room name
        // only.
        group->liveMembers.append(live);
    }
}

void VGroupMgr::readChatPage(const QString& roomId, VProtoBufMessage& reply)
{
    BroGroupInfo* group = storedBroGroup(roomId);
    if (!group)
        return;
    group->memberType = replyInt(reply, "memberType");
    group->memberCount = replyInt(reply, "memberCount");
    group->onLineCount = replyInt(reply, "onLineCount");
    group->inRoomCount = replyInt64(reply, "inRoomCount");
    // This flag, myForbid and msgFlag read true when the reply lacks them, the reverse of the
    // flags in readGroupInfo.
    group->isAllForbid = replyFlag(reply, "isAllForbid");
    group->forbidCount = replyInt(reply, "forbidCount");
    group->myForbid = replyFlag(reply, "myForbid");
    group->msgFlag = replyFlag(reply, "msgFlag");
    group->enterTime = replyInt64(reply, "enterTime");
    group->lastApplyTime = replyInt64(reply, "lastApplyTime");
    group->chatBackground = replyText(reply, "chatBackground");
    // The same limit on reloads as in readGroupPage, with memberCount as the second number of the
    // pair.
    reloadForHeads(roomId, group->headUrls.size(), group->memberCount);
}

void VGroupMgr::readInRoomMembers(const QString& roomId, VProtoBufMessage& reply)
{
    const QList<VProtoMsgPtr> entries = reply.getMutableRepeatedPtrField(QStringLiteral("broMemberList"));
    BroGroupInfo* group = storedBroGroup(roomId);
    if (!group)
        return;
    // Only the in-room list is rebuilt; memberMap, from which the sender labels are filled, isn't
    // touched.
    group->inRoomMembers.clear();
    for (const VProtoMsgPtr& entry : entries) {
        if (!entry)
            continue;
        BroGroupMember member;
        readMemberBasics(*entry, member);
        // Appended in reply order without a check for repeats, so a user sent twice appears twice.
        group->inRoomMembers.append(member);
    }
}

void VGroupMgr::readMemberList(const QString& roomId, VProtoBufMessage& reply)
{
    const QList<VProtoMsgPtr> entries = reply.getMutableRepeatedPtrField(QStringLiteral("broMemberList"));
    BroGroupInfo* group = storedBroGroup(roomId);
    if (!group)
        return;
    // Clearing first drops members who are no longer in the reply. readChatMembers doesn't clear,
    // since it asks for a single user.
    group->memberMap.clear();
    for (const VProtoMsgPtr& entry : entries) {
        if (!entry)
            continue;
        const QString userId = replyText(*entry, "userId");
        // Keyed by user id, so of two entries for the same user the later one wins.
        BroGroupMember& member = group->memberMap[userId];
        vReadBroGroupMember(*entry, member);
    }
}
