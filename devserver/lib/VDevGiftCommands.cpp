#include "VDevGiftCommands.h"

#include "VDevAccounts.h"
#include "VDevBagCommands.h"
#include "VDevDataTables.h"
#include "VDevEconomy.h"
#include "VDevGiftSendRules.h"
#include "VDevPrankCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomMessages.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"
#include "VDevWallet.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <limits>

namespace {
const QString kGiftTag = QStringLiteral("devserver:");

qint64 giftPriceOf(const QJsonObject& row)
{
    return qint64(row.value(QStringLiteral("price")).toDouble());
}

// Names travel percent-encoded, as the platform sends them.
QString giftWireName(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? QString::fromLatin1(QUrl::toPercentEncoding(user->nickname)) : QString();
}

// The push has no cloak flag of its sender: a cloaked one goes by the cloak's name.
QString giftSenderWireName(VDevServer& server, const QString& userId)
{
    return VDevUserDataCommands::isWarriorCloak(server, userId)
        ? QString::fromLatin1(QUrl::toPercentEncoding(VDevUserDataCommands::cloakedName()))
        : giftWireName(server, userId);
}

int giftLiveLevel(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user && user->isSignAnchor ? 5 : 1;
}

// One send as the rules see it: receivers, counts and where it is given.
struct GiftSendCall
{
    QStringList receivers;
    QString giftId;
    int giftNum = 0;
    int groupNum = 1;
    QString roomId;
    bool inRoom = true; // the sender must be counted in roomId
    bool wholeMic = false; // every receiver must be an anchor of the room
    bool package = false; // paid with package goods instead of diamonds
};

QVariantMap giftReceiverEntry(VDevServer& server, const QString& receiverId)
{
    return { { QStringLiteral("toUserId"), receiverId },
             { QStringLiteral("toNickName"), giftWireName(server, receiverId) },
             { QStringLiteral("toFunlevel"), 1 },
             { QStringLiteral("toLiveLevel"), giftLiveLevel(server, receiverId) },
             { QStringLiteral("isWarriorCloak"), VDevUserDataCommands::isWarriorCloak(server, receiverId) } };
}

QVariantMap giftPushFields(VDevServer& server, const VDevRequest& request, const GiftSendCall& call,
                           const QString& giftId, int total)
{
    QVariantList receivers;
    for (const QString& receiverId : call.receivers)
        receivers.append(giftReceiverEntry(server, receiverId));
    return { { QStringLiteral("roomId"), call.roomId },
             { QStringLiteral("type"), 1 },
             { QStringLiteral("sendAllMic"), call.wholeMic },
             { QStringLiteral("fromUserId"), request.userId },
             { QStringLiteral("fromNickName"), giftSenderWireName(server, request.userId) },
             { QStringLiteral("fromFunlevel"), 1 },
             { QStringLiteral("fromLiveLevel"), giftLiveLevel(server, request.userId) },
             { QStringLiteral("giftId"), giftId },
             { QStringLiteral("giftNum"), call.giftNum },
             { QStringLiteral("groupNum"), call.groupNum },
             { QStringLiteral("totalGiftDiamond"), total },
             { QStringLiteral("income"), total },
             { QStringLiteral("isAnonymous"), VDevEconomy::of(server).anonymous(request.userId) },
             { QStringLiteral("receiverInfos"), receivers } };
}

// A send's gifts and diamonds, in 64 bits: what is charged and what the room is told.
struct GiftSendTotals
{
    qint64 count = 0;
    qint64 charged = 0;
    qint64 shown = 0;
};

// The lucky gift is worth what it opened.
QJsonObject giftShownRow(VDevServer& server, const QString& giftId, const QJsonObject& gift)
{
    if (giftId != QLatin1String(VDevGiftCommands::kLuckyGift))
        return gift;
    const QJsonObject prize = VDevGiftCommands::giftRow(server, QLatin1String(VDevGiftCommands::kLuckyPrize));
    return prize.isEmpty() ? gift : prize;
}

GiftSendTotals giftSendTotals(VDevServer& server, const GiftSendCall& call, const QJsonObject& gift)
{
    GiftSendTotals totals;
    totals.count = qint64(call.giftNum) * call.groupNum * call.receivers.size();
    totals.charged = giftPriceOf(gift) * totals.count;
    totals.shown = VDevGiftCommands::giftWorth(server, call.giftId) * totals.count;
    return totals;
}

// Counts the catalogue offers: 1 to kMostGifts gifts, a group count of 1 up
// to the gift's "maxGroup" or one of its catalogue counts, and totals the
// pushes and the package carry (32 bits).
bool giftCountsOffered(VDevServer& server, const GiftSendCall& call, const QJsonObject& gift, bool prankOrder)
{
    if (call.giftNum > VDevGiftCommands::kMostGifts || call.groupNum < 1)
        return false;
    const int largest = qMax(1, gift.value(QStringLiteral("maxGroup")).toInt(-1));
    if (!prankOrder && call.groupNum > largest
        && !VDevBagCommands::extraGroupCounts(server, call.giftId).contains(call.groupNum))
        return false;
    const GiftSendTotals totals = giftSendTotals(server, call, gift);
    const qint64 most = std::numeric_limits<qint32>::max();
    return totals.count <= most && totals.charged <= most && totals.shown <= most;
}

// The rules every send passes before it is charged.
VDevReply giftSendRefusal(VDevServer& server, const VDevRequest& request, const GiftSendCall& call,
                          const QJsonObject& gift)
{
    const VDevReply first = VDevGiftSendRules::precheck(server, request);
    if (first.code != 1)
        return first;
    if (gift.isEmpty() || call.giftNum <= 0)
        return refusalOf(VDevGiftCommands::kUnknownGift, QStringLiteral("礼物不存在"));
    const VDevReply offered = VDevGiftCommands::offerRefusal(server, gift);
    if (offered.code != 1)
        return offered;
    if (call.receivers.isEmpty() || call.receivers.contains(QString()))
        return refusalOf(VDevGiftCommands::kNoReceiver, QStringLiteral("缺少目标用户"));
    const VDevReply self = VDevGiftSendRules::checkNotSelf(request, call.receivers);
    if (self.code != 1)
        return self;
    const VDevReply prank = VDevPrankCommands::orderRefusal(server, request);
    if (prank.code != 1)
        return prank;
    // A prank order carries the prank's own count, checked above.
    const bool prankOrder = !requestOptionalText(request, "prankId").isEmpty();
    if (!giftCountsOffered(server, call, gift, prankOrder))
        return refusalOf(VDevGiftCommands::kBadCount, QStringLiteral("礼物数量错误"));
    if (!call.inRoom) {
        for (const QString& receiver : call.receivers) {
            if (!server.accounts().findAccount(receiver))
                return refusalOf(VDevGiftSendRules::kUnknownReceiver, QStringLiteral("用户不存在"));
        }
    } else if (call.roomId.isEmpty() || server.accounts().roomOfUser(request.userId) != call.roomId) {
        return refusalOf(VDevGiftCommands::kNotInRoom, QStringLiteral("不在该房间"));
    }
    if (call.wholeMic)
        return VDevGiftSendRules::checkAnchors(server, call.roomId, call.receivers);
    return VDevReply();
}

// When each user last sent each interval gift.
class GiftSendTimes : public QObject
{
public:
    using QObject::QObject;
    QHash<QPair<QString, QString>, QElapsedTimer> lastSend;
};

GiftSendTimes& giftSendTimesOf(VDevServer& server)
{
    return serverState<GiftSendTimes>(server, QStringLiteral("VDevGiftSendTimes"));
}

// Who is told of accepted sends.
class GiftSendObservers : public QObject
{
public:
    using QObject::QObject;
    QList<VDevGiftCommands::SendObserver> observers;
    QList<VDevGiftCommands::RoomSendObserver> roomObservers;
};

GiftSendObservers& giftSendObserversOf(VDevServer& server)
{
    return serverState<GiftSendObservers>(server, QStringLiteral("VDevGiftSendObservers"));
}

bool giftIsFree(VDevServer& server, const GiftSendCall& call)
{
    return !call.package && call.giftId == VDevBagCommands::freeGiftId(server);
}

// The day's free sends and the send intervals; nothing is taken here.
VDevReply giftAllowanceRefusal(VDevServer& server, const VDevRequest& request, const GiftSendCall& call,
                               const QJsonObject& gift)
{
    if (call.package)
        return VDevReply();
    if (giftIsFree(server, call)) {
        if (VDevBagCommands::freeGiftLeft(server, request.userId) < giftSendTotals(server, call, gift).count)
            return refusalOf(VDevGiftCommands::kFreeGiftUsedUp, QStringLiteral("今日免费礼物已送完"));
        return VDevReply();
    }
    const qint64 intervalMs = qint64(gift.value(QStringLiteral("sendInterval")).toDouble() * 1000);
    const QElapsedTimer last = giftSendTimesOf(server).lastSend.value({ request.userId, call.giftId });
    if (intervalMs > 0 && last.isValid() && last.elapsed() < intervalMs)
        return refusalOf(VDevGiftCommands::kTooSoon, QStringLiteral("送礼太快了，请稍后再送"));
    return VDevReply();
}

// A sent gift with an interval starts it.
void giftStartInterval(VDevServer& server, const VDevRequest& request, const GiftSendCall& call,
                       const QJsonObject& gift)
{
    if (!call.package && !giftIsFree(server, call) && gift.value(QStringLiteral("sendInterval")).toDouble() > 0)
        giftSendTimesOf(server).lastSend[{ request.userId, call.giftId }].start();
}

// Takes the price (or the package goods) of the whole send.
VDevReply giftCharge(VDevServer& server, const VDevRequest& request, const GiftSendCall& call, const QJsonObject& gift)
{
    const GiftSendTotals totals = giftSendTotals(server, call, gift);
    // A free send uses up the day's allowance.
    if (giftIsFree(server, call) && !VDevBagCommands::takeFreeGift(server, request.userId, int(totals.count)))
        return VDevWallet::notStored();
    if (call.package) {
        const int count = int(totals.count);
        VDevEconomy& economy = VDevEconomy::of(server);
        if (economy.takeGoods(request.userId, call.giftId, count))
            return VDevReply();
        if (economy.goodsNum(request.userId, call.giftId) >= count)
            return VDevWallet::notStored();
        // The daily free gift lies in the package as the day's allowance.
        if (call.giftId == VDevBagCommands::freeGiftId(server)
            && VDevBagCommands::takeFreeGift(server, request.userId, count))
            return VDevReply();
        return refusalOf(VDevGiftSendRules::kNotEnoughGoods, QStringLiteral("包裹礼物数量不足"));
    }
    const VDevWallet::Cause cause { request.command, call.receivers.join(QLatin1Char(',')) };
    switch (VDevWallet::apply(server, request.userId, 0, -double(totals.charged), cause)) {
    case VDevWallet::Outcome::Done:
        return VDevReply();
    case VDevWallet::Outcome::Short:
        return refusalOf(VDevGiftSendRules::kLowBalance, QStringLiteral("钻石不足"));
    case VDevWallet::Outcome::Failed:
        break;
    }
    return VDevWallet::notStored();
}

// The charge in one transaction: a failed step leaves the wallet and the package as they were.
VDevReply giftChargeStored(VDevServer& server, const VDevRequest& request, const GiftSendCall& call,
                           const QJsonObject& gift)
{
    VDevReply charged;
    const bool committed = VDevWallet::transaction(server, [&] {
        charged = giftCharge(server, request, call, gift);
        return charged.code == 1;
    });
    return committed || charged.code != 1 ? charged : VDevWallet::notStored();
}

VDevReply answerSend(VDevServer& server, const VDevRequest& request, const GiftSendCall& call)
{
    const QJsonObject gift = VDevGiftCommands::giftRow(server, call.giftId);
    VDevReply refusal = giftSendRefusal(server, request, call, gift);
    if (refusal.code == 1)
        refusal = giftAllowanceRefusal(server, request, call, gift);
    if (refusal.code == 1)
        refusal = giftChargeStored(server, request, call, gift);
    if (refusal.code != 1)
        return refusal;
    giftStartInterval(server, request, call, gift);
    const QString sentId = gift.value(QStringLiteral("id")).toString();
    const GiftSendTotals totals = giftSendTotals(server, call, gift);
    for (const VDevGiftCommands::SendObserver& observer : giftSendObserversOf(server).observers)
        observer(request.userId, sentId, int(totals.count));
    if (call.inRoom) {
        for (const VDevGiftCommands::RoomSendObserver& observer : giftSendObserversOf(server).roomObservers)
            observer(request.userId, sentId, call.receivers, call.roomId, call.giftNum * call.groupNum);
    }
    qInfo().noquote() << kGiftTag << "user" << request.userId << "sent gift" << sentId << "to" << call.receivers << "in"
                      << call.roomId;
    if (!call.inRoom)
        return VDevReply();
    const bool lucky = sentId == QLatin1String(VDevGiftCommands::kLuckyGift);
    const QJsonObject shown = giftShownRow(server, sentId, gift);
    const int total = int(totals.shown);
    QVariantMap fields = giftPushFields(server, request, call, shown.value(QStringLiteral("id")).toString(), total);
    if (lucky) {
        fields.insert(QStringLiteral("luckyGiftId"), sentId);
        fields.insert(QStringLiteral("spGiftType"), VDevGiftCommands::kLuckyKind);
    }
    const QString push = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");
    server.sendRoomPush(call.roomId, push, fields);
    VDevRoomMessages::noteGift(server, call.roomId, fields);
    if (total >= VDevGiftCommands::kServerWideDiamonds) {
        fields.insert(QStringLiteral("type"), 0);
        server.sendRoomPush(call.roomId, push, fields);
    }
    return VDevReply();
}

GiftSendCall giftRoomCall(const VDevRequest& request, const QStringList& receivers)
{
    GiftSendCall call;
    call.receivers = receivers;
    call.giftId = requestText(request, "giftId");
    // Package sends count in "num", chat sends have no group and some no room.
    call.giftNum = requestOptionalInt(request, "giftNum");
    // An absent group count is one group.
    const int groupNum = requestOptionalInt(request, "groupNum");
    call.groupNum = groupNum == 0 ? 1 : groupNum;
    call.roomId = requestOptionalText(request, "roomId");
    return call;
}

VDevReply answerSendGift(VDevServer& server, const VDevRequest& request)
{
    return answerSend(server, request, giftRoomCall(request, { requestText(request, "userId") }));
}

VDevReply answerSendGifts(VDevServer& server, const VDevRequest& request)
{
    GiftSendCall call = giftRoomCall(request, requestTexts(request, "userId"));
    call.wholeMic = true;
    return answerSend(server, request, call);
}

GiftSendCall giftPackageCall(const VDevRequest& request, const QStringList& receivers, bool wholeMic)
{
    GiftSendCall call = giftRoomCall(request, receivers);
    call.giftNum = requestInt(request, "num");
    call.package = true;
    call.wholeMic = wholeMic;
    return call;
}

VDevReply answerSendPackageGift(VDevServer& server, const VDevRequest& request)
{
    return answerSend(server, request, giftPackageCall(request, { requestText(request, "userId") }, false));
}

VDevReply answerSendPackageGifts(VDevServer& server, const VDevRequest& request)
{
    return answerSend(server, request, giftPackageCall(request, requestTexts(request, "userIds"), true));
}

// Chat gifts: to a known user, no room push.
VDevReply answerSendGiftByChat(VDevServer& server, const VDevRequest& request)
{
    GiftSendCall call = giftRoomCall(request, { requestText(request, "receiverId") });
    call.inRoom = false;
    return answerSend(server, request, call);
}

} // namespace

VDevReply VDevGiftCommands::offerRefusal(VDevServer& server, const QJsonObject& gift)
{
    const qint64 now = server.serverTimeMs() / 1000;
    const qint64 start = qint64(gift.value(QStringLiteral("startTime")).toDouble());
    const qint64 end = qint64(gift.value(QStringLiteral("endTime")).toDouble());
    if (gift.value(QStringLiteral("displayState")).toInt() == 1 || (start > 0 && now < start))
        return refusalOf(kUnknownGift, QStringLiteral("礼物已下架"));
    if (end > 0 && now > end)
        return refusalOf(kUnknownGift, QStringLiteral("礼物已过期"));
    return VDevReply();
}

QJsonObject VDevGiftCommands::giftRow(VDevServer& server, const QString& giftId)
{
    return server.dataTables().row(QStringLiteral("GiftList.json"), giftId);
}

qint64 VDevGiftCommands::giftWorth(VDevServer& server, const QString& giftId)
{
    return giftPriceOf(giftShownRow(server, giftId, giftRow(server, giftId)));
}

void VDevGiftCommands::clearSendTimes(VDevServer& server)
{
    server.serverThread().run([&] { giftSendTimesOf(server).lastSend.clear(); });
}

void VDevGiftCommands::observeSends(VDevServer& server, SendObserver observer)
{
    giftSendObserversOf(server).observers.append(std::move(observer));
}

void VDevGiftCommands::observeRoomSends(VDevServer& server, RoomSendObserver observer)
{
    giftSendObserversOf(server).roomObservers.append(std::move(observer));
}

VDevModuleRows VDevGiftCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("BagCmd.sendGiftNew"), &answerSendGift },
               { QStringLiteral("BagCmd.sendGifts"), &answerSendGifts },
               { QStringLiteral("BagCmd.sendPackageGift"), &answerSendPackageGift },
               { QStringLiteral("BagCmd.sendPackageGifts"), &answerSendPackageGifts },
               { QStringLiteral("BagCmd.sendGiftByChat"), &answerSendGiftByChat },
               { QStringLiteral("BagCmd.sendGiftByRoomChat"), &answerSendGiftByChat } });
    return rows;
}
