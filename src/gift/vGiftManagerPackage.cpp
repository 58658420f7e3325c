// The package goods and the free-gift allowance.
#include "vGiftManager.h"

#include "ActivityCmd.h"
#include "BagCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <QVector>

#include <memory>

namespace {

// Every timed gift of the cupid activity has this goods type.
constexpr qint32 kPackageTimedGiftType = 1001;

// One reload: the list it builds through both steps before it is swapped in.
struct PackageReload
{
    quint64 generation = 0;
    QString giftId;
    QVector<VBagGoodsInfo> goods;
};

VBagGoodsInfo packageGoodsOf(const VProtoBufMessage& entry)
{
    VBagGoodsInfo info;
    info.goodsId = entry.stringValue(QStringLiteral("goodsId"));
    info.num = qint32(entry.intValue(QStringLiteral("num")));
    // Milliseconds to seconds, truncated toward zero.
    info.remainTime = entry.intValue(QStringLiteral("remainTime")) / 1000;
    info.goodsType = qint32(entry.intValue(QStringLiteral("goodsType")));
    info.luckyBagScope = entry.stringValue(QStringLiteral("luckyBagScope"));
    if (entry.hasField(QStringLiteral("status")))
        info.status = qint32(entry.intValue(QStringLiteral("status")));
    info.key = info.goodsId + QString::number(info.status);
    return info;
}

// The goods of a "BagCmd.listProp" reply in reply order; a failure without goods to show throws.
QVector<VBagGoodsInfo> packageGoodsList(const KxServerResponse& reply)
{
    vCheckCode(reply);
    if (!reply.pbMsg)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
    QVector<VBagGoodsInfo> goods;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("goods")))
        if (entry)
            goods.append(packageGoodsOf(*entry));
    return goods;
}

VBagGoodsInfo packageTimedGiftOf(const VProtoBufMessage& entry)
{
    VBagGoodsInfo info;
    info.goodsId = entry.stringValue(QStringLiteral("giftId"));
    info.coolingTime = entry.intValue(QStringLiteral("coolingTime"));
    info.remainTime = entry.intValue(QStringLiteral("validTime")) / 1000;
    info.giftCanUse = qint32(entry.intValue(QStringLiteral("status")));
    info.goodsType = kPackageTimedGiftType;
    info.isTimedGift = true;
    return info;
}

// Puts the timed gifts (type 1) of a cupid reply in front of the goods, each
// before the ones read earlier.
void packageAddTimedGifts(const KxServerResponse& reply, QVector<VBagGoodsInfo>& goods)
{
    vCheckCode(reply);
    if (!reply.pbMsg)
        return;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("info")))
        if (entry && entry->intValue(QStringLiteral("type")) == 1)
            goods.prepend(packageTimedGiftOf(*entry));
}

} // namespace

// The list is built apart and swapped in at the end, so overlapping reloads
// never mix and a failed one keeps the list. A reload overtaken by a newer
// one leaves the list to it but still answers its own giftId.
void vGiftManager::updateBagGoodsInfo(const QString& giftId)
{
    auto reload = std::make_shared<PackageReload>();
    reload->generation = ++m_bagGeneration;
    reload->giftId = giftId;
    BagCmd_listProp()
        .then(this,
              [this, reload](const KxServerResponse& reply) {
                  reload->goods = packageGoodsList(reply);
                  if (reload->generation != m_bagGeneration)
                      return QtPromise::resolve();
                  const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
                  return ActivityCmd_getCupidByUserId(userId).then(
                      this, [reload](const KxServerResponse& cupid) { packageAddTimedGifts(cupid, reload->goods); });
              })
        .then(this,
              [this, reload] {
                  if (reload->generation == m_bagGeneration)
                      m_bagGoods.swap(reload->goods);
                  else
                      qInfo() << "vGiftManager::updateBagGoodsInfo replaced by a newer reload" << reload->giftId;
                  emit sigBagGoodsInfoUpdate(reload->giftId);
              })
        .fail(this, [] { qInfo().noquote() << "vGiftManager::updateBagGoodsInfo unknow error"; });
}

void vGiftManager::minusPackage(const QString& goodsId, int count)
{
    qInfo() << "vGiftManager::minusPackage" << goodsId << count;
    if (goodsId.isEmpty())
        return;
    for (VBagGoodsInfo& info : m_bagGoods) {
        if (info.goodsId != goodsId)
            continue;
        if (info.num >= count)
            info.num -= count;
        const VBagGoodsInfo changed = info;
        emit sigPackageItemUpdate(changed);
        if (changed.num < 1)
            emit sigBagGoodsInfoUpdate(QString());
        return;
    }
}

void vGiftManager::updateFreeGiftInfo()
{
    BagCmd_getFreeGiftData()
        .then(this,
              [this](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  if (!reply.pbMsg)
                      throw KxPromiseError(promiseErrorMessage(reply), 0);
                  stCooldownGiftData data;
                  data.giftId = reply.pbMsg->stringValue(QStringLiteral("freeGiftId"));
                  data.count = qint32(reply.pbMsg->intValue(QStringLiteral("freeGiftNum")));
                  data.endTime = reply.pbMsg->intValue(QStringLiteral("freeGiftOverTime"));
                  emit sigUpdateCooldownGiftInfo(data);
              })
        .fail(this, [] { qInfo().noquote() << "vGiftManager::updateFreeGiftInfo 未知错误"; });
}
