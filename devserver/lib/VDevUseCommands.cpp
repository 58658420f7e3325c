#include "VDevUseCommands.h"

#include "VDevAccounts.h"
#include "VDevDatabase.h"
#include "VDevEconomy.h"
#include "VDevFightState.h"
#include "VDevGiftCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"
#include "VDevWallet.h"

#include <QDebug>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPair>

namespace {
const char* const kUseTag = "devserver use:";
// The fight type of a running PK (VDevFightState).
constexpr int kUseFighting = 5;

class UseState : public QObject
{
public:
    UseState(VDevDatabase& db, QObject* parent)
        : QObject(parent)
        , m_db(db)
    {
        m_db.ensureSchema({ QStringLiteral("CREATE TABLE IF NOT EXISTS noble_trials (user_id TEXT PRIMARY KEY, "
                                           "noble_name TEXT NOT NULL)") });
    }

    // The running noble trial of a trial card ("" none); it lasts.
    QString trial(const QString& userId) const
    {
        return m_db.value(QStringLiteral("SELECT noble_name FROM noble_trials WHERE user_id = ?"), { userId })
            .toString();
    }
    bool setTrial(const QString& userId, const QString& nobleName)
    {
        if (nobleName.isEmpty())
            return m_db.exec(QStringLiteral("DELETE FROM noble_trials WHERE user_id = ?"), { userId });
        return m_db.exec(QStringLiteral("INSERT OR REPLACE INTO noble_trials (user_id, noble_name) VALUES (?, ?)"),
                         { userId, nobleName });
    }
    VDevDatabase& db() const { return m_db; }

    QHash<QString, QPair<int, QString>> refusals;
    QString helperGift = QLatin1String(VDevUseCommands::kHelperGift);
    int helperTab = VDevUseCommands::kHelperTab;
    QStringList prankRooms { QLatin1String(VDevUseCommands::kPrankRoom) };
    bool pkPropPush = true;

private:
    VDevDatabase& m_db;
};

UseState& useStateOf(VDevServer& server)
{
    return serverStore<UseState>(server, QStringLiteral("VDevUseState"));
}

using UseAnswer = VDevReply (*)(VDevServer&, UseState&, const VDevRequest&);

VDevReply useNotOwned()
{
    return refusalOf(VDevUseCommands::kNotOwned, QStringLiteral("道具数量不足"));
}

// Takes one of the goods; false when the user holds none.
bool useTakeOne(VDevServer& server, const VDevRequest& request, const QString& goodsId)
{
    if (goodsId.isEmpty() || !VDevEconomy::of(server).takeGoods(request.userId, goodsId, 1))
        return false;
    qInfo().noquote() << kUseTag << "user" << request.userId << "used" << goodsId;
    return true;
}

VDevReply useGoodsOf(VDevServer& server, const VDevRequest& request, const char* field)
{
    if (!useTakeOne(server, request, requestText(request, field)))
        return useNotOwned();
    return replyOf(request, {});
}

bool useInOwnRoom(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    return !roomId.isEmpty() && server.accounts().roomOfUser(request.userId) == roomId;
}

VDevReply useNotInRoom()
{
    return refusalOf(VDevUseCommands::kNotInRoom, QStringLiteral("不在该房间"));
}

// The box's prize joins the package as one more gift.
bool useAddPrize(VDevServer& server, const QString& userId)
{
    VDevEconomy& economy = VDevEconomy::of(server);
    QList<VDevEconomy::Goods> goods = economy.goods(userId);
    const QString prize = QLatin1String(VDevUseCommands::kChargeBoxPrize);
    for (VDevEconomy::Goods& entry : goods) {
        if (entry.goodsId == prize) {
            ++entry.num;
            return economy.setGoods(userId, goods);
        }
    }
    VDevEconomy::Goods added;
    added.goodsId = prize;
    added.goodsType = 1;
    added.num = 1;
    added.remainTimeMs = 7LL * 24 * 3600 * 1000;
    goods.append(added);
    return economy.setGoods(userId, goods);
}

VDevReply useAnswerOpenBox(VDevServer& server, UseState&, const VDevRequest& request)
{
    // The box and its prize change places in one transaction.
    bool owned = true;
    const bool stored = server.database().transaction([&] {
        owned = useTakeOne(server, request, QLatin1String(VDevUseCommands::kChargeBox));
        return owned && useAddPrize(server, request.userId);
    });
    if (!owned)
        return useNotOwned();
    if (!stored)
        return VDevWallet::notStored();
    return replyOf(request, {});
}

VDevReply useAnswerExpCard(VDevServer& server, UseState&, const VDevRequest& request)
{
    return useGoodsOf(server, request, "cardId");
}

VDevReply useAnswerInvisibleCard(VDevServer& server, UseState&, const VDevRequest& request)
{
    return useGoodsOf(server, request, "invisibleCardId");
}

VDevReply useAnswerCuteNumber(VDevServer& server, UseState&, const VDevRequest& request)
{
    if (!useTakeOne(server, request, QLatin1String(VDevUseCommands::kCuteNumberCard)))
        return useNotOwned();
    return replyOf(request, {});
}

VDevReply useAnswerTrialInfo(VDevServer& server, UseState& state, const VDevRequest& request)
{
    const QString cardId = requestText(request, "cardId");
    if (VDevEconomy::of(server).goodsNum(request.userId, cardId) <= 0)
        return useNotOwned();
    const QString running = state.trial(request.userId);
    QVariantMap fields { { QStringLiteral("expNobleCardName"),
                           VDevUseCommands::trialNobleName(cardId) + QStringLiteral("体验卡") },
                         { QStringLiteral("callNextApi"), running.isEmpty() } };
    if (!running.isEmpty())
        fields.insert(QStringLiteral("currExpNobleName"), running);
    return replyOf(request, fields);
}

VDevReply useAnswerTrialCard(VDevServer& server, UseState& state, const VDevRequest& request)
{
    const QString cardId = requestText(request, "cardId");
    // The card and its trial go together.
    bool owned = true;
    const bool kept = state.db().transaction([&] {
        owned = useTakeOne(server, request, cardId);
        return owned && state.setTrial(request.userId, VDevUseCommands::trialNobleName(cardId));
    });
    if (!owned)
        return useNotOwned();
    if (!kept)
        return VDevWallet::notStored();
    return replyOf(request, {});
}

VDevReply useAnswerHelperBox(VDevServer& server, UseState& state, const VDevRequest& request)
{
    if (!useTakeOne(server, request, QLatin1String(VDevUseCommands::kLuckyBagHelper)))
        return useNotOwned();
    if (state.helperGift.isEmpty())
        return replyOf(request, {});
    return replyOf(
        request,
        { { QStringLiteral("giftId"), state.helperGift }, { QStringLiteral("tabVideoIndex"), state.helperTab } });
}

VDevReply useAnswerPkProp(VDevServer& server, UseState&, const VDevRequest& request)
{
    if (!useInOwnRoom(server, request))
        return useNotInRoom();
    return useGoodsOf(server, request, "propId");
}

VDevReply useAnswerVideoPkProp(VDevServer& server, UseState& state, const VDevRequest& request)
{
    if (!useInOwnRoom(server, request))
        return useNotInRoom();
    const QString roomId = requestText(request, "roomId");
    if (VDevFightState::fight(server, roomId).value(QStringLiteral("type")).toInt() != kUseFighting)
        return refusalOf(VDevUseCommands::kNoPk, QStringLiteral("当前不在PK中"));
    const QString propId = requestText(request, "propId");
    if (!useTakeOne(server, request, propId))
        return useNotOwned();
    if (state.pkPropPush) {
        const VDevAccounts::User* user = server.accounts().findAccount(request.userId);
        const QString name
            = VDevUserDataCommands::shownName(server, request.userId, user ? user->nickname : request.userId);
        server.sendRoomPush(roomId, QStringLiteral("LiveResult.PkPropMessageBroadcast"),
                            { { QStringLiteral("message"),
                                QVariantList { QVariantMap {
                                    { QStringLiteral("giftId"), propId },
                                    { QStringLiteral("message"), QStringLiteral("%1使用了PK道具").arg(name) } } } } });
        // The room plays the prop's effect.
        server.sendRoomPush(roomId, QStringLiteral("VoiceRoomPkResult.PkPropUseBroadcast"),
                            { { QStringLiteral("roomId"), roomId },
                              { QStringLiteral("propId"), propId },
                              { QStringLiteral("propName"),
                                VDevGiftCommands::giftRow(server, propId).value(QStringLiteral("name")).toString() } });
    }
    return replyOf(request, {});
}

VDevReply useAnswerPrankCard(VDevServer& server, UseState& state, const VDevRequest& request)
{
    if (!useInOwnRoom(server, request))
        return useNotInRoom();
    if (!state.prankRooms.contains(requestText(request, "roomId"))) {
        VDevReply reply = replyOf(request, { { QStringLiteral("errorValues"), state.prankRooms.value(0) } });
        reply.code = VDevUseCommands::kPrankElsewhere;
        reply.text = QStringLiteral("当前房间不可使用整蛊卡");
        return reply;
    }
    if (!useTakeOne(server, request, QLatin1String(VDevUseCommands::kPrankCard)))
        return useNotOwned();
    return replyOf(request, {});
}

VDevReply useAnswerHeatCard(VDevServer& server, UseState&, const VDevRequest& request)
{
    if (!useInOwnRoom(server, request))
        return useNotInRoom();
    if (!useTakeOne(server, request, QLatin1String(VDevUseCommands::kHeatCard)))
        return useNotOwned();
    return replyOf(request, {});
}
} // namespace

QString VDevUseCommands::trialNobleName(const QString& cardId)
{
    static const QHash<int, QString> names { { 1, QStringLiteral("骑士") }, { 2, QStringLiteral("男爵") },
                                             { 3, QStringLiteral("子爵") }, { 4, QStringLiteral("伯爵") },
                                             { 5, QStringLiteral("侯爵") }, { 6, QStringLiteral("公爵") },
                                             { 7, QStringLiteral("国王") } };
    const QString prefix = QStringLiteral("noble_trial_");
    return cardId.startsWith(prefix) ? names.value(cardId.mid(prefix.size()).toInt()) : QString();
}

void VDevUseCommands::setRefusal(VDevServer& server, const QString& command, int code, const QString& text)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setRefusal(server, command, code, text); });
    UseState& state = useStateOf(server);
    if (code == 0 || code == 1)
        state.refusals.remove(command);
    else
        state.refusals.insert(command, { code, text });
}

QString VDevUseCommands::nobleTrial(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return nobleTrial(server, userId); });
    return useStateOf(server).trial(userId);
}

void VDevUseCommands::setNobleTrial(VDevServer& server, const QString& userId, const QString& nobleName)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setNobleTrial(server, userId, nobleName); });
    useStateOf(server).setTrial(userId, nobleName);
}

void VDevUseCommands::setHelperGift(VDevServer& server, const QString& giftId, int tab)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setHelperGift(server, giftId, tab); });
    useStateOf(server).helperGift = giftId;
    useStateOf(server).helperTab = tab;
}

void VDevUseCommands::setPrankRooms(VDevServer& server, const QStringList& rooms)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setPrankRooms(server, rooms); });
    useStateOf(server).prankRooms = rooms;
}

void VDevUseCommands::setPkPropPush(VDevServer& server, bool on)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setPkPropPush(server, on); });
    useStateOf(server).pkPropPush = on;
}

VDevModuleRows VDevUseCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    const QList<QPair<const char*, UseAnswer>> answers { { "BagCmd.openBox", &useAnswerOpenBox },
                                                         { "BagCmd.useExpCard", &useAnswerExpCard },
                                                         { "BagCmd.useNobleVipCard", &useAnswerExpCard },
                                                         { "UserCmd.useCuteNumberCard", &useAnswerCuteNumber },
                                                         { "NobleCmd.getCurrExpNobleInfo", &useAnswerTrialInfo },
                                                         { "BagCmd.useNobleTrialCard", &useAnswerTrialCard },
                                                         { "BagCmd.useLuckBagHelpBox", &useAnswerHelperBox },
                                                         { "PropCardCmd.useInvisibleCard", &useAnswerInvisibleCard },
                                                         { "VoiceRoomPkCmd.usePkProp", &useAnswerPkProp },
                                                         { "LiveRoomCmd.UseVideoPkProp", &useAnswerVideoPkProp },
                                                         { "LiveRoomCmd.usePrankCard", &useAnswerPrankCard },
                                                         { "LiveRoomCmd.useHeatCard", &useAnswerHeatCard } };
    VDevServer* self = &server;
    UseState* state = &useStateOf(server);
    for (const auto& entry : answers) {
        const QString command = QLatin1String(entry.first);
        const UseAnswer answer = entry.second;
        rows.command(command, [self, state, command, answer](const VDevRequest& request) {
            const auto refusal = state->refusals.constFind(command);
            if (refusal != state->refusals.constEnd())
                return refusalOf(refusal->first, refusal->second);
            return answer(*self, *state, request);
        });
    }
    return rows;
}
