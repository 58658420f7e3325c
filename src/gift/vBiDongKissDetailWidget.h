#pragma once

#include "vLuckyBagBase.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class vBiDongKissDetailWidget;
}

// The user's cupid gift as the server names it (type 2 of the cupid list).
struct stCupidGiftInfo
{
    QString giftId;
    qint64 validTime = 0;
    int status = 0; // -1: locked
    QString giftName;
    QString icon;
    QString desc;
};

// The gift panel's tip of the user's cupid gift: it serves that one gift,
// tells the panel its lock status and opens the gift's page.
class vBiDongKissDetailWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    explicit vBiDongKissDetailWidget(QWidget* parent = nullptr);
    ~vBiDongKissDetailWidget() override;

    bool containsGift(const QString& giftId) override;
    void showForGift(const QString& giftId) override;
    void requestData() override;
    void reloadData() override;
    QStringList giftIdList() override;

    int getLockStatus() const { return cupidInfo.status; }
    const stCupidGiftInfo& cupidGiftInfo() const { return cupidInfo; }
    bool isFormReady() const { return uiReady; }

signals:
    void sigUpdateLockStatus();

private slots:
    void sltHelpBtnClicked();

private:
    void setUpForm();
    void refreshLogo();

    std::unique_ptr<Ui::vBiDongKissDetailWidget> ui;
    stCupidGiftInfo cupidInfo;
    bool uiReady = false;
};
