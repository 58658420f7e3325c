#include "VEverCharge.h"

#include "KxPromiseError.h"
#include "MyCmd.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"

#include <QPointer>

namespace {
constexpr qint64 kEverChargeOptType = 268435456;
} // namespace

VEverCharge* VEverCharge::getInstance()
{
    return VInstanceOwner::instance<VEverCharge>();
}

QtPromise::QPromise<void> VEverCharge::requestEverChargeInfo()
{
    QPointer<VEverCharge> self(this);
    const auto settle = [self] {
        if (!self)
            return;
        self->m_everCharge.updateShownLevel();
        emit self->sigEverChargeChange();
    };
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    if (userId.isEmpty()) {
        settle();
        return vRefused(QStringLiteral("用户ID为空!"));
    }
    auto request = MyCmd_getUserOptList({ userId }, kEverChargeOptType);
    return vSettleReplyOrText(request, QStringLiteral("MyCmd_getUserOptList"),
                              [self](const KxServerResponse& reply) {
                                  if (!reply.pbMsg)
                                      throw QStringLiteral("ProtoMessage为空，status = %1!").arg(reply.code);
                                  if (self)
                                      self->takeEverChargeReply(reply);
                              })
        .finally(settle);
}

// The last element that carries a flag sets it.
void VEverCharge::takeEverChargeReply(const KxServerResponse& reply)
{
    for (const QSharedPointer<VProtoBufMessage>& entry :
         reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
        if (entry->hasField(QStringLiteral("bEverCharge")))
            m_everCharge.level1Reached = entry->boolValue(QStringLiteral("bEverCharge"));
        if (entry->hasField(QStringLiteral("bEverCharge98")))
            m_everCharge.level2Reached = entry->boolValue(QStringLiteral("bEverCharge98"));
    }
}

void VEverCharge::updateEverCharge(int level)
{
    if (level == 1)
        m_everCharge.level1Reached = true;
    else if (level == 2)
        m_everCharge.level2Reached = true;
    m_everCharge.updateShownLevel();
    emit sigEverChargeChange();
}
