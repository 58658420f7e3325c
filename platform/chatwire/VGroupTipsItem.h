#pragma once

#include "VMsgItem.h"

// Group tips element (kind 5): a notice of the IM service about a group;
// such messages are not shown.
class VGroupTipsItem : public VMsgItem
{
    Q_OBJECT

public:
    explicit VGroupTipsItem(int tipsType = 0, QObject* parent = nullptr);

    int getTipsType() const;

    QJsonObject toJson() const override;

private:
    int m_tipsType = 0;
};
