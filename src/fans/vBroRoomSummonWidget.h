#pragma once

#include "BroSummonInfo.h"

#include <QWidget>

// The brothers-group summon notice.
class vBroRoomSummonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vBroRoomSummonWidget(QWidget* parent = nullptr);
    ~vBroRoomSummonWidget() override;

    void showSummon(const BroSummonInfo& info);
    BroSummonInfo summon() const { return m_info; }

private:
    BroSummonInfo m_info;
};
