#pragma once

#include "QRCodeTool.h"
#include "VMonLayer.h"
#include "vPaymentSuccess.h"
#include "vQRCode.h"

#include <QHash>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class LabelToast;
class QAbstractButton;
class QButtonGroup;
class QDialog;
class QNetworkReply;
class QNetworkRequest;
class QTemporaryDir;
class QUrl;
class VInstanceOwner;
struct KxServerResponse;
struct stRechargeGear;

namespace Ui {
class vPayment;
}

// The recharge window: the diamond and 晶豆 pages with the balance, the
// server's gears and a custom amount, the pay channels, the banner and the
// agreement; it pays by QR-code order, shop link or 晶豆 exchange. One
// instance, hidden on close.
class vPayment : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    enum E_Payment
    {
        E_None = 0,
        E_JingDong = 1,
        E_TaoBao = 2,
        E_WeChatPay = 3,
        E_AliPay = 4,
        E_Coin = 5,
    };
    Q_ENUM(E_Payment)

    static constexpr int kOrderTimeoutMs = 5000;
    static constexpr int kQueryIntervalMs = 3000;
    static constexpr int kConfirmDebounceMs = 1000;
    static constexpr int kCustomGearCeiling = 50000;

    static vPayment* getInstance();

    // Kind 1 (晶豆) for page 1, diamonds for any other value.
    void showPayment(int page);
    // The gear to pay for; null (logged) when none is chosen or it is unusable.
    QSharedPointer<stRechargeGear> currentGear() const;
    // Back to idle: timers stopped, requests aborted, first gear and default
    // channel chosen, the QR dialog and the success popup hidden.
    void resetPayState();

    int rechargeType() const { return m_rechargeType; }
    int payChannel() const { return m_payChannel; }
    int money() const { return m_money; }
    QString orderId() const { return m_orderId; }
    bool isPolling() const { return m_queryTimer.isActive(); }
    // The folder of the last Alipay form page; empty when none was written.
    QString payPageFolder() const;

    static const QHash<int, QString> s_rechargeUnitNames;
    static const QHash<int, QString> s_payChannelNames;
    static const QHash<int, QString> s_payChannelLogos;
    static const QHash<int, QString> s_payChannelCodes;

signals:
    void sigAbortRequest();

public slots:
    void sltButtonClicked(QAbstractButton* button);
    void sltConfirm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    vPayment();
    ~vPayment() override;

    void initCustomGear();
    void initConnections();
    void initUi();
    void initChannelButtons();
    void onKindToggled(int kind, bool checked);
    void onPayChannelToggled(int channel, bool checked);
    void loadGearList();
    void addGearButton(int index, const QSharedPointer<stRechargeGear>& gear);
    void addCustomEdit(QAbstractButton* button, QWidget* label);
    void onCustomTextChanged(QWidget* edit, const QString& text);
    void setMoney(int money);
    void updatePayChannels();
    void updateBalance();
    void updateTipText();
    void updateBanner();
    void openBannerLink();
    void copyUserId();
    void openProtocol();
    void askAgreement();
    void askExchange();
    void openOverMask(QDialog* box, const std::function<void()>& answered);
    void confirmQrOrder();
    bool debounceConfirm();

    // Orders, links and the exchange.
    void requestQrOrder();
    void queryOrder();
    void requestThirdPartyLink();
    void exchangeDiamond();
    void onQrOrderReply(const QByteArray& bytes);
    void onQueryOrderReply(const QByteArray& bytes);
    void onThirdPartyLinkReply(const QByteArray& bytes);
    void onExchangeResult(const KxServerResponse& reply);
    void openPayForm(const QString& form);
    void showOrderCode(const QString& payData, const QString& orderId);
    QNetworkReply* track(QNetworkReply* reply);
    QNetworkRequest payRequest(const QUrl& url) const;

    std::unique_ptr<Ui::vPayment> ui;
    LabelToast* m_toast = nullptr;
    QPoint m_dragOffset;
    bool m_dragging = false;
    int m_payChannel = E_JingDong;
    int m_rechargeType = 2;
    int m_money = 0;
    QSharedPointer<stRechargeGear> m_customGear;
    vPaymentSuccess m_successPopup;
    VMonLayer m_maskLayer;
    QObjectCleanupHandler m_gearCleanup;
    QButtonGroup* m_gearGroup = nullptr;
    QTimer m_orderTimeoutTimer;
    QTimer m_queryTimer;
    vQRCode m_qrDialog;
    QString m_orderId;
    QRCodeTool m_qrCodeTool;
    // The private folder of the last Alipay form page.
    std::unique_ptr<QTemporaryDir> m_payPageDir;
};
