#include "VDevFansCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <algorithm>

namespace {
struct Member
{
    QString userId;
    QString nickName;
    int contribute = 0;
    qint64 overtime = 0;
};

struct Group
{
    QString name;
    QList<Member> members;
};

// The server-side state, a child of the server thread's context so that it lives as long.
class FansState : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, Group> groups;                 // by anchor
    QHash<QString, QString> broGroupOwners;       // group -> owner
    QHash<QString, QSet<QString>> pendingClaims;  // group -> claimers
    bool demoSeeded = false;
};

FansState* stateOf(VDevServer& server)
{
    return &serverState<FansState>(server, QStringLiteral("VDevFansState"));
}

// The fans-group name of the anchor's first room that names one (percent-decoded).
QString fansDemoGroupName(VDevServer& server, const QString& anchorId)
{
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        const QJsonObject liveData = room.value(QStringLiteral("liveData")).toObject();
        const QString name = liveData.value(QStringLiteral("fansGroupName")).toString();
        if (room.value(QStringLiteral("anchorId")).toString() == anchorId && !name.isEmpty())
            return QUrl::fromPercentEncoding(name.toUtf8());
    }
    return QString();
}

// The demo users' memberships ("fansList" of their profile): one member per
// user and anchor, contributing 100 a day bought, a member until the longest
// of the days bought has passed.
void fansSeedDemoGroups(VDevServer& server, FansState* state)
{
    if (state->demoSeeded)
        return;
    state->demoSeeded = true;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const VDevAccounts::User& user : server.accounts().users()) {
        QHash<QString, int> days; // anchor -> longest days bought
        QHash<QString, int> bought; // anchor -> all days bought
        QStringList anchors;
        const QVariantMap profile = VDevUserDataCommands::userEntry(server, user.userId);
        for (const QVariant& entry : profile.value(QStringLiteral("fansList")).toList()) {
            const QVariantMap fans = entry.toMap();
            const QString anchorId = fans.value(QStringLiteral("anchorId")).toString();
            const int count = fans.value(QStringLiteral("buyFansMaxDay")).toInt();
            if (anchorId.isEmpty())
                continue;
            if (!anchors.contains(anchorId))
                anchors.append(anchorId);
            days[anchorId] = std::max(days.value(anchorId), count);
            bought[anchorId] += count;
        }
        for (const QString& anchorId : anchors) {
            Group& group = state->groups[anchorId];
            if (group.name.isEmpty())
                group.name = fansDemoGroupName(server, anchorId);
            group.members.append(Member{user.userId, user.nickname, bought.value(anchorId) * 100,
                                        now + qint64(days.value(anchorId)) * 86400000});
        }
    }
}

// A fans group is asked of a demo user or of an anchor whose group a test made.
bool fansKnownAnchor(VDevServer& server, FansState* state, const QString& anchorId)
{
    if (anchorId.isEmpty())
        return false;
    const VDevAccounts::User* user = server.accounts().findAccount(anchorId);
    return (user && user->userId == anchorId) || state->groups.contains(anchorId);
}

VDevReply fansUnknownAnchor()
{
    return refusalOf(VDevFansCommands::kUnknownAnchor, QStringLiteral("主播不存在"));
}

VDevReply groupData(FansState* state, const VDevRequest& request)
{
    const Group group = state->groups.value(requestText(request, "liveUserId"));
    QVariantMap fields{{QStringLiteral("fansGroupCount"), qint64(group.members.size())}};
    if (!group.name.isEmpty())
        fields.insert(QStringLiteral("fansGroupName"), QString::fromLatin1(QUrl::toPercentEncoding(group.name)));
    for (const Member& member : group.members) {
        if (member.userId == request.userId)
            fields.insert(QStringLiteral("myOvertime"), member.overtime);
    }
    return replyOf(request, fields);
}

VDevReply groupList(FansState* state, const VDevRequest& request)
{
    QList<Member> members = state->groups.value(requestText(request, "liveUserId")).members;
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.contribute > b.contribute; });
    const int start = std::max(1, requestInt(request, "start"));
    const int end = std::min(int(members.size()), requestInt(request, "end"));
    QVariantList list;
    for (int row = start; row <= end; ++row) {
        const Member& member = members.at(row - 1);
        list << QVariantMap{
            {QStringLiteral("contribute"), member.contribute},
            {QStringLiteral("buyFansMaxDay"), 30},
            {QStringLiteral("isWarriorCloak"), false},
            {QStringLiteral("userIsWarriorCloak"), false},
            {QStringLiteral("baseVo"),
             QVariantMap{{QStringLiteral("userId"), member.userId},
                         {QStringLiteral("nickName"), QString::fromLatin1(QUrl::toPercentEncoding(member.nickName))},
                         {QStringLiteral("headUrl"), QStringLiteral("/head/%1.png").arg(member.userId)}}}};
    }
    return replyOf(request, {{QStringLiteral("list"), list}});
}

VDevReply renameGroup(FansState* state, const VDevRequest& request)
{
    const QString name = requestText(request, "name").trimmed();
    if (name.isEmpty() || name.size() > 8)
        return refusalOf(VDevFansCommands::kBadGroupName, QStringLiteral("守护团名称不合法"));
    state->groups[request.userId].name = name;
    return replyOf(request, {});
}

VDevReply auditClaim(FansState* state, const VDevRequest& request)
{
    const QString groupId = requestText(request, "broGroupId");
    if (state->broGroupOwners.value(groupId) != request.userId)
        return refusalOf(VDevFansCommands::kNotGroupOwner, QStringLiteral("无权审核"));
    if (!state->pendingClaims[groupId].remove(requestText(request, "claimerUserId")))
        return refusalOf(VDevFansCommands::kNoSuchClaim, QStringLiteral("申请不存在"));
    return replyOf(request, {});
}
} // namespace

void VDevFansCommands::addMember(VDevServer& server, const QString& anchorId, const QString& name,
                                 const QString& userId, const QString& nickName, int contribute, qint64 overtime)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { addMember(server, anchorId, name, userId, nickName, contribute, overtime); });
    FansState* state = stateOf(server);
    fansSeedDemoGroups(server, state);
    Group& group = state->groups[anchorId];
    if (group.name.isEmpty())
        group.name = name;
    // A user is a member once: adding again replaces the entry.
    const auto same = std::find_if(group.members.begin(), group.members.end(),
                                   [&](const Member& member) { return member.userId == userId; });
    if (same != group.members.end())
        *same = Member{userId, nickName, contribute, overtime};
    else
        group.members.append(Member{userId, nickName, contribute, overtime});
}

QString VDevFansCommands::groupName(VDevServer& server, const QString& anchorId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return groupName(server, anchorId); });
    FansState* state = stateOf(server);
    fansSeedDemoGroups(server, state);
    return state->groups.value(anchorId).name;
}

void VDevFansCommands::addClaim(VDevServer& server, const QString& broGroupId, const QString& ownerId,
                                const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { addClaim(server, broGroupId, ownerId, userId); });
    FansState* state = stateOf(server);
    state->broGroupOwners.insert(broGroupId, ownerId);
    state->pendingClaims[broGroupId].insert(userId);
}

void VDevFansCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    FansState* state = stateOf(server);
    VDevServer* self = &server;
    server.setHandler(QStringLiteral("LiveRoomCmd.getFansGroupData"), [self, state](const VDevRequest& r) {
        fansSeedDemoGroups(*self, state);
        return fansKnownAnchor(*self, state, requestText(r, "liveUserId")) ? groupData(state, r) : fansUnknownAnchor();
    });
    server.setHandler(QStringLiteral("LiveRoomCmd.getFansGroupList"), [self, state](const VDevRequest& r) {
        fansSeedDemoGroups(*self, state);
        return fansKnownAnchor(*self, state, requestText(r, "liveUserId")) ? groupList(state, r) : fansUnknownAnchor();
    });
    server.setHandler(QStringLiteral("LiveRoomCmd.setFansGroupName"), [self, state](const VDevRequest& r) {
        fansSeedDemoGroups(*self, state);
        return renameGroup(state, r);
    });
    server.setHandler(QStringLiteral("BroGroupCmd.audit4JoinGroup"),
                      [state](const VDevRequest& r) { return auditClaim(state, r); });
}
