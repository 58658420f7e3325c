#pragma once

#include "LoveCardPaySuc.h"
#include "VChatPopupWindow.h"

#include <QString>
#include <QWidget>

class QLabel;
class QSpinBox;
class QTextBrowser;

// The purchase window of one horn prop of the prop shop: picture, name,
// price, today's limit, usage notes, a count and "购买". It reads the prop's
// entry of the live manager's shop list whenever that list changes.
class MallGiftPurchase : public VChatDragWindow<QWidget>
{
    Q_OBJECT
public:
    explicit MallGiftPurchase(const QString& giftId, QWidget* parent = nullptr);

    // "%1元/%2钻石" for a price in diamonds (100 diamonds a yuan).
    static QString priceText(qint64 diamonds);

    QString giftId() const { return m_giftId; }
    LoveCardPaySuc* paySuccess() { return &m_paySuc; }

public slots:
    void sltBuyBroadcast();
    // Fills the window from the shop list.
    void sltMallListInfoUpdate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();

    QString m_giftId;
    LoveCardPaySuc m_paySuc;
    QLabel* m_image = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_price = nullptr;
    QLabel* m_limit = nullptr;
    QSpinBox* m_count = nullptr;
    QTextBrowser* m_introduction = nullptr;
};
