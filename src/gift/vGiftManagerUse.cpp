// Use of package goods and cards, room props, horns and the cloak prompt.
#include "vGiftManager.h"

#include "ActivityCmd.h"
#include "VGlobalConfig.h"
#include "VReplySettle.h"

#include <QDebug>
#include <QPointer>

namespace {

QtPromise::QPromise<void> useNotBuilt(const char* name)
{
    qInfo() << name << "not built yet";
    return QtPromise::QPromise<void>::reject(QStringLiteral("not built yet"));
}

} // namespace

QtPromise::QPromise<void> vGiftManager::openBox() { return useNotBuilt("vGiftManager::openBox"); }
QtPromise::QPromise<void> vGiftManager::useExpCard(QString) { return useNotBuilt("vGiftManager::useExpCard"); }
QtPromise::QPromise<void> vGiftManager::useNobleVipCard(QString) { return useNotBuilt("vGiftManager::useNobleVipCard"); }
QtPromise::QPromise<void> vGiftManager::useCuteNumberCard() { return useNotBuilt("vGiftManager::useCuteNumberCard"); }
void vGiftManager::checkNobleTrialCard(const QString&) { useNotBuilt("vGiftManager::checkNobleTrialCard").fail([] {}); }
void vGiftManager::useNobleTrialCard(const QString&, const QString&) { useNotBuilt("vGiftManager::useNobleTrialCard").fail([] {}); }
void vGiftManager::useLuckyBagHelper() { useNotBuilt("vGiftManager::useLuckyBagHelper").fail([] {}); }
QtPromise::QPromise<void> vGiftManager::usePkProp(QString, QString) { return useNotBuilt("vGiftManager::usePkProp"); }
QtPromise::QPromise<void> vGiftManager::useVideoPkProp(QString) { return useNotBuilt("vGiftManager::useVideoPkProp"); }
QtPromise::QPromise<void> vGiftManager::usePrankCard() { return useNotBuilt("vGiftManager::usePrankCard"); }
QtPromise::QPromise<void> vGiftManager::useHeatCard(QString) { return useNotBuilt("vGiftManager::useHeatCard"); }
bool vGiftManager::confirmWarriorCloakOff(QWidget*) { return true; }

QtPromise::QPromise<void> vGiftManager::getHornDefaultContent(QString giftId)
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
