#include "VDevBroInviteCommands.h"

#include "VDevBroGroupCommands.h"
#include "VDevDatabase.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>

namespace {

const char kInviteTag[] = "devserver bro invitations:";

using Invitation = VDevBroInviteCommands::Invitation;

// The invitations and greetings are in the database; the clock is a test knob.
class BroInviteState : public QObject
{
public:
    using QObject::QObject;

    VDevDatabase* db = nullptr;
    std::function<qint64()> clock;

    qint64 now() const { return clock ? clock() : QDateTime::currentMSecsSinceEpoch(); }
    bool find(const QString& uuid, Invitation* found) const
    {
        const QList<QVariantList> rows = db->rows(
            QStringLiteral(
                "SELECT uuid, group_id, inviter, invitee, created_ms, refused, agreed FROM bro_invites WHERE uuid = ?"),
            { uuid });
        if (rows.isEmpty())
            return false;
        const QVariantList& row = rows.constFirst();
        found->uuid = row.at(0).toString();
        found->groupId = row.at(1).toString();
        found->inviter = row.at(2).toString();
        found->invitee = row.at(3).toString();
        found->createdMs = row.at(4).toLongLong();
        found->refused = row.at(5).toBool();
        found->agreed = row.at(6).toBool();
        return true;
    }
    bool insert(const Invitation& invitation)
    {
        return db->exec(
            QStringLiteral("INSERT OR REPLACE INTO bro_invites (uuid, group_id, inviter, invitee, created_ms, "
                           "refused, agreed) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            { invitation.uuid, invitation.groupId, invitation.inviter, invitation.invitee, invitation.createdMs,
              invitation.refused, invitation.agreed });
    }
};

// broinvites.json, dated now.
void seedInvitations(BroInviteState& state)
{
    QFile file(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("broinvites.json")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject o = value.toObject();
        Invitation invitation;
        invitation.uuid = o.value(QStringLiteral("uuid")).toString();
        invitation.groupId = o.value(QStringLiteral("groupId")).toString();
        invitation.inviter = o.value(QStringLiteral("inviter")).toString();
        invitation.invitee = o.value(QStringLiteral("invitee")).toString();
        invitation.refused = o.value(QStringLiteral("refused")).toBool(false);
        invitation.createdMs = state.now();
        state.insert(invitation);
    }
}

BroInviteState& inviteStateOf(VDevServer& server)
{
    BroInviteState& state = serverState<BroInviteState>(server, QStringLiteral("VDevBroInviteState"));
    if (state.db)
        return state;
    state.db = &server.database();
    VDevDatabase& db = *state.db;
    db.ensureSchema(
        { QStringLiteral("CREATE TABLE IF NOT EXISTS bro_invites (uuid TEXT PRIMARY KEY, group_id TEXT NOT "
                         "NULL, inviter TEXT NOT NULL, invitee TEXT NOT NULL, created_ms INTEGER NOT NULL, "
                         "refused INTEGER NOT NULL, agreed INTEGER NOT NULL)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS bro_greetings (group_id TEXT PRIMARY KEY, count INTEGER "
                         "NOT NULL)") });
    db.transaction([&] {
        if (db.takeSeed(QStringLiteral("bro_invites")))
            seedInvitations(state);
        return true;
    });
    return state;
}

bool isMemberOf(VDevServer& server, const QString& groupId, const QString& userId)
{
    return !userId.isEmpty() && VDevBroGroupCommands::groupOfUser(server, userId) == groupId;
}

int inviteTypeOf(VDevServer& server, const BroInviteState& state, const VDevBroInviteCommands::Invitation& invitation)
{
    if (invitation.refused)
        return 2;
    if (invitation.agreed)
        return isMemberOf(server, invitation.groupId, invitation.invitee) ? 1 : 0;
    if (state.now() - invitation.createdMs > VDevBroInviteCommands::kValidMs)
        return 3;
    return -1;
}

// The invitation of the request when it is the session user's; else false with the refusal.
bool ownInvitation(VDevServer& server, const VDevRequest& request, Invitation* invitation, VDevReply* refusal)
{
    if (!inviteStateOf(server).find(requestText(request, "uuid"), invitation)
        || invitation->groupId != requestText(request, "broGroupId")) {
        *refusal = refusalOf(VDevBroInviteCommands::kUnknownInvitation, QStringLiteral("邀请函不存在"));
        return false;
    }
    if (invitation->invitee != request.userId) {
        *refusal = refusalOf(VDevBroInviteCommands::kNotInvitee, QStringLiteral("这不是发给你的邀请函"));
        return false;
    }
    return true;
}

VDevReply answerInvitation(VDevServer& server, const VDevRequest& request)
{
    VDevReply refusal;
    Invitation found;
    if (!ownInvitation(server, request, &found, &refusal))
        return refusal;
    const Invitation* invitation = &found;
    return replyOf(request,
                   { { QStringLiteral("inviterName"),
                       server.accounts().findAccount(invitation->inviter)
                           ? server.accounts().findAccount(invitation->inviter)->nickname
                           : QString() },
                     { QStringLiteral("broGroupName"), VDevBroGroupCommands::groupName(server, invitation->groupId) },
                     { QStringLiteral("inviteType"), inviteTypeOf(server, inviteStateOf(server), *invitation) } });
}

VDevReply answerAgree(VDevServer& server, const VDevRequest& request)
{
    VDevReply refusal;
    Invitation found;
    if (!ownInvitation(server, request, &found, &refusal))
        return refusal;
    const Invitation* invitation = &found;
    const int type = inviteTypeOf(server, inviteStateOf(server), *invitation);
    if (type == 3)
        return refusalOf(VDevBroInviteCommands::kExpired, QStringLiteral("邀请函已失效"));
    if (type != -1)
        return refusalOf(VDevBroInviteCommands::kSettled, QStringLiteral("邀请函已处理"));
    // The position, the invitation's answer and the IM membership change at once.
    bool joined = false;
    VDevDatabase& db = server.database();
    const bool kept = db.transaction([&] {
        joined = VDevBroGroupCommands::join(server, invitation->groupId, request.userId);
        return joined
            && db.exec(QStringLiteral("UPDATE bro_invites SET agreed = 1 WHERE uuid = ?"), { invitation->uuid })
            && server.im().addGroupMember(invitation->groupId, request.userId);
    });
    if (!kept) {
        VDevBroGroupCommands::reload(server);
        return joined ? refusalOf(9500, QStringLiteral("服务器内部错误"))
                      : refusalOf(VDevBroInviteCommands::kCannotJoin, QStringLiteral("无法加入该兄弟团"));
    }
    for (const QVariant& member : VDevBroGroupCommands::membersByExp(server, invitation->groupId))
        server.sendUserPush(member.toMap().value(QStringLiteral("userId")).toString(),
                            QStringLiteral("BroadcastResult.BroGroupUpdateDataBroadCast"), {});
    qInfo().noquote() << kInviteTag << request.userId << "agreed to" << invitation->uuid;
    return VDevReply();
}

QString memberTypeName(int memberType)
{
    switch (memberType) {
    case 1:
        return QStringLiteral("团长");
    case 2:
        return QStringLiteral("副团长");
    case 4:
        return QStringLiteral("军师");
    default:
        return QStringLiteral("团员");
    }
}

VDevReply answerContributors(VDevServer& server, const VDevRequest& request)
{
    const QString groupId = requestText(request, "broGroupId");
    if (!isMemberOf(server, groupId, request.userId))
        return refusalOf(VDevBroInviteCommands::kNotMember, QStringLiteral("你不是该兄弟团成员"));
    QVariantList list;
    for (const QVariant& value : VDevBroGroupCommands::membersByExp(server, groupId)) {
        const QVariantMap member = value.toMap();
        const int memberType = member.value(QStringLiteral("memberType")).toInt();
        list.append(QVariantMap { { QStringLiteral("broGroupId"), groupId },
                                  { QStringLiteral("userId"), member.value(QStringLiteral("userId")) },
                                  { QStringLiteral("userHeadUrl"), member.value(QStringLiteral("headUrl")) },
                                  { QStringLiteral("userNickname"), member.value(QStringLiteral("nickName")) },
                                  { QStringLiteral("memberType"), memberType },
                                  { QStringLiteral("memberTypeName"), memberTypeName(memberType) },
                                  { QStringLiteral("exp"), member.value(QStringLiteral("exp")) } });
    }
    return replyOf(request, { { QStringLiteral("contributingList"), list } });
}

VDevReply answerGreeting(VDevServer& server, const VDevRequest& request)
{
    const QString groupId = requestText(request, "broGroupId");
    if (!isMemberOf(server, groupId, request.userId))
        return refusalOf(VDevBroInviteCommands::kNotMember, QStringLiteral("你不是该兄弟团成员"));
    if (!inviteStateOf(server).db->exec(QStringLiteral("INSERT INTO bro_greetings (group_id, count) VALUES (?, 1) ON "
                                                       "CONFLICT (group_id) DO UPDATE SET count = count + 1"),
                                        { groupId }))
        return refusalOf(9500, QStringLiteral("服务器内部错误"));
    qInfo().noquote() << kInviteTag << request.userId << "greeted" << groupId;
    return VDevReply();
}

} // namespace

VDevModuleRows VDevBroInviteCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    rows.command(QStringLiteral("BroGroupCmd.getBroGroupInvitation"),
                 [s](const VDevRequest& r) { return answerInvitation(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.agreeJoinBroGroup"),
                 [s](const VDevRequest& r) { return answerAgree(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.getBroGroupContributingList"),
                 [s](const VDevRequest& r) { return answerContributors(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.sendBroGroupGreeting"),
                 [s](const VDevRequest& r) { return answerGreeting(*s, r); });
    return rows;
}

void VDevBroInviteCommands::addInvitation(VDevServer& server, const Invitation& invitation)
{
    server.serverThread().run([&] {
        BroInviteState& state = inviteStateOf(server);
        Invitation added = invitation;
        if (added.createdMs == 0)
            added.createdMs = state.now();
        state.insert(added);
    });
}

void VDevBroInviteCommands::setClock(VDevServer& server, std::function<qint64()> nowMs)
{
    server.serverThread().run([&] { inviteStateOf(server).clock = std::move(nowMs); });
}

int VDevBroInviteCommands::greetings(VDevServer& server, const QString& groupId)
{
    return server.serverThread().run([&] {
        return inviteStateOf(server)
            .db->value(QStringLiteral("SELECT count FROM bro_greetings WHERE group_id = ?"), { groupId }, 0)
            .toInt();
    });
}
