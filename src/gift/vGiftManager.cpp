#include "vGiftManager.h"

#include "ActivityCmd.h"
#include "BagCmd.h"
#include "MyCmd.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VReplySettle.h"
#include "sendGiftData.h"

#include <QDebug>
#include <QPointer>

vGiftManager* vGiftManager::getInstance()
{
    return VInstanceOwner::instance<vGiftManager>();
}

vGiftManager::vGiftManager()
{
    qRegisterMetaType<sendGiftData>("sendGiftData");
    qRegisterMetaType<CooldownGiftType>("CooldownGiftType");
    qRegisterMetaType<stCooldownGiftData>("stCooldownGiftData");
    qRegisterMetaType<VBagGoodsInfo>("VBagGoodsInfo");
    qRegisterMetaType<AuthorityGiftInfo>("AuthorityGiftInfo");
    qRegisterMetaType<GiftBaseInfo>("GiftBaseInfo");
    qRegisterMetaType<GiftBoxInfo>("GiftBoxInfo");
}

vGiftManager::~vGiftManager() = default;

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

// ---- horn props ----
QtPromise::QPromise<void> vGiftManager::getHornDefaultContent(const QString& giftId)
{
    QPointer<vGiftManager> self(this);
    const QString name = QStringLiteral("vGiftManager::getHornDefaultContent");
    return vSettleReply(ActivityCmd_getHornDefaultContent(giftId), name,
                        [self, giftId](const KxServerResponse& reply) {
                            const QStringList texts = reply.pbMsg
                                ? reply.pbMsg->getRepeatedString(QStringLiteral("datas"))
                                : QStringList();
                            if (self)
                                emit self->sigHornContentUpdate(giftId, texts);
                        });
}

QtPromise::QPromise<void> vGiftManager::useHornGift(const QString& giftId, const QString& content)
{
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (roomId.isEmpty()) {
        qInfo() << "vGiftManager::useHornGift no room" << giftId;
        return vRefused(QStringLiteral("不在房间内"));
    }
    return vSettleReply(ActivityCmd_useHornGift(content, roomId, giftId), QStringLiteral("vGiftManager::useHornGift"));
}
// ---- end of horn props ----
