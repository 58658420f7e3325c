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

namespace {

// Every timed gift of the cupid activity has this goods type.
constexpr qint32 kPackageTimedGiftType = 1001;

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

// Appends the goods of a "BagCmd.listProp" reply in reply order; a reply without message throws.
void packageFillGoods(const KxServerResponse& reply, QVector<VBagGoodsInfo>& goods)
{
    if (!reply.pbMsg)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("goods")))
        if (entry)
            goods.append(packageGoodsOf(*entry));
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
    if (!reply.pbMsg)
        return;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("info")))
        if (entry && entry->intValue(QStringLiteral("type")) == 1)
            goods.prepend(packageTimedGiftOf(*entry));
}

} // namespace

// Each reload empties and fills the one list. Its timed gifts go in front only
// while the list still holds its own goods, so that two overlapping reloads do
// not put them there twice.
void vGiftManager::updateBagGoodsInfo(const QString& giftId)
{
    BagCmd_listProp()
        .then(this,
              [this](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  m_bagGoods.clear();
                  const quint64 fill = ++m_bagGeneration;
                  packageFillGoods(reply, m_bagGoods);
                  const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
                  return ActivityCmd_getCupidByUserId(userId).then(this, [this, fill](const KxServerResponse& cupid) {
                      vCheckCode(cupid);
                      if (fill == m_bagGeneration)
                          packageAddTimedGifts(cupid, m_bagGoods);
                  });
              })
        .then(this, [this, giftId] { emit sigBagGoodsInfoUpdate(giftId); })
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
