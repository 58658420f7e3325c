#pragma once

#include "vLuckyBagBase.h"

#include <QString>

#include <memory>

namespace Ui {
class vCombinationLuckyBagWidget;
}

// The gift panel's tip of the combination lucky bag: what sending it singly
// and as a group brings, with a rules bubble whose link opens the gift's page.
class vCombinationLuckyBagWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    explicit vCombinationLuckyBagWidget(QWidget* parent = nullptr);
    ~vCombinationLuckyBagWidget() override;

    static constexpr const char* kGiftId = "A184G014";

    bool containsGift(const QString& giftId) override;
    void showForGift(const QString& giftId) override;
    void requestData() override;

    bool isFormReady() const { return uiReady; }

private slots:
    void sltHelpBtnClicked();
    void sltCloseHelpBtnClicked();
    void sltLinkActivated(QString link);

private:
    void setUpForm();

    std::unique_ptr<Ui::vCombinationLuckyBagWidget> ui;
    QString imageUrl;
    QString giftId;
    bool uiReady = false;
};
