#pragma once

#include "vLuckyBagBase.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

namespace Ui {
class vHonorComboWidget;
}

// The honor-combo progress bar: the gift's icon, the reward line and the
// progress the server reports for the gift, under a lock overlay while the
// feature is locked. Gift pushes of the shown gift refresh it while visible.
class vHonorComboWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    // At most one push-driven request at once per interval, then one late one.
    static constexpr int kPushRequestGapMs = 1000;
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

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void on_pushButton_detail_clicked();

private:
    void sltGiftPushed(const QString& giftId);
    void sltLateRefresh();

    std::unique_ptr<Ui::vHonorComboWidget> ui;
    QString giftId;
    QStringList comboGiftIds;
    QElapsedTimer m_lastPushRequest;
    QTimer* m_lateRefresh = nullptr;
};
