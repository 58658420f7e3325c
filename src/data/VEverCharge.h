#pragma once

#include "EverChargeInfo.h"
#include "KxServerResponse.h"

#include <QObject>
#include <QtPromise>

class VInstanceOwner;

// The user's recharge-level progress, which the gift panels and the
// first-recharge banners show. One object from first use to exit.
class VEverCharge : public QObject
{
    Q_OBJECT

public:
    static VEverCharge* getInstance();

    // "MyCmd.getUserOptList" (type 268435456) for the current user's
    // "bEverCharge" and "bEverCharge98" flags; whatever the outcome the shown
    // level follows the flags and sigEverChargeChange is emitted.
    QtPromise::QPromise<void> requestEverChargeInfo();
    // The recharge level of a first-recharge push (1 or 2; others change
    // nothing); sigEverChargeChange is emitted in every case.
    void updateEverCharge(int level);
    const EverChargeInfo& everChargeInfo() const { return m_everCharge; }
    // The recharge level to show: 1, 2, or 0 once both are reached.
    int everChargeLevel() const { return m_everCharge.shownLevel; }

signals:
    void sigEverChargeChange();

private:
    friend class VInstanceOwner;
    VEverCharge() = default;
    void takeEverChargeReply(const KxServerResponse& reply);

    EverChargeInfo m_everCharge;
};
