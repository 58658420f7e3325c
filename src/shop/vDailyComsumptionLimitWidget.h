#pragma once

#include <QWidget>

// The daily consumption-limit notice.
class vDailyComsumptionLimitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vDailyComsumptionLimitWidget(QWidget* parent = nullptr);
    ~vDailyComsumptionLimitWidget() override;
};
