#include "VDevBroInviteCommands.h"

#include "VDevBroGroupCommands.h"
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

class BroInviteState : public QObject
{
public:
    using QObject::QObject;

    QList<VDevBroInviteCommands::Invitation> invitations;
    QHash<QString, int> greetings;
    std::function<qint64()> clock;
    bool loaded = false;

    qint64 now() const { return clock ? clock() : QDateTime::currentMSecsSinceEpoch(); }
    VDevBroInviteCommands::Invitation* find(const QString& uuid)
    {
        for (VDevBroInviteCommands::Invitation& invitation : invitations) {
            if (invitation.uuid == uuid)
                return &invitation;
        }
        return nullptr;
    }
};

void loadInvitations(BroInviteState& state)
{
    state.loaded = true;
    QFile file(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("broinvites.json")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject o = value.toObject();
        VDevBroInviteCommands::Invitation invitation;
        invitation.uuid = o.value(QStringLiteral("uuid")).toString();
        invitation.groupId = o.value(QStringLiteral("groupId")).toString();
        invitation.inviter = o.value(QStringLiteral("inviter")).toString();
        invitation.invitee = o.value(QStringLiteral("invitee")).toString();
        invitation.refused = o.value(QStringLiteral("refused")).toBool(false);
        invitation.createdMs = state.now();
        state.invitations.append(invitation);
    }
}

BroInviteState& inviteStateOf(VDevServer& server)
{
    BroInviteState& state = serverState<BroInviteState>(server, QStringLiteral("VDevBroInviteState"));
    if (!state.loaded)
        loadInvitations(state);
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

// The invitation of the request when it is the session user's; else the refusal.
VDevBroInviteCommands::Invitation* ownInvitation(VDevServer& server, const VDevRequest& request, VDevReply* refusal)
{
    VDevBroInviteCommands::Invitation* invitation = inviteStateOf(server).find(requestText(request, "uuid"));
    if (!invitation || invitation->groupId != requestText(request, "broGroupId")) {
        *refusal = refusalOf(VDevBroInviteCommands::kUnknownInvitation, QStringLiteral("邀请函不存在"));
        return nullptr;
    }
    if (invitation->invitee != request.userId) {
        *refusal = refusalOf(VDevBroInviteCommands::kNotInvitee, QStringLiteral("这不是发给你的邀请函"));
        return nullptr;
    }
    return invitation;
}

VDevReply answerInvitation(VDevServer& server, const VDevRequest& request)
{
    VDevReply refusal;
    const VDevBroInviteCommands::Invitation* invitation = ownInvitation(server, request, &refusal);
    if (!invitation)
        return refusal;
    return replyOf(request, {{QStringLiteral("inviterName"), server.accounts().findAccount(invitation->inviter)
                                                                 ? server.accounts().findAccount(invitation->inviter)->nickname
                                                                 : QString()},
                             {QStringLiteral("broGroupName"), VDevBroGroupCommands::groupName(server, invitation->groupId)},
                             {QStringLiteral("inviteType"), inviteTypeOf(server, inviteStateOf(server), *invitation)}});
}

VDevReply answerAgree(VDevServer& server, const VDevRequest& request)
{
    VDevReply refusal;
    VDevBroInviteCommands::Invitation* invitation = ownInvitation(server, request, &refusal);
    if (!invitation)
        return refusal;
    const int type = inviteTypeOf(server, inviteStateOf(server), *invitation);
    if (type == 3)
        return refusalOf(VDevBroInviteCommands::kExpired, QStringLiteral("邀请函已失效"));
    if (type != -1)
        return refusalOf(VDevBroInviteCommands::kSettled, QStringLiteral("邀请函已处理"));
    if (!VDevBroGroupCommands::join(server, invitation->groupId, request.userId))
        return refusalOf(VDevBroInviteCommands::kCannotJoin, QStringLiteral("无法加入该兄弟团"));
    invitation->agreed = true;
    server.im().addGroupMember(invitation->groupId, request.userId);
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
        list.append(QVariantMap{{QStringLiteral("broGroupId"), groupId},
                                {QStringLiteral("userId"), member.value(QStringLiteral("userId"))},
                                {QStringLiteral("userHeadUrl"), member.value(QStringLiteral("headUrl"))},
                                {QStringLiteral("userNickname"), member.value(QStringLiteral("nickName"))},
                                {QStringLiteral("memberType"), memberType},
                                {QStringLiteral("memberTypeName"), memberTypeName(memberType)},
                                {QStringLiteral("exp"), member.value(QStringLiteral("exp"))}});
    }
    return replyOf(request, {{QStringLiteral("contributingList"), list}});
}

VDevReply answerGreeting(VDevServer& server, const VDevRequest& request)
{
    const QString groupId = requestText(request, "broGroupId");
    if (!isMemberOf(server, groupId, request.userId))
        return refusalOf(VDevBroInviteCommands::kNotMember, QStringLiteral("你不是该兄弟团成员"));
    ++inviteStateOf(server).greetings[groupId];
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
        state.invitations.append(added);
    });
}

void VDevBroInviteCommands::setClock(VDevServer& server, std::function<qint64()> nowMs)
{
    server.serverThread().run([&] { inviteStateOf(server).clock = std::move(nowMs); });
}

int VDevBroInviteCommands::greetings(VDevServer& server, const QString& groupId)
{
    return server.serverThread().run([&] { return inviteStateOf(server).greetings.value(groupId); });
}
