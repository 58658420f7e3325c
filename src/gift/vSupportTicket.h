#pragma once

#include "vLuckyBagBase.h"
#include "VProtoBufMessage.h"

#include <QString>

#include <memory>

class QTimer;
class vGiftPanel;

namespace Ui {
class vSupportTicket;
}

// The support-ticket panel of the annual gifts: the chosen receiver's avatar,
// level badges, support-ticket and glow bars and the blessing buff with its
// countdown. Replies and room pushes are read alike, whatever they concern.
class vSupportTicket : public vLuckyBagBase
{
    Q_OBJECT
public:
    explicit vSupportTicket(QWidget* parent = nullptr);
    ~vSupportTicket() override;

    bool containsGift(const QString& giftId) override;
    void showForGift(const QString& giftId) override;

    void requestGetWishAngelInfo(QString giftId, QString anchorId);
    void updateProgress(int ticketCurrent, int ticketComplete, int annualCurrent, int annualComplete, bool zero);
    void updateLevel(int currentLevel, int nextLevel);
    void updateBuffState(int status);
    void updateAvatar(QString userId);
    // The value in ten thousands: 20000 -> "2w", 12345 -> "1.2w".
    static QString formatGlowValue(int value);

private slots:
    void sltRecvUserChanged(QString userId);
    void sltSendGiftDetail(QString senderId, QString recvId, QString giftId);
    void sltWishAngelInfoBroadcast(VProtoMsgPtr pbMsg);
    void on_pushButton_tip_clicked();

private:
    // The countdown tick (no slot, so that the form's by-name connection skips it).
    void on_timeout();
    vGiftPanel* giftPanel() const;

    std::unique_ptr<Ui::vSupportTicket> ui;
    QString giftId;
    QString helpUrl;
    int countdown = 0;
    QTimer* timer = nullptr;
};
