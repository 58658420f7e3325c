#pragma once

#include "vLuckyBagBase.h"

// The star-moon gift bar (a shell): it follows the panel's receiver.
class VStarMoonGiftBarWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    using vLuckyBagBase::vLuckyBagBase;

    void setReceiverId(const QString& id);
    QString receiverId() const { return m_receiverId; }

private:
    QString m_receiverId;
};
