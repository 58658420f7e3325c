#pragma once

#include <QTimer>
#include <QWidget>

class LabelToast;
class QCloseEvent;
class QEvent;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class VInstanceOwner;

// The phone-binding dialog, one for the program: a number, an SMS code asked
// for with "获取" at most once a minute, and "提交资料". Closing only hides it.
class vCertificationWidget : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vCertificationWidget* getInstance();

    // Raises the dialog when it is visible, otherwise starts it afresh and shows it.
    void showWindow();
    // Empty fields in their normal look, no toast, both buttons disabled.
    void resetWidget();

    bool isCountingDown() const { return countdownTimer.isActive(); }
    bool isClosing() const { return closeTimer.isActive(); }

public slots:
    void sltpTimerOut();
    void sltGetCaptcha();
    void sltBindPhone();
    void sltStartTimer();
    void sltRequestBindMobileModFinsh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit vCertificationWidget(QWidget* parent = nullptr);
    ~vCertificationWidget() override;

    void setupUi();
    void onPhoneChanged(const QString& text);
    void onCodeChanged(const QString& text);
    void resetCountdown();

    int dragX = 0;
    int dragY = 0;
    bool dragging = false;
    QTimer countdownTimer;
    int countdown = 60;
    QTimer closeTimer;

    // The form "certificationWidget".
    QGridLayout* gridLayout = nullptr;
    QFrame* frame = nullptr;
    QLabel* label_top = nullptr;
    QPushButton* pushButton_close = nullptr;
    QLabel* label_text = nullptr;
    QLineEdit* lineEdit_phone = nullptr;
    QLineEdit* lineEdit_number = nullptr;
    QPushButton* pushButton_get = nullptr;
    QPushButton* pushButton_ok = nullptr;
    QWidget* widget_labelToast = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    LabelToast* labelToast = nullptr;
};
