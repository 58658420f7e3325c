/*
 * Fetches the gifts of a lucky bag and turns them into model rows. updateLuckyBag sends the
 * request, takeReply stores the answer in m_cache and emits sigLuckyBagUpdate, and the slot
 * connected in the constructor appends the rows. m_cache prevents another request once an answer
 * is stored, while m_listed prevents a bag's rows from being added twice.
 */
#include "vLuckyBagModel.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyCmd.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"

#include <QDebug>

vLuckyBagModel::vLuckyBagModel(QObject* parent)
    : QStandardItemModel(parent)
{
    connect(this, &vLuckyBagModel::sigLuckyBagUpdate, this, &vLuckyBagModel::sltLuckyBagUpdate);
}

void vLuckyBagModel::updateLuckyBag(const QString& luckyBagId)
{
    // A bag that came back without gifts is stored as well, so it is not requested again.
    if (m_cache.contains(luckyBagId))
        return;
    MyCmd_getLuckyBagInfo(luckyBagId)
        .then(this, [this, luckyBagId](const KxServerResponse& reply) { takeReply(luckyBagId, reply); })
        .fail(this,
              [](const KxPromiseError& error) { emit VLiveSession::getInstance()->sigPopupNotify(error.message()); })
        .fail(this, [] {
            emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("未知错误"));
            qInfo().noquote() << "vLuckyBagModel::updateLuckyBag"
                              << "未知错误";
        });
}

// A refusal fails with the server's own text; code 1 without a message
// leaves the bag not fetched.
void vLuckyBagModel::takeReply(const QString& id, const KxServerResponse& reply)
{
    if (reply.code != 1)
        throw KxPromiseError(reply.text, reply.code);
    if (!reply.pbMsg)
        return;
    GiftBoxInfo bag;
    bag.giftId = id;
    // Null entries are skipped and the others keep their order, which becomes the row order.
    for (const VProtoMsgPtr& gift : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("luckyBagGiftInfos")))
        if (gift)
            bag.giftBoxGiftInfos.append(
                { gift->stringValue(QStringLiteral("giftName")), gift->stringValue(QStringLiteral("giftId")) });
    // Stored before the signal goes out, because the slot reads the bag from m_cache; the other
    // way round it would find nothing and add no rows.
    m_cache.insert(id, bag);
    emit sigLuckyBagUpdate(id);
}

void vLuckyBagModel::sltLuckyBagUpdate(QString id)
{
    const auto bag = m_cache.constFind(id);
    if (bag == m_cache.constEnd() || m_listed.contains(id))
        return;
    m_listed.insert(id);
    for (const GiftBaseInfo& gift : bag->giftBoxGiftInfos)
        appendRow(makeGiftBaseItem(id, gift));
}
