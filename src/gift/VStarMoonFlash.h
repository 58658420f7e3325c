#pragma once

#include "stStarMoonFlashData.h"
#include "vGiftCodeEffect.h"

// The couple animation: the two users' badges and names, the description
// and the text of the push.
class VStarMoonFlash : public vGiftCodeEffect
{
    Q_OBJECT
public:
    explicit VStarMoonFlash(QWidget* parent = nullptr);

    void startAnimation(const FlashEffectItem& item) override;
    // The record of the entry being played.
    const stStarMoonFlashData& data() const { return m_data; }

protected:
    QStringList badgesOf(const QJsonObject& params) const override;
    QStringList linesOf(const QJsonObject& params) const override;

private:
    stStarMoonFlashData m_data;
};
