#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class vDailyComsumptionLimitWidget;
}

// The daily consumption-limit notice: a frameless card that deletes itself
// on close. "今日不再提醒" asks the server to stop the notice for the day.
class vDailyComsumptionLimitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vDailyComsumptionLimitWidget(QWidget* parent = nullptr);
    ~vDailyComsumptionLimitWidget() override;

    // Closes every card shown: they go with the room they were shown over.
    static void closeShown();

private slots:
    void sltSetRemindBtnClicked();
    void sltConfirmBtnClicked();
    void sltNoRemindBtnClicked();

private:
    std::unique_ptr<Ui::vDailyComsumptionLimitWidget> ui;
};
