#pragma once

#include "stTrumpInfo.h"
#include "vLuckyBagBase.h"

#include <memory>

namespace Ui {
class vTrumpGiftBarWidget;
}

// The bar of a trump gift: the anchor and the spender who name it, their
// rank and score, and a help bubble linking to the activity page. The form
// is built on the first show.
class vTrumpGiftBarWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    explicit vTrumpGiftBarWidget(QWidget* parent = nullptr);
    ~vTrumpGiftBarWidget() override;

    bool containsGift(const QString& giftId) override;
    void showForGift(const QString& giftId) override;
    void requestData() override;

    // A nickname as the name label shows it: whole below 68 px, else cut to
    // 67 px. Needs the form (after the first show).
    QString elidedNickName(const QString& nickName) const;

private slots:
    void sltHelpBtnClicked();
    void sltCloseHelpBtnClicked();
    void sltLinkActivated(QString link);

private:
    void buildForm();
    void requestTrumpInfo(const QString& giftId);
    void updateBar(const stTrumpInfo& info);

    std::unique_ptr<Ui::vTrumpGiftBarWidget> ui;
    bool m_formBuilt = false;
};
