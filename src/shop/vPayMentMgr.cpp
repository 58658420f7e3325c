/*
 * Fetches the gear sets of the two recharge types, turns the replies into plain structs and keeps
 * the latest set of each type. requestRechargeData empties the store and starts both fetches;
 * storeRechargeReply fills it again type by type and announces each set. Failures on the way are
 * logged by payMentRethrow and passed on, so the caller's promise is rejected too.
 */
#include "vPayMentMgr.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "RechargeCmd.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"

#include <QDebug>

namespace {

constexpr int kPayMentPcOs = 1;
const QString kPayMentAppId = QStringLiteral("PC004");

// A field the item lacks keeps the struct's default: without a price the gear costs 0, and without
// an id storeRechargeReply drops it.
QSharedPointer<stRechargeGear> payMentGearOf(const VProtoBufMessage& item)
{
    auto gear = QSharedPointer<stRechargeGear>::create();
    if (item.hasField(QStringLiteral("id")))
        gear->id = item.stringValue(QStringLiteral("id"));
    if (item.hasField(QStringLiteral("productId")))
        gear->productId = item.stringValue(QStringLiteral("productId"));
    if (item.hasField(QStringLiteral("blackBean")))
        gear->blackBean = item.doubleValue(QStringLiteral("blackBean"));
    if (item.hasField(QStringLiteral("addBlackBean")))
        gear->addBlackBean = item.doubleValue(QStringLiteral("addBlackBean"));
    if (item.hasField(QStringLiteral("price")))
        gear->price = int(item.intValue(QStringLiteral("price")));
    if (item.hasField(QStringLiteral("showTips")))
        gear->showTips = item.stringValue(QStringLiteral("showTips"));
    return gear;
}

// The failure being handled, logged for the type and passed on; anything
// but an error or a text becomes a text of ours.
void payMentRethrow(int type)
{
    try {
        // Works only while an exception is being handled, as it is inside a promise's fail
        // handler; called elsewhere, the bare throw would end the program.
        throw;
    } catch (const KxPromiseError& error) {
        qInfo().noquote()
            << QStringLiteral("获取指定充值列表失败===>%1 %2 %3").arg(type).arg(error.code()).arg(error.message());
        throw;
    } catch (const QString& text) {
        qInfo().noquote() << QStringLiteral("获取指定充值列表失败===>%1 %2").arg(type).arg(text);
        throw;
    } catch (...) {
        qInfo().noquote() << QStringLiteral("获取指定充值列表失败===>%1 unknown error").arg(type);
        throw QStringLiteral("获取指定充值列表失败: 未知错误");
    }
}

} // namespace

vPayMentMgr* vPayMentMgr::getInstance()
{
    return VInstanceOwner::instance<vPayMentMgr>();
}

vPayMentMgr::vPayMentMgr() = default;

vPayMentMgr::~vPayMentMgr() = default;

QSharedPointer<stRechargeData> vPayMentMgr::getRechargeList(int type) const
{
    if (type != kBeanType && type != kDiamondType)
        return {};
    return m_rechargeData.value(type);
}

QtPromise::QPromise<void> vPayMentMgr::requestRechargeData()
{
    m_rechargeData.clear();
    const QVector<QtPromise::QPromise<void>> requests { requestRechargeType(kBeanType),
                                                        requestRechargeType(kDiamondType) };
    // In flight until every reply of every call is in, also when one failed early.
    QVector<QtPromise::QPromise<void>> settled;
    // QtPromise::all rejects at the first failure; swallowing the failure in each derived promise
    // makes it wait for both.
    for (const auto& request : requests)
        settled << request.fail([] {});
    // A counter and not a flag, because calls may overlap: after two calls it is 2, and the end of
    // the first leaves 1, still pending.
    ++m_pending;
    QtPromise::all(settled).then(this, [this] { --m_pending; });
    emit sigPayMentUpdate();
    // The original promises go to the caller, who therefore still sees the failures swallowed
    // above.
    return QtPromise::all(requests);
}

QtPromise::QPromise<void> vPayMentMgr::requestRechargeType(int type)
{
    return RechargeCmd_getRechargeData(kPayMentPcOs, type, false, kPayMentAppId)
        .then(this, [this, type](const KxServerResponse& reply) { storeRechargeReply(type, reply); })
        .fail([type] { payMentRethrow(type); });
}

void vPayMentMgr::storeRechargeReply(int type, const KxServerResponse& reply)
{
    vCheckCode(reply);
    if (!reply.pbMsg)
        throw QStringLiteral("ProtoMessage为空，status = %1!").arg(reply.code);
    auto data = QSharedPointer<stRechargeData>::create();
    if (reply.pbMsg->hasField(QStringLiteral("vb_exchange_diamond")))
        data->exchangeDiamond = reply.pbMsg->doubleValue(QStringLiteral("vb_exchange_diamond"));
    const QList<VProtoMsgPtr> items = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    // A reply without items stores nothing and sends no signal; a set stored before stays.
    if (items.isEmpty())
        return;
    for (const VProtoMsgPtr& item : items) {
        if (!item)
            continue;
        const QSharedPointer<stRechargeGear> gear = payMentGearOf(*item);
        if (gear->id.isEmpty())
            continue;
        data->gearList.append(gear);
        data->gearMap.insert(gear->id, gear);
    }
    // Stored as a new object, so whoever still holds the former set keeps it whole.
    m_rechargeData.insert(type, data);
    emit sigRechargeListUpdated(type);
}
