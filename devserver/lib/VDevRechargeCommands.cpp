/*
 * Answers the recharge command with a gear table computed on demand from two parallel lists,
 * prices and bonuses. A request passes the application check, then the type check, and only then
 * the mode a test stored for that type, so a fault never hides the refusal of wrong input. The
 * modes are kept per server and written on the server thread, where setMode() moves itself when
 * called from elsewhere.
 */
#include "VDevRechargeCommands.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

namespace {
const char* const kRechargeTag = "devserver recharge:";

// Yuan of the gears; the same prices for both types.
const QList<int> kRechargePrices { 6, 30, 98, 198, 498, 998 };
// The 晶豆 bonus of each price.
const QList<int> kRechargeBonus { 0, 1, 5, 12, 36, 88 };

// The modes tests set, by type.
class RechargeState : public QObject
{
public:
    explicit RechargeState(QObject* parent)
        : QObject(parent)
    {
    }

    // A type without an entry counts as Gears, so the hash can start empty.
    QHash<int, VDevRechargeCommands::Mode> modes;
};

RechargeState& rechargeStateOf(VDevServer& server)
{
    return serverState<RechargeState>(server, QStringLiteral("VDevRechargeState"));
}

// Optional fields are left out rather than sent blank: showTips when it is empty, both bean fields
// when blackBean is not positive. A bonus of 0 still goes along with its beans, as for the price
// 6.
QVariantMap rechargeGearFields(const VDevRechargeCommands::Gear& gear)
{
    QVariantMap fields { { QStringLiteral("id"), gear.id },
                         { QStringLiteral("productId"), gear.productId },
                         { QStringLiteral("price"), gear.price } };
    if (!gear.showTips.isEmpty())
        fields.insert(QStringLiteral("showTips"), gear.showTips);
    if (gear.blackBean > 0) {
        fields.insert(QStringLiteral("blackBean"), gear.blackBean);
        fields.insert(QStringLiteral("addBlackBean"), gear.addBlackBean);
    }
    return fields;
}

// The items a mode answers for the type's table.
QVariantList rechargeItems(int type, VDevRechargeCommands::Mode mode)
{
    const QList<VDevRechargeCommands::Gear> table = VDevRechargeCommands::gears(type);
    QVariantList items;
    switch (mode) {
    case VDevRechargeCommands::EmptyList:
        break;
    case VDevRechargeCommands::EmptyIds:
        // Loops over copies, since the id is cleared and the table is const.
        for (VDevRechargeCommands::Gear gear : table) {
            gear.id.clear();
            items << rechargeGearFields(gear);
        }
        break;
    case VDevRechargeCommands::DuplicateIds: {
        // For type 1 the ids become 101, empty, 101, while products and prices stay those of the
        // first three gears. The fixed indexes need a table of at least three rows.
        VDevRechargeCommands::Gear nameless = table.at(1);
        nameless.id.clear();
        VDevRechargeCommands::Gear twin = table.at(2);
        twin.id = table.at(0).id;
        items << rechargeGearFields(table.at(0)) << rechargeGearFields(nameless) << rechargeGearFields(twin);
        break;
    }
    case VDevRechargeCommands::SparseItems:
        for (const VDevRechargeCommands::Gear& gear : table)
            items << QVariantMap { { QStringLiteral("id"), gear.id } };
        break;
    // Only Gears arrives here from rechargeData(), which answers Refused and NoMessage before it
    // asks for items.
    default:
        for (const VDevRechargeCommands::Gear& gear : table)
            items << rechargeGearFields(gear);
        break;
    }
    return items;
}

VDevReply rechargeData(VDevServer& server, const VDevRequest& request)
{
    const int type = requestInt(request, "type");
    if (requestText(request, "appId") != QLatin1String(VDevRechargeCommands::kAppId))
        return refusalOf(VDevRechargeCommands::kUnknownApp, QStringLiteral("应用不存在"));
    if (VDevRechargeCommands::gears(type).isEmpty())
        return refusalOf(VDevRechargeCommands::kUnknownType, QStringLiteral("充值类型错误"));
    const VDevRechargeCommands::Mode mode = rechargeStateOf(server).modes.value(type, VDevRechargeCommands::Gears);
    if (mode != VDevRechargeCommands::Gears)
        qInfo().noquote() << kRechargeTag << "type" << type << "answered with a fault set by a test";
    if (mode == VDevRechargeCommands::Refused)
        return refusalOf(VDevRechargeCommands::kGearsRefused, QStringLiteral("充值档位暂不可用，请稍后再试"));
    if (mode == VDevRechargeCommands::NoMessage) {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    }
    return replyOf(request,
                   { { QStringLiteral("vb_exchange_diamond"), VDevRechargeCommands::kDiamondsPerUnit },
                     { QStringLiteral("list"), rechargeItems(type, mode) } });
}
} // namespace

QList<VDevRechargeCommands::Gear> VDevRechargeCommands::gears(int type)
{
    QList<Gear> table;
    // The empty table is also how rechargeData() recognises an unknown type.
    if (type != kBeanType && type != kDiamondType)
        return table;
    for (int i = 0; i < kRechargePrices.size(); ++i) {
        const int price = kRechargePrices.at(i);
        Gear gear;
        // The id joins type and place from 1: the fourth diamond gear is 2 * 100 + 3 + 1 = 204.
        gear.id = QString::number(type * 100 + i + 1);
        gear.price = price;
        if (type == kBeanType) {
            gear.productId = QStringLiteral("cv_bean_%1").arg(price);
            gear.blackBean = price;
            gear.addBlackBean = kRechargeBonus.at(i);
        } else {
            gear.productId = QStringLiteral("cv_diamond_%1").arg(price);
            // The rate is a double, so the product is cast to print as a whole number: 998 gives
            // "99800".
            gear.showTips = QString::number(qint64(price * kDiamondsPerUnit));
        }
        table << gear;
    }
    return table;
}

void VDevRechargeCommands::setMode(VDevServer& server, int type, Mode mode)
{
    // The lambda borrows the arguments by reference, which works because run() returns after it is
    // done.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setMode(server, type, mode); });
    // Replaces the type's earlier mode; the other type keeps its own.
    rechargeStateOf(server).modes.insert(type, mode);
}

VDevModuleRows VDevRechargeCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handler outlives this call, so it holds a pointer to the server, which has to live as
    // long as the rows.
    VDevServer* target = &server;
    rows.command(QLatin1String(kCommand),
                 [target](const VDevRequest& request) { return rechargeData(*target, request); });
    return rows;
}
