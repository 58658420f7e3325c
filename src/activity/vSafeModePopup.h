#pragma once

#include "VDialogDrag.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
struct KxServerResponse;

// The safe-mode popup (notice, SMS unlock, success) and its one-button tips.
class vSafeModePopup : public QWidget
{
    Q_OBJECT
public:
    explicit vSafeModePopup(QWidget* parent = nullptr);
    ~vSafeModePopup() override;

    // 1 the safe-mode notice, 2 the SMS verification page, 3 the success page.
    void setPage(int page);
    int page() const;
    // Opens the verification page and asks for a code.
    void showVerifyPage();
    bool isCountingDown() const { return m_countdownTimer.isActive(); }
    int countdownValue() const { return m_countdown; }

    // The number as the popup shows and logs it: first 3, "****", last 4;
    // shorter than 11 characters only "****".
    static QString maskedNumber(const QString& number);

    // Logs the text and shows it in the modal "提示" box.
    static void showTip(const QString& text);
    static void showTipNoLog(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void sltReGetVerificationCode();
    void sltUnlockSafeMode();
    void sltSwitchSafeUI();
    void sltToastHide();
    void sltCodeSendCountdown();

private:
    void buildForm();
    QWidget* buildNoticePage();
    QWidget* buildSettlePage();
    QWidget* buildSucceedPage();
    QPushButton* addCloseButton(QWidget* panel, const char* name);
    void requestCode(const QString& number);
    void startCountdown();
    void resetCodeButton();
    void showError(const QString& text);
    void onUnlockReply(const KxServerResponse& reply);

    QStackedWidget* m_stack = nullptr;
    QWidget* m_pageSafe = nullptr;
    QWidget* m_pageSettle = nullptr;
    QWidget* m_pageSucceed = nullptr;
    QLabel* m_labelPhone = nullptr;
    QLineEdit* m_lineEditCode = nullptr;
    QPushButton* m_buttonGetCode = nullptr;
    QLabel* m_labelError = nullptr;
    QLabel* m_labelCodeSended = nullptr;

    VDialogDrag m_drag { VDialogDrag::Hold::LeftAmongOthers };
    QTimer m_toastTimer;
    QTimer m_countdownTimer;
    int m_countdown = 0;
};
