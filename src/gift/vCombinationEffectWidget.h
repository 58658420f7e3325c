#pragma once

#include "vGiftCodeEffect.h"

// The combination lucky-bag animation: one badge per element of the
// combination and the combination as a line.
class vCombinationEffectWidget : public vGiftCodeEffect
{
    Q_OBJECT
public:
    explicit vCombinationEffectWidget(QWidget* parent = nullptr);

protected:
    QStringList badgesOf(const QJsonObject& params) const override;
    QStringList linesOf(const QJsonObject& params) const override;
};
