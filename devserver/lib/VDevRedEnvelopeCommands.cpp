#include "VDevRedEnvelopeCommands.h"

#include "VDevBroGroupCommands.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevWallet.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>

namespace {

const char kEnvelopeTag[] = "devserver red envelopes:";

struct EnvelopeKind
{
    int type;
    int levelLimit;
    const char* background;
};

const EnvelopeKind kEnvelopeKinds[] = {
    {1, 1, "/res/app/images/bro/envelope_member.png"},
    {2, 3, "/res/app/images/bro/envelope_show.png"},
    {3, 5, "/res/app/images/bro/envelope_world.png"},
};

const QStringList& envelopeMorals()
{
    static const QStringList morals = {QStringLiteral("兄弟同心，红包拿来"), QStringLiteral("手快有，手慢无"),
                                       QStringLiteral("恭喜发财，大吉大利"), QStringLiteral("祝大家今日欧气up+")};
    return morals;
}

class EnvelopeState : public QObject
{
public:
    using QObject::QObject;

    QList<VDevRedEnvelopeCommands::Envelope> envelopes;
    QHash<QString, int> usedTypes;
    int nextId = 1;
    int nextMoral = 0;
};

EnvelopeState& envelopeStateOf(VDevServer& server)
{
    return serverState<EnvelopeState>(server, QStringLiteral("VDevRedEnvelopeState"));
}

int groupLevel(VDevServer& server, const QString& groupId)
{
    return VDevBroGroupCommands::groupSummary(server, groupId).value(QStringLiteral("level")).toInt();
}

int maxShares(VDevServer& server, const QString& groupId, int type)
{
    return type == 3 ? VDevRedEnvelopeCommands::kWorldShares
                     : VDevBroGroupCommands::membersByExp(server, groupId).size();
}

const EnvelopeKind* kindOf(int type)
{
    for (const EnvelopeKind& kind : kEnvelopeKinds) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

VDevReply answerTypeList(VDevServer& server, const VDevRequest& request)
{
    const QString groupId = VDevBroGroupCommands::groupOfUser(server, request.userId);
    if (request.userId.isEmpty() || groupId.isEmpty())
        return refusalOf(VDevRedEnvelopeCommands::kNotMember, QStringLiteral("你不是兄弟团成员"));
    const int level = groupLevel(server, groupId);
    QVariantList info;
    for (const EnvelopeKind& kind : kEnvelopeKinds) {
        info.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("RT%1").arg(kind.type)},
                                {QStringLiteral("backgroundUrl"), server.httpBase() + QLatin1String(kind.background)},
                                {QStringLiteral("levelLimit"), kind.levelLimit},
                                {QStringLiteral("type"), kind.type},
                                {QStringLiteral("maxSendCount"), maxShares(server, groupId, kind.type)},
                                {QStringLiteral("isLock"), level < kind.levelLimit}});
    }
    return replyOf(request, {{QStringLiteral("info"), info}});
}

VDevReply answerUsedType(VDevServer& server, const VDevRequest& request)
{
    const EnvelopeState& state = envelopeStateOf(server);
    if (!state.usedTypes.contains(request.userId))
        return VDevReply();
    return replyOf(request, {{QStringLiteral("type"), state.usedTypes.value(request.userId)}});
}

VDevReply answerMoral(VDevServer& server, const VDevRequest& request)
{
    EnvelopeState& state = envelopeStateOf(server);
    const QStringList& morals = envelopeMorals();
    const QString moral = morals.at(state.nextMoral++ % morals.size());
    return replyOf(request, {{QStringLiteral("moral"), moral}});
}

// The refusal of a send, or an empty reply with code 1 when it may go.
VDevReply checkSend(VDevServer& server, const VDevRequest& request, const QString& groupId, int type, int total, int count)
{
    if (request.userId.isEmpty() || VDevBroGroupCommands::groupOfUser(server, request.userId) != groupId)
        return refusalOf(VDevRedEnvelopeCommands::kNotMember, QStringLiteral("你不是该兄弟团成员"));
    const EnvelopeKind* kind = kindOf(type);
    if (!kind || groupLevel(server, groupId) < kind->levelLimit)
        return refusalOf(VDevRedEnvelopeCommands::kLockedKind, QStringLiteral("兄弟团等级不足，未解锁该红包"));
    if (count < 1 || count > maxShares(server, groupId, type))
        return refusalOf(VDevRedEnvelopeCommands::kBadCount, QStringLiteral("红包个数不合理"));
    if (total < 1 || total > VDevRedEnvelopeCommands::kMaxTotal)
        return refusalOf(VDevRedEnvelopeCommands::kBadTotal, QStringLiteral("红包金额不合理"));
    return VDevReply();
}

VDevReply answerSend(VDevServer& server, const VDevRequest& request)
{
    const QString groupId = requestText(request, "broGroupId");
    bool typeOk = false;
    const int type = requestText(request, "bagId").toInt(&typeOk);
    const int total = requestInt(request, "moneyAmount");
    const int count = requestInt(request, "count");
    const VDevReply refusal = checkSend(server, request, groupId, typeOk ? type : 0, total, count);
    if (refusal.code != 1)
        return refusal;
    if (!VDevWallet::debit(server, request.userId, total, 0))
        return refusalOf(VDevRedEnvelopeCommands::kLowBalance, QStringLiteral("晶豆余额不足"));
    EnvelopeState& state = envelopeStateOf(server);
    VDevRedEnvelopeCommands::Envelope envelope;
    envelope.id = QStringLiteral("RE%1").arg(state.nextId++);
    envelope.groupId = groupId;
    envelope.senderId = request.userId;
    envelope.moral = requestText(request, "moral");
    envelope.type = type;
    envelope.total = total;
    envelope.count = count;
    envelope.createdMs = QDateTime::currentMSecsSinceEpoch();
    state.envelopes.append(envelope);
    state.usedTypes.insert(request.userId, type);
    const QJsonObject card{{QStringLiteral("orderId"), envelope.id},
                           {QStringLiteral("userId"), envelope.senderId},
                           {QStringLiteral("type"), type}};
    const QJsonObject elem{
        {QStringLiteral("elem_type"), 3},
        {QStringLiteral("custom_elem_data"),
         QStringLiteral("22#") + QString::fromUtf8(QJsonDocument(card).toJson(QJsonDocument::Compact))},
        {QStringLiteral("custom_elem_desc"), QStringLiteral("[红包]")}};
    server.im().sendToGroup(request.userId, groupId, QJsonArray{elem});
    qInfo().noquote() << kEnvelopeTag << request.userId << "sent" << envelope.id << "to" << groupId;
    return replyOf(request, {{QStringLiteral("redEnvelopeId"), envelope.id}});
}

} // namespace

void VDevRedEnvelopeCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    VDevServer* s = &server;
    server.setHandler(QStringLiteral("BroGroupCmd.getRedEnvelopeTypeList"),
                      [s](const VDevRequest& r) { return answerTypeList(*s, r); });
    server.setHandler(QStringLiteral("BroGroupCmd.getUsedRedEnvelopeType"),
                      [s](const VDevRequest& r) { return answerUsedType(*s, r); });
    server.setHandler(QStringLiteral("BroGroupCmd.getBroGroupRedPacketText"),
                      [s](const VDevRequest& r) { return answerMoral(*s, r); });
    server.setHandler(QStringLiteral("BroGroupCmd.sendRedEnvelope"),
                      [s](const VDevRequest& r) { return answerSend(*s, r); });
}

QList<VDevRedEnvelopeCommands::Envelope> VDevRedEnvelopeCommands::envelopes(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return envelopes(server); });
    return envelopeStateOf(server).envelopes;
}
