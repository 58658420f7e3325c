#pragma once

#include "vLuckyBagBase.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

struct KxServerResponse;
class QLabel;

namespace Ui {
class VStarMoonGiftBarWidget;
}

// The star-moon gift bar: the own and the receiver's avatars with the bond
// step the server names for a clicked gift, and a help button opening the
// activity page. Every request (a click or a receiver change while shown)
// is numbered; only the newest one's reply is applied.
class VStarMoonGiftBarWidget : public vLuckyBagBase
{
    Q_OBJECT
public:
    explicit VStarMoonGiftBarWidget(QWidget* parent = nullptr);
    ~VStarMoonGiftBarWidget() override;

    bool containsGift(const QString& giftId) override;
    void showForGift(const QString& giftId) override;
    QStringList giftIdList() override;

    // The receiver chosen in the gift panel; asks again while shown.
    void setReceiverId(const QString& id);
    QString receiverId() const { return m_receiverId; }

    // The last applied reply.
    QString replyGiftId() const { return m_replyGiftId; }
    QString jumpUrl() const { return m_jumpUrl; }
    QString sendUserId() const { return m_sendUserId; }
    QString sendUserName() const { return m_sendUserName; }
    QString sendUserIcon() const { return m_sendUserIcon; }
    bool replyIsShow() const { return m_isShow; }

private:
    // How the reply's pictures are framed: after a click or after a receiver change.
    struct Look
    {
        QColor giftRim;
        QRect ownRect;
        int ownRadius;
        int ownRimWidth;
    };

    void sltDetailClicked();
    void requestBar(const Look& look);
    void applyReply(const KxServerResponse& reply, const Look& look);
    void applyVariant();
    void showReceiverAvatar();
    void showOwnAvatar(const Look& look);
    static void showDefaultAvatar(QLabel* label);

    std::unique_ptr<Ui::VStarMoonGiftBarWidget> ui;
    QString m_receiverId;
    QString m_currentGiftId;
    QString m_replyGiftId;
    QString m_jumpUrl;
    QString m_sendUserId;
    QString m_sendUserName;
    QString m_sendUserIcon;
    bool m_isShow = false;
    // The number of the newest request; older replies are dropped.
    quint64 m_requestSerial = 0;
};
