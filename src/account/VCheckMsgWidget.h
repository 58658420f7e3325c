#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class VToast;

// The unlock of chat safe mode by an SMS code: the number as typed, a code
// asked for with "获取" at most once a countdown, then confirmed.
class VCheckMsgWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VCheckMsgWidget(QWidget* parent = nullptr);
    ~VCheckMsgWidget() override;

    // Empties both fields, raises and shows the page; the timers run on.
    void showPage();
    // Toasts the first missing input; true when the number (and the code) is there.
    bool checkInput(bool withCode);
    // Stops the countdown and gives the button "获取" again.
    void resetCountdown();
    // (Re)starts the close timer and toasts the success.
    void onUnlockSucceeded();

    // The countdown's tick (1000 ms) and the close after a success (3000 ms).
    QTimer& tickTimer() { return countdownTimer; }
    QTimer& closingTimer() { return closeTimer; }
    bool isCountingDown() const { return countdownTimer.isActive(); }
    bool isClosing() const { return closeTimer.isActive(); }

signals:
    // The back button closed the page.
    void sigBack();

private:
    void setupForm();
    void onBack();
    void onClose();
    void onGetCode();
    void onCheck();
    void onTick();
    void onCloseTimer();
    void showFailure();

    QTimer closeTimer;
    QTimer countdownTimer;
    int countdownSeconds = 60;
    QWidget* widget_bg = nullptr;
    QPushButton* pushButton_close = nullptr;
    QPushButton* pushButton_back = nullptr;
    QPushButton* pushButton_check = nullptr;
    QLineEdit* lineEdit_phone = nullptr;
    QLineEdit* lineEdit_code = nullptr;
    QLabel* label_title = nullptr;
    QPushButton* pushButton_code = nullptr;
    VToast* toast = nullptr;
};
