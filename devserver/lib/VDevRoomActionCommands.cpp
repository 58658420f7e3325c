#include "VDevRoomActionCommands.h"

#include "VDevAccounts.h"
#include "VDevContactCommands.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QVariantList>

#include <algorithm>

#include <memory>

namespace {
const QString kActionTag = QStringLiteral("devserver:");
constexpr int kActionDefaultMicTime = 300;
constexpr int kActionQueued = 1;
constexpr int kActionOnMic = 2;
constexpr int kActionAsked = 4; // accepted or invited by a manager, waiting for the user's confirmation

// Jobs that may manage a room besides its anchor: a channel host and a controller.
constexpr int kActionChannelHostJob = 1;
const QSet<int> kActionManagerJobs { kActionChannelHostJob, 401 };

struct ActionMicUser
{
    QString userId;
    int status = 0;
    int micType = 1;
    int micTime = kActionDefaultMicTime;
    bool anchorForbidMic = false;
};

struct ActionRoom
{
    QList<ActionMicUser> mic;
    QStringList liveList;
    QHash<QString, int> jobs; // set by RoomCmd.setRoomMember
    QHash<QString, QDateTime> mutedUntil;
    QSet<QString> holdUpInvites; // users a manager asked to go live (24), until they answer (22, 26)
    bool controlMic = false;
    bool open = true;
    // Who holds the host seat (30); read from the room's "micAdminId" at first use.
    QString hostSeat;
    bool hostSeatRead = false;

    int micIndex(const QString& userId) const
    {
        for (int i = 0; i < mic.size(); ++i) {
            if (mic.at(i).userId == userId)
                return i;
        }
        return -1;
    }
    ActionMicUser& micEntry(const QString& userId)
    {
        const int at = micIndex(userId);
        if (at >= 0)
            return mic[at];
        ActionMicUser added;
        added.userId = userId;
        mic.append(added);
        return mic.last();
    }
    void dropMic(const QString& userId)
    {
        const int at = micIndex(userId);
        if (at >= 0)
            mic.removeAt(at);
    }
};

struct ActionState
{
    QHash<QString, ActionRoom> rooms;
    QHash<QString, QHash<QString, int>> demoJobs; // roomjobs.json
};

using ActionStatePtr = std::shared_ptr<ActionState>;

// The state of the installed handlers, for the readers of other families.
class ActionStateHolder : public QObject
{
public:
    using QObject::QObject;
    ActionStatePtr state;
};

// The switches tests and the admin set: rooms' open-mic switch over
// rooms.json, users without the real-name verification of a video application.
class ActionMicSwitches : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, bool> openMic;
    QSet<QString> videoUnverified;
};

ActionMicSwitches& actionMicSwitches(VDevServer& server)
{
    return serverState<ActionMicSwitches>(server, QStringLiteral("VDevActionMicSwitches"));
}

bool actionOpenMic(VDevServer& server, const QString& roomId)
{
    const ActionMicSwitches& switches = actionMicSwitches(server);
    if (switches.openMic.contains(roomId))
        return switches.openMic.value(roomId);
    return VDevRoomCommands::roomRecord(server, roomId).value(QStringLiteral("openMic")).toBool(true);
}

ActionStatePtr actionDemoState()
{
    auto state = std::make_shared<ActionState>();
    QFile file(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("roomjobs.json")));
    if (!file.open(QIODevice::ReadOnly))
        return state;
    const QJsonArray rooms = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("rooms")).toArray();
    for (const QJsonValue& room : rooms) {
        const QJsonObject entry = room.toObject();
        QHash<QString, int>& jobs = state->demoJobs[entry.value(QStringLiteral("roomId")).toString()];
        for (const QJsonValue& job : entry.value(QStringLiteral("jobs")).toArray())
            jobs.insert(job.toObject().value(QStringLiteral("userId")).toString(),
                        job.toObject().value(QStringLiteral("jobId")).toInt());
    }
    return state;
}

QJsonObject actionRoomEntry(VDevServer& server, const QString& roomId)
{
    for (const QJsonValue& room : server.rooms()) {
        if (room.toObject().value(QStringLiteral("roomId")).toString() == roomId)
            return room.toObject();
    }
    return QJsonObject();
}

int actionJobOf(VDevServer& server, const ActionState& state, const QString& roomId, const QString& userId)
{
    const auto room = state.rooms.constFind(roomId);
    if (room != state.rooms.constEnd() && room->jobs.contains(userId))
        return room->jobs.value(userId);
    if (state.demoJobs.value(roomId).contains(userId))
        return state.demoJobs.value(roomId).value(userId);
    for (const QJsonValue& member : actionRoomEntry(server, roomId).value(QStringLiteral("members")).toArray()) {
        if (member.toObject().value(QStringLiteral("userId")).toString() == userId)
            return member.toObject().value(QStringLiteral("jobId")).toInt(30);
    }
    return 30;
}

// The holder of the room's host seat.
QString& actionHostSeat(VDevServer& server, ActionRoom& room, const QString& roomId)
{
    if (!room.hostSeatRead) {
        room.hostSeatRead = true;
        const QJsonObject record = VDevRoomCommands::roomRecord(server, roomId);
        room.hostSeat
            = record.value(QStringLiteral("liveData")).toObject().value(QStringLiteral("micAdminId")).toString();
    }
    return room.hostSeat;
}

// A holder of a "unionJobs" entry of the union: the union's anchors.
bool actionUnionAnchor(VDevServer& server, const QString& unionId, const QString& userId)
{
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        if (room.value(QStringLiteral("unionId")).toString() == unionId
            && room.value(QStringLiteral("unionJobs")).toObject().contains(userId))
            return true;
    }
    return false;
}

bool actionMayManage(VDevServer& server, const ActionState& state, const QString& roomId, const QString& userId)
{
    if (userId.isEmpty())
        return false;
    return VDevRoomActionCommands::anchorOf(server, roomId) == userId
        || kActionManagerJobs.contains(actionJobOf(server, state, roomId, userId));
}

// Types any user may do on themselves, and types a user may do on
// themselves without a job (on someone else they need one; 4 on oneself
// withdraws one's own application); every other
// type needs the anchor or a job. The answers to a hold-up (22, 26) are the
// actor's own and need an open invitation (see actionAnswersInvite).
const QSet<int> kActionSelfTypes { 1, 3, 5, 6 };
const QSet<int> kActionHoldUpAnswers { 22, 26 };
const QSet<int> kActionOwnOrManagedTypes { 2, 4, 19, 20, 23 };

struct ActionCall
{
    QString roomId;
    QString actor;
    QString target;
    int type = 0;
    int position = 0;
};

// Mutes, kicks and mic switches that no one but the anchor may turn on the anchor.
const QSet<int> kActionNotOnAnchorTypes { 11, 13, 15 };

bool actionAllowed(VDevServer& server, const ActionState& state, const ActionCall& call)
{
    if (kActionHoldUpAnswers.contains(call.type))
        return state.rooms.value(call.roomId).holdUpInvites.contains(call.actor);
    if (kActionNotOnAnchorTypes.contains(call.type) && call.target != call.actor
        && call.target == VDevRoomActionCommands::anchorOf(server, call.roomId))
        return false;
    if (kActionSelfTypes.contains(call.type))
        return true;
    if (kActionOwnOrManagedTypes.contains(call.type) && (call.target.isEmpty() || call.target == call.actor))
        return true;
    return actionMayManage(server, state, call.roomId, call.actor);
}

bool actionNeedsTarget(int type)
{
    return QSet<int> { 4, 7, 8, 9, 11, 12, 13, 14, 15, 24, 27, 28 }.contains(type);
}

QString actionSubject(const ActionCall& call)
{
    return call.target.isEmpty() ? call.actor : call.target;
}

// Queueing oneself in a union room: only the union's anchors, and in a
// mode-6 room only while someone holds the host seat.
int actionQueueCheck(VDevServer& server, ActionRoom& room, const ActionCall& call)
{
    if (call.type != 19 || (!call.target.isEmpty() && call.target != call.actor))
        return 1;
    const QJsonObject record = VDevRoomCommands::roomRecord(server, call.roomId);
    const QString unionId = record.value(QStringLiteral("unionId")).toString();
    if (unionId.isEmpty())
        return 1;
    if (!actionUnionAnchor(server, unionId, call.actor))
        return VDevRoomActionCommands::kNotUnionAnchor;
    const int mode = record.value(QStringLiteral("liveData")).toObject().value(QStringLiteral("roomMode")).toInt();
    if (mode == 6 && actionHostSeat(server, room, call.roomId).isEmpty())
        return VDevRoomActionCommands::kNoHost;
    return 1;
}

// Applying for the mic: only a user counted in the room, while the room
// takes applications; a video application needs the real-name verification.
int actionApplyCheck(VDevServer& server, const ActionCall& call)
{
    if (call.type != 3)
        return 1;
    if (server.accounts().roomOfUser(call.actor) != call.roomId)
        return VDevRoomActionCommands::kNotInRoom;
    if (!actionOpenMic(server, call.roomId))
        return VDevRoomActionCommands::kMicApplyClosed;
    if (call.position == 2 && actionMicSwitches(server).videoUnverified.contains(call.actor))
        return VDevRoomActionCommands::kVideoNotVerified;
    return 1;
}

// The actor takes (position 1) or leaves (position 0) the host seat.
int actionHostSeatStep(VDevServer& server, ActionRoom& room, const ActionCall& call)
{
    QString& holder = actionHostSeat(server, room, call.roomId);
    if (call.position == 1) {
        if (!holder.isEmpty() && holder != call.actor)
            return VDevRoomActionCommands::kHostSeatTaken;
        holder = call.actor;
    } else if (call.position == 0 && holder == call.actor) {
        holder.clear();
    }
    return 1;
}

// A code other than 1 refuses; the room's state changes only on 1.
int actionMicStep(ActionRoom& room, const ActionCall& call)
{
    const QString subject = actionSubject(call);
    switch (call.type) {
    case 1: {
        // Only a user whom a manager accepted or invited goes up.
        const int at = room.micIndex(call.actor);
        if (at >= 0 && room.mic.at(at).status == kActionOnMic)
            return VDevRoomActionCommands::kAlreadyOnMic;
        if (at < 0 || room.mic.at(at).status != kActionAsked)
            return VDevRoomActionCommands::kNotAsked;
        ActionMicUser& entry = room.mic[at];
        entry.status = kActionOnMic;
        if (call.position > 0)
            entry.micType = call.position;
        return 1;
    }
    case 3: {
        if (room.micIndex(call.actor) >= 0)
            return VDevRoomActionCommands::kAlreadyQueued;
        ActionMicUser& entry = room.micEntry(call.actor);
        entry.status = kActionQueued;
        entry.micType = call.position > 0 ? call.position : 1;
        return 1;
    }
    case 2:
    case 4:
        room.dropMic(subject);
        return 1;
    case 5:
    case 6:
        room.dropMic(call.actor);
        return 1;
    case 7:
    case 8: {
        ActionMicUser& entry = room.micEntry(call.target);
        if (entry.status == kActionOnMic)
            return VDevRoomActionCommands::kAlreadyOnMic;
        entry.status = kActionAsked;
        if (call.type == 8 && call.position > 0)
            entry.micType = call.position;
        return 1;
    }
    case 9:
    case 11:
    case 12: {
        // Only on a user of the mic list.
        const int at = room.micIndex(call.target);
        if (at < 0)
            return VDevRoomActionCommands::kNotOnMicList;
        if (call.type == 9)
            room.mic[at].micTime *= 2;
        else
            room.mic[at].anchorForbidMic = call.type == 11;
        return 1;
    }
    case 18:
        room.mic.clear();
        return 1;
    default:
        return 0; // not a mic step
    }
}

int actionRoomStep(VDevServer& server, ActionRoom& room, const ActionCall& call)
{
    const QString subject = actionSubject(call);
    switch (call.type) {
    case 13:
        room.mutedUntil.insert(call.target, QDateTime::currentDateTimeUtc().addSecs(qMax(call.position, 1)));
        // The room's IM group refuses the muted user's lines as long.
        server.im().setMuted(call.roomId, call.target, true, qMax(call.position, 1));
        return 1;
    case 14:
        room.mutedUntil.remove(call.target);
        server.im().setMuted(call.roomId, call.target, false);
        return 1;
    case 15:
        room.dropMic(call.target);
        room.liveList.removeAll(call.target);
        return 1;
    case 19:
    case 27:
        if (!server.accounts().findAccount(subject))
            return VDevRoomActionCommands::kUnknownUser;
        if (!room.liveList.contains(subject))
            room.liveList.append(subject);
        return 1;
    case 24:
        // The invited user answers with 22 or 26.
        if (!server.accounts().findAccount(call.target))
            return VDevRoomActionCommands::kUnknownUser;
        room.holdUpInvites.insert(call.target);
        return 1;
    case 22:
        room.holdUpInvites.remove(call.actor);
        if (!room.liveList.contains(call.actor))
            room.liveList.append(call.actor);
        return 1;
    case 20:
    case 23:
    case 28:
        room.liveList.removeAll(subject);
        return 1;
    case 26:
        room.holdUpInvites.remove(call.actor);
        return 1;
    case 30:
        return actionHostSeatStep(server, room, call);
    case 31:
        room.controlMic = call.position != 0;
        return 1;
    case 34:
        room.open = call.position != 0;
        return 1;
    default:
        return VDevRoomActionCommands::kBadAction;
    }
}

QString actionRefusalText(int code)
{
    switch (code) {
    case VDevRoomActionCommands::kNoRight:
        return QStringLiteral("没有权限");
    case VDevRoomActionCommands::kAlreadyQueued:
        return QStringLiteral("已经在麦序中");
    case VDevRoomActionCommands::kAlreadyOnMic:
        return QStringLiteral("已经在麦上");
    case VDevRoomActionCommands::kUnknownUser:
        return QStringLiteral("用户不存在");
    case VDevRoomActionCommands::kNotAsked:
        return QStringLiteral("主播未邀请您连麦");
    case VDevRoomActionCommands::kNotOnMicList:
        return QStringLiteral("用户不在麦序中");
    case VDevRoomActionCommands::kNotUnionAnchor:
        return QStringLiteral("您不是该公会的主播，不能申请排麦");
    case VDevRoomActionCommands::kNoHost:
        return QStringLiteral("没有主持人，不能申请排麦");
    case VDevRoomActionCommands::kHostSeatTaken:
        return QStringLiteral("主持人位置已有人");
    case VDevRoomActionCommands::kVideoNotVerified:
        return QStringLiteral("请先前往APP实名认证！");
    case VDevRoomActionCommands::kNotInRoom:
        return QStringLiteral("您不在该房间");
    case VDevRoomActionCommands::kMicApplyClosed:
        return QStringLiteral("主播未开启连麦");
    default:
        return QStringLiteral("不支持的操作");
    }
}

VDevReply roomAction(VDevServer& server, ActionState& state, const VDevRequest& request)
{
    ActionCall call { requestText(request, "roomId"), request.userId, requestText(request, "targetId"),
                      requestInt(request, "actType"), requestInt(request, "position") };
    if (!VDevRoomCommands::isKnownRoom(server, call.roomId))
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    if (actionNeedsTarget(call.type) && call.target.isEmpty())
        return refusalOf(VDevRoomActionCommands::kBadAction, QStringLiteral("缺少目标用户"));
    if (!actionAllowed(server, state, call)) {
        qInfo().noquote() << kActionTag << "action" << call.type << "of" << call.actor << "refused in" << call.roomId;
        return refusalOf(VDevRoomActionCommands::kNoRight, actionRefusalText(VDevRoomActionCommands::kNoRight));
    }
    ActionRoom& room = state.rooms[call.roomId];
    int code = actionQueueCheck(server, room, call);
    if (code == 1)
        code = actionApplyCheck(server, call);
    if (code != 1)
        return refusalOf(code, actionRefusalText(code));
    code = actionMicStep(room, call);
    if (code == 0)
        code = actionRoomStep(server, room, call);
    if (code != 1)
        return refusalOf(code, actionRefusalText(code));
    qInfo().noquote() << kActionTag << "action" << call.type << "by" << call.actor << "on" << call.target << "in"
                      << call.roomId;
    server.sendRoomPush(call.roomId, QStringLiteral("RoomResult.RoomActionBroadcast"),
                        { { QStringLiteral("roomId"), call.roomId },
                          { QStringLiteral("actType"), call.type },
                          { QStringLiteral("userId"), call.actor },
                          { QStringLiteral("targetId"), call.target },
                          { QStringLiteral("position"), call.position } });
    // The kicked user is out of the room once the room has been told.
    if (call.type == 15 && server.accounts().roomOfUser(call.target) == call.roomId)
        server.accounts().setUserRoom(call.target, QString());
    return VDevReply();
}

VDevReply setRoomMember(VDevServer& server, ActionState& state, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const QString targetId = requestText(request, "targetId");
    const int jobId = requestInt(request, "jobId");
    if (!VDevRoomCommands::isKnownRoom(server, roomId))
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    if (jobId != 401 && jobId != 1000)
        return refusalOf(VDevRoomActionCommands::kBadAction, actionRefusalText(VDevRoomActionCommands::kBadAction));
    if (!server.accounts().findAccount(targetId))
        return refusalOf(VDevRoomActionCommands::kUnknownUser, actionRefusalText(VDevRoomActionCommands::kUnknownUser));
    if (!actionMayManage(server, state, roomId, request.userId))
        return refusalOf(VDevRoomActionCommands::kNoRight, actionRefusalText(VDevRoomActionCommands::kNoRight));
    state.rooms[roomId].jobs.insert(targetId, jobId == 401 ? 401 : 30);
    return VDevReply();
}

VDevReply micList(VDevServer& server, const ActionState& state, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    QHash<QString, QString> stamps;
    for (const QJsonValue& member : actionRoomEntry(server, roomId).value(QStringLiteral("members")).toArray())
        stamps.insert(member.toObject().value(QStringLiteral("userId")).toString(),
                      member.toObject().value(QStringLiteral("headStampId")).toString());
    QVariantList list;
    for (const ActionMicUser& entry : state.rooms.value(roomId).mic) {
        list.append(QVariantMap {
            { QStringLiteral("userId"), entry.userId },
            { QStringLiteral("status"), entry.status },
            { QStringLiteral("micTime"), entry.micTime },
            { QStringLiteral("micType"), entry.micType },
            { QStringLiteral("anchorForbidMic"), entry.anchorForbidMic },
            { QStringLiteral("isWarriorCloak"), VDevUserDataCommands::isWarriorCloak(server, entry.userId) },
            { QStringLiteral("headStampId"), stamps.value(entry.userId) } });
    }
    return replyOf(request, { { QStringLiteral("list"), list } });
}

// The anchor's figures in one of its rooms ("liveUser" of rooms.json; an "LP"
// room is the anchor's first live room there); nothing for other users.
QJsonObject actionLiveUser(VDevServer& server, const QString& roomId, const QString& userId)
{
    const bool own = roomId.startsWith(QLatin1String("LP"));
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        const QString anchor = room.value(QStringLiteral("anchorId")).toString();
        const bool match = own ? roomId.mid(2) == anchor && room.value(QStringLiteral("roomType")).toInt() == 1
                               : room.value(QStringLiteral("roomId")).toString() == roomId;
        if (match)
            return anchor == userId ? room.value(QStringLiteral("liveUser")).toObject() : QJsonObject();
    }
    return QJsonObject();
}

// What the caller's online-list menu reads of the user: the friend standing
// to the caller, the user's job in the room, the caller's close-friend mark.
QVariantMap actionMenuStanding(VDevServer& server, const ActionState& state, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const QString userId = requestText(request, "userId");
    return { { QStringLiteral("friend"), VDevContactCommands::friendStanding(server, request.userId, userId) },
             { QStringLiteral("jobId"), actionJobOf(server, state, roomId, userId) },
             { QStringLiteral("isCloseFriend"), VDevContactCommands::isCloseFriend(server, request.userId, userId) } };
}

// The user's mute left in the room, and an anchor's figures there.
VDevReply liveUserInfo(VDevServer& server, const ActionState& state, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const QString userId = requestText(request, "userId");
    const QDateTime until = state.rooms.value(roomId).mutedUntil.value(userId);
    const qint64 left = until.isValid() ? QDateTime::currentDateTimeUtc().secsTo(until) : 0;
    QVariantMap fields = actionLiveUser(server, roomId, userId).toVariantMap();
    fields.insert(QStringLiteral("forbidTime"), int(qMax<qint64>(left, 0)));
    fields.insert(actionMenuStanding(server, state, request));
    // Whether the caller follows the user, in a room or outside any.
    fields.insert(QStringLiteral("myFollows"), server.accounts().isFollowing(request.userId, userId));
    return replyOf(request, fields);
}

// A connect-mic command naming a user: known users only.
VDevServer::CommandHandler actionKnownUser(VDevServer& server, const char* field)
{
    VDevServer* s = &server;
    return [s, field](const VDevRequest& request) {
        if (field && !s->accounts().findAccount(requestText(request, field)))
            return refusalOf(VDevRoomActionCommands::kUnknownUser,
                             actionRefusalText(VDevRoomActionCommands::kUnknownUser));
        return replyOf(request, {});
    };
}

// The demo's sensitive words.
const QStringList kActionSensitiveWords { QStringLiteral("违禁"), QStringLiteral("敏感词") };

VDevReply checkWord(const VDevRequest& request)
{
    // "data" is true when the text holds a sensitive word.
    const QString text = requestText(request, "checkContent");
    const bool flagged = std::any_of(kActionSensitiveWords.cbegin(), kActionSensitiveWords.cend(),
                                     [&text](const QString& word) { return text.contains(word); });
    return replyOf(request, { { QStringLiteral("data"), flagged } });
}
} // namespace

QString VDevRoomActionCommands::anchorOf(VDevServer& server, const QString& roomId)
{
    if (roomId.startsWith(QLatin1String("LP")))
        return roomId.mid(2);
    return actionRoomEntry(server, roomId).value(QStringLiteral("anchorId")).toString();
}

QString VDevRoomActionCommands::hostOf(VDevServer& server, const QString& roomId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return hostOf(server, roomId); });
    const ActionStatePtr state = serverState<ActionStateHolder>(server, QStringLiteral("VDevActionState")).state;
    return state ? actionHostSeat(server, state->rooms[roomId], roomId) : QString();
}

std::optional<QString> VDevRoomActionCommands::heldHostSeat(VDevServer& server, const QString& roomId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return heldHostSeat(server, roomId); });
    const ActionStatePtr state = serverState<ActionStateHolder>(server, QStringLiteral("VDevActionState")).state;
    if (!state)
        return std::nullopt;
    const auto room = state->rooms.constFind(roomId);
    if (room == state->rooms.constEnd() || !room->hostSeatRead)
        return std::nullopt;
    return room->hostSeat;
}

int VDevRoomActionCommands::jobOf(VDevServer& server, const QString& roomId, const QString& userId, int fallback)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return jobOf(server, roomId, userId, fallback); });
    const ActionStatePtr state = serverState<ActionStateHolder>(server, QStringLiteral("VDevActionState")).state;
    if (!state)
        return fallback;
    const auto room = state->rooms.constFind(roomId);
    if (room != state->rooms.constEnd() && room->jobs.contains(userId))
        return room->jobs.value(userId);
    return state->demoJobs.value(roomId).value(userId, fallback);
}

void VDevRoomActionCommands::setOpenMic(VDevServer& server, const QString& roomId, bool open)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setOpenMic(server, roomId, open); });
    actionMicSwitches(server).openMic.insert(roomId, open);
}

void VDevRoomActionCommands::setVideoVerified(VDevServer& server, const QString& userId, bool verified)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setVideoVerified(server, userId, verified); });
    if (verified)
        actionMicSwitches(server).videoUnverified.remove(userId);
    else
        actionMicSwitches(server).videoUnverified.insert(userId);
}

VDevModuleRows VDevRoomActionCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    const ActionStatePtr state = actionDemoState();
    serverState<ActionStateHolder>(server, QStringLiteral("VDevActionState")).state = state;
    rows.command(QStringLiteral("RoomCmd.action"),
                 [s, state](const VDevRequest& r) { return roomAction(*s, *state, r); });
    // A channel host talks while the channel's public screen is locked.
    s->im().setHostCheck([s, state](const QString& roomId, const QString& userId) {
        return actionJobOf(*s, *state, roomId, userId) == kActionChannelHostJob;
    });
    rows.command(QStringLiteral("RoomCmd.setRoomMember"),
                 [s, state](const VDevRequest& r) { return setRoomMember(*s, *state, r); });
    rows.command(QStringLiteral("LiveRoomCmd.getLiveRoomMicList"),
                 [s, state](const VDevRequest& r) { return micList(*s, *state, r); });
    // True while the room takes connect-mic applications.
    rows.command(QStringLiteral("LiveRoomCmd.getLiveRoomIsOpenMic"), [s](const VDevRequest& r) {
        return replyOf(r, { { QStringLiteral("flag"), actionOpenMic(*s, requestText(r, "roomId")) } });
    });
    rows.command(QStringLiteral("LiveRoomCmd.getLiveUserInfo"),
                 [s, state](const VDevRequest& r) { return liveUserInfo(*s, *state, r); });
    rows.command(QStringLiteral("LiveRoomCmd.refuseConnectMic"), actionKnownUser(server, "inviterId"));
    rows.command(QStringLiteral("LiveRoomCmd.reparedConnectMic"), actionKnownUser(server, "inviteeId"));
    rows.command(QStringLiteral("LiveRoomCmd.getSelectedConnectMicFriendList"), actionKnownUser(server, nullptr));
    rows.command(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"),
                 [](const VDevRequest& r) { return checkWord(r); });
    return rows;
}
