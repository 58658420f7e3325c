#include "VCheckMsgWidget.h"

#include "KxPromiseError.h"
#include "UserCmd.h"
#include "VToast.h"
#include "VUnlockPageParts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegExpValidator>

namespace {
QString checkMsgText(const char* text)
{
    return QCoreApplication::translate("VCheckMsgWidget", text);
}

constexpr int kCountdownStart = 60;
} // namespace

VCheckMsgWidget::VCheckMsgWidget(QWidget* parent)
    : QWidget(parent)
{
    countdownSeconds = kCountdownStart;
    setupForm();
    connect(pushButton_back, &QPushButton::clicked, this, &VCheckMsgWidget::onBack);
    connect(pushButton_close, &QPushButton::clicked, this, &VCheckMsgWidget::onClose);
    connect(pushButton_code, &QPushButton::clicked, this, &VCheckMsgWidget::onGetCode);
    connect(pushButton_check, &QPushButton::clicked, this, &VCheckMsgWidget::onCheck);
    lineEdit_phone->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[1][0-9]{0,10}")), lineEdit_phone));
    lineEdit_code->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[a-zA-Z0-9]{0,4}")), lineEdit_code));
    toast = VUnlockPage::makeToast(this);
    closeTimer.setSingleShot(true);
    closeTimer.setInterval(VUnlockPage::kCloseDelayMsec);
    connect(&closeTimer, &QTimer::timeout, this, &VCheckMsgWidget::onCloseTimer);
    countdownTimer.setSingleShot(false);
    countdownTimer.setInterval(1000);
    connect(&countdownTimer, &QTimer::timeout, this, &VCheckMsgWidget::onTick);
}

VCheckMsgWidget::~VCheckMsgWidget() = default;

void VCheckMsgWidget::setupForm()
{
    widget_bg
        = VUnlockPage::buildFrame(this, QStringLiteral("VCheckMsgWidget"), QSize(315, 256), checkMsgText("短信认证"));
    pushButton_close = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_close"), QRect(286, 16, 16, 16));
    pushButton_back = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_back"), QRect(16, 25, 18, 18));
    pushButton_check = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_check"), QRect(35, 184, 248, 36),
                                              checkMsgText("开始验证"));
    lineEdit_phone = VUnlockPage::addLineEdit(widget_bg, QStringLiteral("lineEdit_phone"), QRect(35, 72, 248, 36),
                                              checkMsgText("请输入手机号"));
    lineEdit_code = VUnlockPage::addLineEdit(widget_bg, QStringLiteral("lineEdit_code"), QRect(35, 128, 248, 36),
                                             checkMsgText("请输入验证码"));
    label_title = VUnlockPage::addLabel(widget_bg, QStringLiteral("label_title"), QRect(119, 20, 80, 28),
                                        checkMsgText("短信认证"), Qt::AlignCenter);
    pushButton_code = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_code"), QRect(223, 137, 53, 19),
                                             checkMsgText("获取"));
    setStyleSheet(
        VUnlockPage::darkPageSheet({ QStringLiteral("lineEdit_phone"), QStringLiteral("lineEdit_code") }, false, false)
        + QStringLiteral("QPushButton#pushButton_code{border:none;background:rgb(14, 242, 209);"
                         "border-radius:9px;font-size:12px;font-weight:400;}"
                         "QLabel#label_toast{padding-left:15px;padding-right:15px;}"));
}

void VCheckMsgWidget::showPage()
{
    lineEdit_phone->clear();
    lineEdit_code->clear();
    raise();
    show();
}

bool VCheckMsgWidget::checkInput(bool withCode)
{
    if (lineEdit_phone->text().size() != 11) {
        toast->showToast(checkMsgText("请输入正确的手机号码"), VUnlockPage::kToastMsec);
        return false;
    }
    if (withCode && lineEdit_code->text().isEmpty()) {
        toast->showToast(checkMsgText("请输入正确的验证码"), VUnlockPage::kToastMsec);
        return false;
    }
    return true;
}

void VCheckMsgWidget::resetCountdown()
{
    countdownTimer.stop();
    countdownSeconds = kCountdownStart;
    pushButton_code->setText(checkMsgText("获取"));
}

void VCheckMsgWidget::onUnlockSucceeded()
{
    closeTimer.stop();
    closeTimer.start();
    toast->showToast(checkMsgText("验证成功"), VUnlockPage::kToastMsec);
}

void VCheckMsgWidget::onGetCode()
{
    if (closeTimer.isActive() || countdownTimer.isActive())
        return;
    if (!checkInput(false))
        return;
    UserCmd_sendUnlockChatSafeModeSms(lineEdit_phone->text())
        .then(this,
              [this](const KxServerResponse& reply) {
                  VUnlockPage::requireSuccess(reply);
                  countdownTimer.start();
              })
        .fail(this, [this](const KxPromiseError& error) { toast->showToast(error.message(), VUnlockPage::kToastMsec); })
        .fail(this, [this] { showFailure(); });
}

void VCheckMsgWidget::onCheck()
{
    if (!checkInput(true))
        return;
    UserCmd_unlockChatSafeMode(lineEdit_phone->text(), lineEdit_code->text())
        .then(this,
              [this](const KxServerResponse& reply) {
                  VUnlockPage::requireSuccess(reply);
                  onUnlockSucceeded();
              })
        .fail(this, [this](const KxPromiseError& error) { toast->showToast(error.message(), VUnlockPage::kToastMsec); })
        .fail(this, [this] { showFailure(); });
}

void VCheckMsgWidget::showFailure()
{
    toast->showToast(checkMsgText("未知错误"), VUnlockPage::kToastMsec);
}

void VCheckMsgWidget::onTick()
{
    if (countdownSeconds < 0) {
        resetCountdown();
        return;
    }
    pushButton_code->setText(QStringLiteral("%1S").arg(countdownSeconds));
    --countdownSeconds;
}

void VCheckMsgWidget::onCloseTimer()
{
    resetCountdown();
    close();
}

void VCheckMsgWidget::onBack()
{
    if (closeTimer.isActive())
        return;
    close();
    resetCountdown();
    emit sigBack();
}

void VCheckMsgWidget::onClose()
{
    closeTimer.stop();
    close();
    resetCountdown();
}
