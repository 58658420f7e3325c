/*
 * Answers the group conversation commands for union groups and brothers groups. Union groups come
 * from imgroups.json, read once into a state object kept per server; brothers group data comes
 * from VDevBroGroupCommands. Whether a user belongs to a group is asked of the IM server and not
 * of the file, and the group page, info and chat handlers check it before they collect any data.
 * The rows method also gives the IM server the rule for who may write in a muted group. Tests
 * switch answer modes through the setters, which change the same state on the server thread.
 */
#include "VDevGroupCommands.h"

#include "VDevAccounts.h"
#include "VDevBroGroupCommands.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QVariantList>

#include <algorithm>

namespace {

const char kGroupTag[] = "devserver groups:";

// imgroups.json in file order and the modes, on the server thread.
class GroupListState : public QObject
{
public:
    using QObject::QObject;

    QList<QJsonObject> groups;
    bool loaded = false;
    VDevGroupCommands::ListMode mode = VDevGroupCommands::ListMode::Normal;
    bool infoWithoutFlags = false;

    // Looks through the list in file order, so the first of two equal ids wins. The pointer leads
    // into the list itself and holds only while the list is unchanged; groupStateOf fills it once,
    // before handing the state out.
    const QJsonObject* find(const QString& id) const
    {
        for (const QJsonObject& group : groups) {
            if (group.value(QStringLiteral("groupId")).toString() == id)
                return &group;
        }
        return nullptr;
    }
};

// Handlers and setters all reach the state through here, so the file is loaded on first use,
// whichever comes first. Loading leaves the modes untouched.
GroupListState& groupStateOf(VDevServer& server)
{
    GroupListState& state = serverState<GroupListState>(server, QStringLiteral("VDevGroupListState"));
    if (state.loaded)
        return state;
    // Set before the file is opened, so an unreadable file is warned of once and then stands for
    // an empty list instead of being tried again on each request.
    state.loaded = true;
    QFile file(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("imgroups.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << kGroupTag << "cannot read imgroups.json";
        return state;
    }
    // Text that is not a JSON array yields no groups and no warning. An element that is not an
    // object becomes an empty group with an empty id.
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array())
        state.groups.append(value.toObject());
    return state;
}

QString avatarOf(const QString& userId)
{
    return QStringLiteral("avatar/") + userId;
}

QString nickOf(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    // A user without an account gets an empty nickname, so the entry is still sent.
    return user ? user->nickname : QString();
}

VDevReply notMember()
{
    return refusalOf(VDevGroupCommands::kNotMember, QStringLiteral("你不是该群成员"));
}

bool isMember(VDevServer& server, const QString& groupId, const QString& userId)
{
    // An empty user id is refused before the member list is asked for.
    return !userId.isEmpty() && server.im().groupMembers(groupId).contains(userId);
}

VDevReply answerMyGroups(VDevServer& server, const VDevRequest& request)
{
    GroupListState& state = groupStateOf(server);
    if (state.mode == VDevGroupCommands::ListMode::Refused)
        return refusalOf(VDevGroupCommands::kRefused, QStringLiteral("群列表暂时不可用"));
    QVariantList groups;
    // qAsConst keeps the loop from detaching the shared list, which would copy it.
    for (const QJsonObject& group : qAsConst(state.groups)) {
        const QString id = group.value(QStringLiteral("groupId")).toString();
        const QStringList members = server.im().groupMembers(id);
        // Groups of the file that the user is not in are passed over silently, so a user in none
        // gets an empty list and not a refusal.
        if (!members.contains(request.userId))
            continue;
        // At most four pictures: 3 members give 3, and 9 members give 4.
        int heads = std::min(int(members.size()), 4);
        // The lagging mode takes one picture away only when each member has one: 3 members then
        // show 2, and 4 show 3. With 5 members the count is 4, which differs from 5, so it stays
        // at 4.
        if (state.mode == VDevGroupCommands::ListMode::LaggingHeads && heads == members.size())
            heads = std::max(0, heads - 1);
        QStringList headUrls;
        for (int i = 0; i < heads; ++i)
            headUrls << avatarOf(members.at(i));
        QVariantMap entry { { QStringLiteral("roomId"), id },
                            { QStringLiteral("roomName"), group.value(QStringLiteral("name")).toString() },
                            { QStringLiteral("headUrls"), headUrls } };
        // The key is left out, not sent empty, when the file gives the group no union. The
        // nameplate below is handled likewise for a group without a summary.
        if (group.contains(QStringLiteral("unionId")))
            entry.insert(QStringLiteral("unionId"), group.value(QStringLiteral("unionId")).toString());
        const QVariantMap bro = VDevBroGroupCommands::groupSummary(server, id);
        if (!bro.isEmpty())
            entry.insert(QStringLiteral("nameplate"), bro.value(QStringLiteral("nameplate")));
        groups.append(entry);
    }
    return replyOf(request, { { QStringLiteral("groups"), groups } });
}

// The union's rooms whose anchor is live now.
QList<QJsonObject> liveUnionRooms(VDevServer& server, const QString& unionId)
{
    QList<QJsonObject> rooms;
    // Without this, an empty union id would match the rooms that have no unionId, as a missing
    // value also turns into an empty string.
    if (unionId.isEmpty())
        return rooms;
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        // Going through a variant lets the room list hold the id as text or as a number, so 12 and
        // "12" both match. A room with no live entry counts as live.
        if (room.value(QStringLiteral("unionId")).toVariant().toString() == unionId
            && room.value(QStringLiteral("live")).toBool(true))
            rooms.append(room);
    }
    return rooms;
}

// The union group asked for, when the session user is a member.
const QJsonObject* askedUnionGroup(VDevServer& server, const VDevRequest& request)
{
    // An unknown group and a group the user is not in both end in null, so the caller gives the
    // same kNotMember answer and does not reveal which it was.
    const QJsonObject* group = groupStateOf(server).find(requestText(request, "roomId"));
    if (!group || !isMember(server, requestText(request, "roomId"), request.userId))
        return nullptr;
    return group;
}

VDevReply answerGroupPage(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject* group = askedUnionGroup(server, request);
    if (!group)
        return notMember();
    const QStringList members = server.im().groupMembers(requestText(request, "roomId"));
    // Counts the IM members who are online at this moment; nothing is cached between requests.
    const int onlines = int(std::count_if(members.begin(), members.end(),
                                          [&server](const QString& id) { return server.accounts().isOnline(id); }));
    const QString unionId = group->value(QStringLiteral("unionId")).toString();
    return replyOf(request,
                   { { QStringLiteral("members"), members.size() },
                     { QStringLiteral("onlines"), onlines },
                     { QStringLiteral("liveingCount"), liveUnionRooms(server, unionId).size() },
                     { QStringLiteral("defaultGroup"), group->value(QStringLiteral("defaultGroup")).toBool(true) } });
}

VDevReply answerGroupInfo(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject* group = askedUnionGroup(server, request);
    if (!group)
        return notMember();
    const QString roomId = requestText(request, "roomId");
    // A user with no entry under "jobs" gets jobId 0.
    QVariantMap fields { { QStringLiteral("jobId"),
                           group->value(QStringLiteral("jobs")).toObject().value(request.userId).toInt() } };
    // The test mode drops these keys altogether instead of sending them as false, so a client
    // meets a reply without them.
    if (!groupStateOf(server).infoWithoutFlags) {
        fields.insert(QStringLiteral("fullForbid"), server.im().isGroupMuted(roomId));
        fields.insert(QStringLiteral("myForbid"), server.im().isMuted(roomId, request.userId));
        fields.insert(QStringLiteral("myMsgFlags"), false);
    }
    return replyOf(request, fields);
}

VDevReply answerLiveList(VDevServer& server, const VDevRequest& request)
{
    const QString unionId = requestText(request, "unionId");
    QVariantList vos;
    // The whole list is sent as page 1. An index of 1 or less gets all live rooms, and 2 or more
    // gets an empty list, which tells a paging client that it has reached the end.
    if (requestInt(request, "index") <= 1) {
        for (const QJsonObject& room : liveUnionRooms(server, unionId)) {
            const QString anchor = room.value(QStringLiteral("anchorId")).toVariant().toString();
            const QVariantMap user {
                { QStringLiteral("userId"), anchor },
                { QStringLiteral("nickName"), nickOf(server, anchor) },
                { QStringLiteral("headUrl"), avatarOf(anchor) },
                { QStringLiteral("level"),
                  room.value(QStringLiteral("anchorLevel")).toObject().value(QStringLiteral("level")).toInt() },
                { QStringLiteral("position"), QStringLiteral("主播") }
            };
            vos.append(
                QVariantMap { { QStringLiteral("roomId"), room.value(QStringLiteral("roomId")).toVariant().toString() },
                              { QStringLiteral("roomName"), room.value(QStringLiteral("title")).toString() },
                              { QStringLiteral("userVo"), user } });
        }
    }
    return replyOf(request, { { QStringLiteral("vos"), vos } });
}

// A member as the group chat shows it, every flag set.
QVariantMap chatMember(VDevServer& server, const QVariantMap& position)
{
    // The position row supplies the group's side of the member, while nickname and room are looked
    // up in the accounts per call. The roomId is empty for a user in no room, and vipType falls
    // back to 360 when the row has none.
    const QString userId = position.value(QStringLiteral("userId")).toString();
    return { { QStringLiteral("userId"), userId },
             { QStringLiteral("nickName"), nickOf(server, userId) },
             { QStringLiteral("headUrl"), avatarOf(userId) },
             { QStringLiteral("title"), position.value(QStringLiteral("title")) },
             { QStringLiteral("memberType"), position.value(QStringLiteral("memberType")) },
             { QStringLiteral("exp"), position.value(QStringLiteral("exp")) },
             { QStringLiteral("roomId"), server.accounts().roomOfUser(userId) },
             { QStringLiteral("memberStatus"), 1 },
             { QStringLiteral("headFrameId"), position.value(QStringLiteral("headFrameId")).toString() },
             { QStringLiteral("useBubbleId"), position.value(QStringLiteral("useBubbleId")).toString() },
             { QStringLiteral("isVip"), position.value(QStringLiteral("isVip")).toBool() },
             { QStringLiteral("vipType"), position.value(QStringLiteral("vipType"), 360).toInt() } };
}

bool inBroGroup(VDevServer& server, const VDevRequest& request)
{
    // Brothers group requests name their group in "broGroupId", where union group requests use
    // "roomId". No entry in imgroups.json is needed here.
    return isMember(server, requestText(request, "broGroupId"), request.userId);
}

VDevReply answerChatPage(VDevServer& server, const VDevRequest& request)
{
    if (!inBroGroup(server, request))
        return notMember();
    const QList<QVariantMap> members
        = VDevBroGroupCommands::memberPositions(server, requestText(request, "broGroupId"));
    // Stays 0 when the IM server counts the user as a member but the position rows do not hold
    // them.
    int memberType = 0;
    int online = 0;
    qint64 inRoom = 0;
    for (const QVariantMap& member : members) {
        const QString userId = member.value(QStringLiteral("userId")).toString();
        if (userId == request.userId)
            memberType = member.value(QStringLiteral("memberType")).toInt();
        // The two counts are independent of each other: with 3 members, 2 of them online and 1 of
        // those in a room, online is 2 and inRoom is 1.
        online += server.accounts().isOnline(userId) ? 1 : 0;
        inRoom += server.accounts().roomOfUser(userId).isEmpty() ? 0 : 1;
    }
    const QVariantMap group = VDevBroGroupCommands::groupSummary(server, requestText(request, "broGroupId"));
    // The enterTime is the group's creation time, the same for each member. The forbidCount,
    // msgFlag, lastApplyTime and chatBackground values are fixed and reflect no state.
    return replyOf(
        request,
        { { QStringLiteral("memberType"), memberType },
          { QStringLiteral("memberCount"), members.size() },
          { QStringLiteral("onLineCount"), online },
          { QStringLiteral("inRoomCount"), inRoom },
          { QStringLiteral("isAllForbid"), server.im().isGroupMuted(requestText(request, "broGroupId")) },
          { QStringLiteral("forbidCount"), 0 },
          { QStringLiteral("myForbid"), server.im().isMuted(requestText(request, "broGroupId"), request.userId) },
          { QStringLiteral("msgFlag"), false },
          { QStringLiteral("enterTime"), group.value(QStringLiteral("createTime")).toLongLong() },
          { QStringLiteral("lastApplyTime"), qint64(0) },
          { QStringLiteral("chatBackground"), QString() } });
}

// The group's members that pass, as the chat shows them.
VDevReply answerMembers(VDevServer& server, const VDevRequest& request,
                        const std::function<bool(const QString&)>& wanted)
{
    // The requesting user must be in the group whatever the filter is. A member whose filter
    // matches nobody gets an empty list, so a refusal and an empty result stay distinct.
    if (!inBroGroup(server, request))
        return notMember();
    QVariantList list;
    for (const QVariantMap& member :
         VDevBroGroupCommands::memberPositions(server, requestText(request, "broGroupId"))) {
        if (wanted(member.value(QStringLiteral("userId")).toString()))
            list.append(chatMember(server, member));
    }
    return replyOf(request, { { QStringLiteral("broMemberList"), list } });
}

// Who writes on while the whole group is muted: a union group's jobs 6 and
// 7, a brothers group's leader and vice leader.
bool writesInMutedGroup(VDevServer& server, const QString& groupId, const QString& userId)
{
    // The leading G decides which kind of group the id belongs to. A union group that is not in
    // the file, or a user without a job there, gives job 0 and so no right to write.
    if (groupId.startsWith(QLatin1Char('G'))) {
        const QJsonObject* group = groupStateOf(server).find(groupId);
        const int job = group ? group->value(QStringLiteral("jobs")).toObject().value(userId).toInt() : 0;
        return job == 6 || job == 7;
    }
    for (const QVariantMap& member : VDevBroGroupCommands::memberPositions(server, groupId)) {
        if (member.value(QStringLiteral("userId")).toString() == userId) {
            // The first row of the user settles it: types 1 and 2 may write, any other type may
            // not. A user with no row falls through to false.
            const int type = member.value(QStringLiteral("memberType")).toInt();
            return type == 1 || type == 2;
        }
    }
    return false;
}
} // namespace

VDevModuleRows VDevGroupCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    // Building the rows has this side effect on the IM server. The function is kept and called
    // later, so it holds the server pointer by value and the server must outlive it.
    server.im().setMuteExemption(
        [s](const QString& groupId, const QString& userId) { return writesInMutedGroup(*s, groupId, userId); });
    // This helper refers to the local rows and is used only inside this method; the handlers it
    // stores hold just the server pointer.
    const auto on = [&rows](const char* command, VDevServer::CommandHandler handler) {
        rows.command(QLatin1String(command), std::move(handler));
    };
    on("ContactCmd.getMyGroupInfoForContact", [s](const VDevRequest& r) { return answerMyGroups(*s, r); });
    on("GroupCmd.getGroupPage", [s](const VDevRequest& r) { return answerGroupPage(*s, r); });
    on("GroupCmd.getGroupInfo", [s](const VDevRequest& r) { return answerGroupInfo(*s, r); });
    on("GroupCmd.getUnionLiveingList", [s](const VDevRequest& r) { return answerLiveList(*s, r); });
    on("BroGroupCmd.getBroGroupChatPage", [s](const VDevRequest& r) { return answerChatPage(*s, r); });
    on("BroGroupCmd.getInRoomMemberList", [s](const VDevRequest& r) {
        // The room is looked up for each member while the request is answered, so the list follows
        // users as they enter and leave rooms.
        return answerMembers(*s, r, [s](const QString& id) { return !s->accounts().roomOfUser(id).isEmpty(); });
    });
    on("BroGroupCmd.getBroGroupMemberList",
       [s](const VDevRequest& r) { return answerMembers(*s, r, [](const QString&) { return true; }); });
    on("BroGroupCmd.getBroGroupChatMemberList", [s](const VDevRequest& r) {
        // The ids are read once per request and copied into the filter. As the filter runs over
        // the group's members, an asked id from outside the group is ignored and an id asked for
        // twice adds no second entry.
        const QStringList asked = requestTexts(r, "userIdList");
        return answerMembers(*s, r, [asked](const QString& id) { return asked.contains(id); });
    });
    return rows;
}

void VDevGroupCommands::setListMode(VDevServer& server, ListMode mode)
{
    // The handlers read the state on the server thread, so the change is made there too. The
    // lambda refers to this call's arguments and therefore has to finish before run returns.
    server.serverThread().run([&] { groupStateOf(server).mode = mode; });
}

void VDevGroupCommands::setInfoWithoutFlags(VDevServer& server, bool without)
{
    // This may come before the first request: groupStateOf then loads the groups at once, and no
    // later load resets the flag.
    server.serverThread().run([&] { groupStateOf(server).infoWithoutFlags = without; });
}
