#include "vPayMentMgr.h"

#include "RechargeCmd.h"
#include "VInstanceOwner.h"
#include "VReplySettle.h"

#include <QPointer>

namespace {

constexpr int kPcOs = 1;

} // namespace

vPayMentMgr* vPayMentMgr::getInstance()
{
    return VInstanceOwner::instance<vPayMentMgr>();
}

vPayMentMgr::vPayMentMgr() : m_types{1} {}

vPayMentMgr::~vPayMentMgr() = default;

void vPayMentMgr::setRechargeTypes(const QVector<int>& types)
{
    m_types = types;
}

VProtoMsgPtr vPayMentMgr::rechargeData(int type) const
{
    return m_data.value(type);
}

QtPromise::QPromise<void> vPayMentMgr::requestRechargeData()
{
    QVector<QtPromise::QPromise<void>> requests;
    QPointer<vPayMentMgr> self(this);
    for (int type : qAsConst(m_types)) {
        auto request = RechargeCmd_getRechargeData(kPcOs, type, false, QString());
        requests << vSettleReply(request, QStringLiteral("getRechargeData"), [self, type](const KxServerResponse& reply) {
            if (!self)
                return;
            self->m_data.insert(type, reply.pbMsg);
        });
    }
    return QtPromise::all(requests).then(this, [this] { emit sigRechargeDataUpdated(); });
}
