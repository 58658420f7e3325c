// Gift boxes, week-star and trump titles, the level-locked list and gift lists by type.
#include "vGiftManager.h"

#include "BagCmd.h"
#include "MyCmd.h"
#include "VReplySettle.h"

#include <QDebug>
#include <QPointer>

QtPromise::QPromise<void> vGiftManager::updateWeekStarTag()
{
    QPointer<vGiftManager> self(this);
    return vSettleReply(BagCmd_getWeekStarGiftList(), QStringLiteral("vGiftManager::updateWeekStarTag"),
                        [self](const KxServerResponse& reply) {
                            if (self)
                                self->takeWeekStarReply(reply);
                        });
}

void vGiftManager::takeWeekStarReply(const KxServerResponse& reply)
{
    if (!reply.pbMsg)
        return;
    const QList<VProtoMsgPtr> gifts = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("weekStarGifts"));
    if (gifts.isEmpty())
        return;
    QHash<QString, bool> weekStar;
    for (const VProtoMsgPtr& gift : gifts)
        weekStar.insert(gift->stringValue(QStringLiteral("giftId")), gift->boolValue(QStringLiteral("isTitle"), true));
    if (weekStar == m_weekStar)
        return;
    m_weekStar.swap(weekStar);
    emit sigUpdateWeekStarTag();
}

void vGiftManager::takeGiftBoxReply(const KxServerResponse& reply)
{
    QVector<GiftBoxInfo> boxes;
    const QList<VProtoMsgPtr> infos =
        reply.pbMsg ? reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("giftBoxInfos")) : QList<VProtoMsgPtr>();
    for (const VProtoMsgPtr& info : infos) {
        GiftBoxInfo box;
        box.giftName = info->stringValue(QStringLiteral("giftName"));
        box.giftId = info->stringValue(QStringLiteral("giftId"));
        box.price = int(info->intValue(QStringLiteral("price")));
        for (const VProtoMsgPtr& gift : info->getMutableRepeatedPtrField(QStringLiteral("giftBoxGiftInfos")))
            box.giftBoxGiftInfos.append(
                {gift->stringValue(QStringLiteral("giftName")), gift->stringValue(QStringLiteral("giftId"))});
        boxes.append(box);
    }
    m_giftBoxes.swap(boxes);
}

bool vGiftManager::isWeekStarGift(const QString& giftId) const
{
    return !giftId.isEmpty() && m_weekStar.contains(giftId);
}

bool vGiftManager::isWeekStarTitle(const QString& giftId) const
{
    return isWeekStarGift(giftId) && m_weekStar.value(giftId);
}

bool vGiftManager::isTrumpGift(const QString& giftId) const
{
    return m_trump.contains(giftId);
}

bool vGiftManager::isTrumpTitle(const QString& giftId) const
{
    return m_trump.value(giftId);
}

bool vGiftManager::isGiftBoxInfoStale() const
{
    return !m_giftBoxLoaded.isValid() || m_giftBoxLoaded.elapsed() > m_giftBoxMaxAgeMs;
}

void vGiftManager::updateGiftBoxs()
{
    QPointer<vGiftManager> self(this);
    vSettleReply(MyCmd_getGiftBoxTabInfo(), QStringLiteral("vGiftManager::updateGiftBoxs"),
                 [self](const KxServerResponse& reply) {
                     if (!self)
                         return;
                     self->takeGiftBoxReply(reply);
                     self->m_giftBoxLoaded.start();
                 })
        .finally([self] {
            // A failed load still answers, so the waiting gift-box queue moves on.
            if (self)
                emit self->sigGiftBoxInfoUpdate();
        });
}

GiftBoxInfo vGiftManager::getGiftBoxInfo(const QString& giftId) const
{
    for (const GiftBoxInfo& box : m_giftBoxes)
        if (box.giftId == giftId)
            return box;
    return GiftBoxInfo();
}

void vGiftManager::updateTrumpTag()
{
    qInfo() << "vGiftManager::updateTrumpTag not built yet";
}

QtPromise::QPromise<void> vGiftManager::loadAuthorityGiftList()
{
    return QtPromise::resolve();
}

void vGiftManager::loadGiftListByType(int type)
{
    qInfo() << "vGiftManager::loadGiftListByType not built yet" << type;
}
