#pragma once

#include "vLuckyBagBase.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class vHonorComboWidget;
}

// The honor-combo progress bar: the gift's icon, the reward line and the
// progress the server reports for the gift, under a lock overlay while the
// feature is locked. Each gift push of the shown gift refreshes it at once
// and once more 5 s later.
class vHonorComboWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    static constexpr int kPushRefreshDelayMs = 5000;

    explicit vHonorComboWidget(QWidget* parent = nullptr);
    ~vHonorComboWidget() override;

    bool containsGift(const QString& giftId) override;
    void showForGift(const QString& giftId) override;
    void requestData() override;

    void loadGiftList();
    void loadProgress(QString giftId);
    void updateProgress(int status, double percentage);
    // Tests shorten the delay of the second request after a push.
    void setPushRefreshDelay(int ms);

private slots:
    void on_pushButton_detail_clicked();

private:
    void sltGiftPushed(const QString& giftId);

    std::unique_ptr<Ui::vHonorComboWidget> ui;
    QString giftId;
    QStringList comboGiftIds;
    int m_pushRefreshDelayMs = kPushRefreshDelayMs;
};
