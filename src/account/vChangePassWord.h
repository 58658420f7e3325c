#pragma once

#include "VDialogDrag.h"

#include <QTimer>
#include <QWidget>

class LabelToastAuto;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class VInstanceOwner;
class VMonLayer;

// The password change of an account with a bound number, in four steps:
// confirm the number, check an SMS code, set the new password, done.
class vChangePassWord : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vChangePassWord* getInstance();
    // Raises the dialog when it is visible, otherwise starts it at step 1.
    void showWindow();
    void resetWidget();
    void showToastAt(const QString& text, int y);
    void startCountdown();

    // The number as the dialog shows it: the first three, "****", the last four.
    static QString maskedPhone(const QString& phone);
    // The number for the log: masked, or only its length when shorter than 11.
    static QString loggedPhone(const QString& phone);
    // The countdown's tick (1000 ms; shorter in tests).
    void setTickInterval(int ms);

public slots:
    void sltEnterGetCaptchaWidget();
    void sltEnterChangePwdWidget();
    void sltChangePwd();
    void sltpTimerOut();
    void sltGetCaptcha();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit vChangePassWord(QWidget* parent = nullptr);
    ~vChangePassWord() override;

    void buildForm();
    void buildPages();
    void setInputRules();
    void connectButtons();
    void clearSecrets();
    void onPasswordChanged();

    QLabel* label_step[4] = {};
    QLabel* label_line[3] = {};
    QLabel* label_phone = nullptr;
    QLabel* label_setPhone = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page_get = nullptr;
    QWidget* page_set = nullptr;
    QWidget* page_change = nullptr;
    QPushButton* pushButton_close = nullptr;
    QPushButton* pushButton_get = nullptr;
    QPushButton* pushButton_getY = nullptr;
    QPushButton* pushButton_set = nullptr;
    QPushButton* pushButton_ok = nullptr;
    QPushButton* pushButton_one = nullptr;
    QPushButton* pushButton_two = nullptr;
    QLineEdit* lineEdit_number = nullptr;
    QLineEdit* lineEdit_pwdOne = nullptr;
    QLineEdit* lineEdit_pwdTwo = nullptr;

    VDialogDrag drag;
    LabelToastAuto* toast = nullptr;
    VMonLayer* mask = nullptr;
    QString phone;
    QString code;
    QTimer countdownTimer;
    int tickMs = 1000;
    int countdown = 60;
};
