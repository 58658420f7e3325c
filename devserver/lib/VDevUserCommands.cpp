#include "VDevUserCommands.h"

#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantList>

namespace {
constexpr int kWeekStarGifts = 2;

QVariantMap userOptEntry(const VDevAccounts& accounts, const VDevAccounts::User& user, qint64 type)
{
    QVariantMap entry{
        {QStringLiteral("userId"), user.userId},
        {QStringLiteral("nickName"), user.nickname},
        {QStringLiteral("sex"), 1},
        {QStringLiteral("level"), 1},
        {QStringLiteral("funLevel"), 1},
        {QStringLiteral("liveLevel"), user.isSignAnchor ? 5 : 1},
        {QStringLiteral("vipLv"), 0},
        {QStringLiteral("charmLevel"), 1},
        {QStringLiteral("nobleId"), 0},
        {QStringLiteral("online"), accounts.isOnline(user.userId)},
    };
    if (type & VDevUserCommands::kEverChargeType) {
        entry.insert(QStringLiteral("bEverCharge"), false);
        entry.insert(QStringLiteral("bEverCharge98"), false);
    }
    return entry;
}

VDevReply userOptList(VDevServer& server, const VDevRequest& request)
{
    const QStringList ids = request.message ? request.message->getRepeatedString(QStringLiteral("userIds")) : QStringList();
    const qint64 type = request.message ? request.message->intValue(QStringLiteral("type")) : 0;
    QVariantList list;
    for (const QString& id : ids) {
        // Unknown ids are left out, as for users the platform does not have.
        const VDevAccounts::User* user = server.accounts().findAccount(id);
        if (user && user->userId == id)
            list.append(userOptEntry(server.accounts(), *user, type));
    }
    return replyOf(request, {{QStringLiteral("list"), list}});
}

VDevReply nobleInfo(const VDevRequest& request)
{
    return replyOf(request, {{QStringLiteral("nobleId"), 0},
                             {QStringLiteral("overTime"), 0},
                             {QStringLiteral("auto"), false},
                             {QStringLiteral("godNobleStatus"), 0}});
}

VDevReply muteMsg(const VDevRequest& request)
{
    return replyOf(request, {{QStringLiteral("muteMsg"), QStringLiteral("你已被禁言，暂时不能发言")},
                             {QStringLiteral("publicMuteMsg"), QStringLiteral("房间已开启全员禁言")}});
}

VDevReply customerServiceVip(const VDevRequest& request)
{
    return replyOf(request, {{QStringLiteral("data"), false}});
}

QVariantMap rechargeGear(const QString& id, int price, int bonus)
{
    const int beans = price * 10;
    return {{QStringLiteral("id"), id},
            {QStringLiteral("productId"), QStringLiteral("cv_beans_%1").arg(price)},
            {QStringLiteral("blackBean"), double(beans)},
            {QStringLiteral("addBlackBean"), double(bonus)},
            {QStringLiteral("price"), price},
            {QStringLiteral("showTips"), bonus > 0 ? QStringLiteral("加送%1晶豆").arg(bonus) : QString()}};
}

VDevReply rechargeData(const VDevRequest& request)
{
    const QVariantList gears = {rechargeGear(QStringLiteral("1"), 6, 0), rechargeGear(QStringLiteral("2"), 30, 10),
                                rechargeGear(QStringLiteral("3"), 98, 50)};
    return replyOf(request, {{QStringLiteral("vb_exchange_diamond"), 1.0}, {QStringLiteral("list"), gears}});
}

// The first gifts of the served gift table; the first one carries the title.
VDevReply weekStarGifts(VDevServer& server, const VDevRequest& request)
{
    const QJsonArray rows = QJsonDocument::fromJson(server.dataTables().body(QStringLiteral("GiftList.json")))
                                .object()
                                .value(QStringLiteral("rows"))
                                .toArray();
    QVariantList gifts;
    for (int i = 0; i < rows.size() && gifts.size() < kWeekStarGifts; ++i) {
        const QString giftId = rows.at(i).toObject().value(QStringLiteral("id")).toString();
        if (!giftId.isEmpty())
            gifts.append(QVariantMap{{QStringLiteral("giftId"), giftId}, {QStringLiteral("isTitle"), gifts.isEmpty()}});
    }
    return replyOf(request, {{QStringLiteral("weekStarGifts"), gifts}});
}
} // namespace

void VDevUserCommands::install(VDevServer& server)
{
    VDevServer* target = &server;
    server.setHandler(QStringLiteral("MyCmd.getUserOptList"),
                      [target](const VDevRequest& request) { return userOptList(*target, request); });
    server.setHandler(QStringLiteral("NobleCmd.getNobleInfo"), nobleInfo);
    server.setHandler(QStringLiteral("UserDetailCmd.getMuteMsg"), muteMsg);
    server.setHandler(QStringLiteral("MyCmd.getIsCustomerServiceVip"), customerServiceVip);
    server.setHandler(QStringLiteral("RechargeCmd.getRechargeData"), rechargeData);
    server.setHandler(QStringLiteral("BagCmd.getWeekStarGiftList"),
                      [target](const VDevRequest& request) { return weekStarGifts(*target, request); });
}
