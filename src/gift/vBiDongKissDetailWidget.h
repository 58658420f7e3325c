#pragma once

#include "vLuckyBagBase.h"

// The detail tip of the annual lock gift (a shell): its gifts and their lock state.
class vBiDongKissDetailWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;

    int getLockStatus() const { return m_lockStatus; }
    void setLockStatus(int status);

signals:
    void sigUpdateLockStatus();

private:
    int m_lockStatus = 0;
};
