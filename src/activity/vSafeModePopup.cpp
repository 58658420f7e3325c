#include "vSafeModePopup.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "UserCmd.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
constexpr int kSafeModeCountdownS = 60;
constexpr int kSafeModeSentToastUntil = 57;
constexpr int kSafeModeTickMs = 1000;
constexpr int kSafeModeToastMs = 2000;
constexpr int kSafeModeMinNumber = 11;
constexpr int kSafeModeErrorWidth = 92;

const char kSafeModePanelStyle[] = "background-color: rgba(46, 53, 67, 1); border-radius: 6px;";
const char kSafeModeTitleStyle[]
    = "background: transparent; font-size: 16px; font-weight: 600; color: rgba(14, 242, 209, 1);";
const char kSafeModeTextStyle[] = "background: transparent; font-size: 12px; color: white;";
const char kSafeModeFilledStyle[]
    = "QPushButton { background-color: rgba(14, 242, 209, 1); color: rgba(33, 36, 38, 1); font-size: 12px;"
      " border: none; border-radius: 14px; }";
const char kSafeModeToastStyle[]
    = "background-color: rgba(0, 0, 0, 0.6); font-size: 12px; color: white; border-radius: 12px;";

QLabel* safeModeLabel(QWidget* parent, const char* name, const QRect& rect, const QString& text, const char* style,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(rect);
    label->setStyleSheet(QLatin1String(style));
    label->setAlignment(align);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* safeModeButton(QWidget* parent, const char* name, const QRect& rect, const QString& text,
                            const char* style)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(rect);
    button->setStyleSheet(QLatin1String(style));
    return button;
}

// A page of the stack and the panel drawn on it; the page is the panel's parent.
QWidget* safeModePanel(const char* pageName, const char* name, int height)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(pageName));
    auto* panel = new QWidget(page);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(0, 0, 264, height);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(QLatin1String(name), QLatin1String(kSafeModePanelStyle)));
    return panel;
}

} // namespace

vSafeModePopup::vSafeModePopup(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vSafeModePopup"));
    setWindowTitle(QStringLiteral("vSafeModePopup"));
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(264, 226);
    buildForm();
    connect(&m_toastTimer, &QTimer::timeout, this, &vSafeModePopup::sltToastHide);
    connect(&m_countdownTimer, &QTimer::timeout, this, &vSafeModePopup::sltCodeSendCountdown);
    m_stack->setCurrentWidget(m_pageSafe);
    m_labelError->hide();
}

vSafeModePopup::~vSafeModePopup() = default;

void vSafeModePopup::buildForm()
{
    setStyleSheet(QStringLiteral("QWidget { font-family: 微软雅黑; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    layout->addWidget(widget);
    m_stack = new QStackedWidget(widget);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(0, 0, 264, 226);
    m_pageSafe = buildNoticePage();
    m_pageSettle = buildSettlePage();
    m_pageSucceed = buildSucceedPage();
    m_stack->addWidget(m_pageSafe);
    m_stack->addWidget(m_pageSettle);
    m_stack->addWidget(m_pageSucceed);
}

QPushButton* vSafeModePopup::addCloseButton(QWidget* panel, const char* name)
{
    QPushButton* button = safeModeButton(panel, name, QRect(238, 12, 14, 14), QString(),
                                         "QPushButton { border: none; background: transparent;"
                                         " border-image: url(:/Activity/Activity/safePopupClose.png); }");
    button->setCheckable(false);
    connect(button, &QPushButton::clicked, this, &QWidget::close);
    return button;
}

QWidget* vSafeModePopup::buildNoticePage()
{
    QWidget* panel = safeModePanel("page_safe", "widget_safePopup", 180);
    safeModeLabel(panel, "label_SafeTitle", QRect(74, 10, 120, 18), QStringLiteral("安全解锁提示"), kSafeModeTitleStyle,
                  Qt::AlignCenter);
    addCloseButton(panel, "pushButton_close");
    QLabel* content = safeModeLabel(panel, "label_safeContent", QRect(24, 64, 216, 34),
                                    QStringLiteral("您的账号现在处于安全模式中，不能进行任何消费等敏感操作"),
                                    kSafeModeTextStyle, Qt::AlignCenter);
    content->setWordWrap(true);
    QPushButton* cancel
        = safeModeButton(panel, "pushButton_canel", QRect(38, 130, 84, 28), QStringLiteral("取消"),
                         "QPushButton { background: transparent; border: 1px solid rgba(1, 238, 195, 1);"
                         " color: rgba(14, 242, 209, 1); border-radius: 14px; font-size: 12px; }");
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    QPushButton* settle = safeModeButton(panel, "pushButton_settle", QRect(142, 130, 84, 28), QStringLiteral("去解决"),
                                         kSafeModeFilledStyle);
    connect(settle, &QPushButton::clicked, this, &vSafeModePopup::showVerifyPage);
    return panel->parentWidget();
}

QWidget* vSafeModePopup::buildSettlePage()
{
    QWidget* panel = safeModePanel("page_safeSettle", "widget_safeSettle", 226);
    safeModeLabel(panel, "label_settleTitle", QRect(80, 20, 104, 18), QStringLiteral("安全解锁"),
                  "background: transparent; font-size: 16px; font-weight: 600; color: #0EF2D1;", Qt::AlignCenter);
    addCloseButton(panel, "pushButton_SettleClose");
    QLabel* content = safeModeLabel(panel, "label_settleContent", QRect(24, 56, 216, 34),
                                    QStringLiteral("为了确保是本人提交，系统需要验证账号的安全性"),
                                    "background: transparent; font-size: 12px; color: white; font-weight: 400;");
    content->setWordWrap(true);
    safeModeLabel(panel, "label", QRect(24, 96, 84, 16), QStringLiteral("已发送验证码至"), kSafeModeTextStyle);
    m_labelPhone = safeModeLabel(panel, "label_phone", QRect(112, 96, 240, 16), QStringLiteral("***********"),
                                 "background: transparent; font-size: 12px; color: white; font-weight: bold;");

    auto* codeBox = new QWidget(panel);
    codeBox->setObjectName(QStringLiteral("widget_verificationCode"));
    codeBox->setGeometry(24, 122, 216, 36);
    codeBox->setAttribute(Qt::WA_StyledBackground);
    codeBox->setStyleSheet(QStringLiteral(
        "#widget_verificationCode { background-color: rgba(255, 255, 255, 0.1); border-radius: 18px; }"));
    m_lineEditCode = new QLineEdit(codeBox);
    m_lineEditCode->setObjectName(QStringLiteral("lineEdit_code"));
    m_lineEditCode->setGeometry(16, 8, 90, 20);
    m_lineEditCode->setStyleSheet(
        QStringLiteral("background: transparent; border: none; font-size: 12px; color: white;"));
    m_buttonGetCode = safeModeButton(
        codeBox, "pushButton_getCode", QRect(128, 8, 72, 20), QStringLiteral("重新发送"),
        "QPushButton { background-color: rgba(14, 242, 209, 1); color: black; font-size: 12px; border: none;"
        " border-radius: 10px; } QPushButton:disabled { background-color: rgba(14, 242, 209, 0.5); }");
    connect(m_buttonGetCode, &QPushButton::clicked, this, &vSafeModePopup::sltReGetVerificationCode);

    QPushButton* relieve = safeModeButton(panel, "pushButton_relieveSafe", QRect(24, 176, 216, 28),
                                          QStringLiteral("解锁安全模式"), kSafeModeFilledStyle);
    connect(relieve, &QPushButton::clicked, this, &vSafeModePopup::sltUnlockSafeMode);

    m_labelError = safeModeLabel(panel, "label_error", QRect(24, 152, kSafeModeErrorWidth, 24),
                                 QStringLiteral("验证码有误"), kSafeModeToastStyle, Qt::AlignCenter);
    m_labelCodeSended = safeModeLabel(panel, "label_codeSended", QRect(80, 100, 92, 24), QStringLiteral("验证码已发送"),
                                      kSafeModeToastStyle, Qt::AlignCenter);
    m_labelError->raise();
    m_labelCodeSended->raise();
    return panel->parentWidget();
}

QWidget* vSafeModePopup::buildSucceedPage()
{
    QWidget* panel = safeModePanel("page_succeed", "widget_succeed", 180);
    safeModeLabel(panel, "label_succeedTitle", QRect(106, 20, 52, 16), QStringLiteral("提示"), kSafeModeTitleStyle,
                  Qt::AlignCenter);
    safeModeLabel(panel, "label_succeedContent", QRect(24, 64, 216, 34), QStringLiteral("安全模式解锁成功"),
                  kSafeModeTextStyle, Qt::AlignCenter);
    addCloseButton(panel, "pushButton_succeedClose");
    QPushButton* ok = safeModeButton(panel, "pushButton_succeedOk", QRect(90, 130, 84, 28), QStringLiteral("确定"),
                                     kSafeModeFilledStyle);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    return panel->parentWidget();
}

void vSafeModePopup::setPage(int page)
{
    if (page == 1)
        m_stack->setCurrentWidget(m_pageSafe);
    else if (page == 2)
        showVerifyPage();
    else if (page == 3)
        m_stack->setCurrentWidget(m_pageSucceed);
}

int vSafeModePopup::page() const
{
    return m_stack->currentIndex() + 1;
}

QString vSafeModePopup::maskedNumber(const QString& number)
{
    if (number.isEmpty())
        return QString();
    if (number.size() < kSafeModeMinNumber)
        return QStringLiteral("****");
    return number.left(3) + QStringLiteral("****") + number.right(4);
}

void vSafeModePopup::showVerifyPage()
{
    m_stack->setCurrentWidget(m_pageSettle);
    m_labelError->hide();
    m_lineEditCode->clear();
    const QString number = vUserInfoManager::getInstance()->getMobile();
    if (number.size() < kSafeModeMinNumber) {
        // The number stays out of the log; its masked form is enough.
        qInfo().noquote() << QStringLiteral("无效手机号") + maskedNumber(number);
        return;
    }
    m_labelPhone->setText(maskedNumber(number));
    requestCode(number);
}

void vSafeModePopup::sltSwitchSafeUI()
{
    showVerifyPage();
}

void vSafeModePopup::sltReGetVerificationCode()
{
    const QString number = vUserInfoManager::getInstance()->getMobile();
    if (number.isEmpty()) {
        m_labelCodeSended->hide();
        resetCodeButton();
        return;
    }
    requestCode(number);
}

void vSafeModePopup::requestCode(const QString& number)
{
    // The reply and any failure are ignored: the countdown starts anyway.
    UserCmd_sendUnlockSafeModeSms(number).fail([] {});
    startCountdown();
}

void vSafeModePopup::startCountdown()
{
    m_buttonGetCode->setText(QStringLiteral("%1S").arg(kSafeModeCountdownS));
    m_buttonGetCode->setEnabled(false);
    m_labelCodeSended->show();
    m_countdownTimer.start(kSafeModeTickMs);
    m_countdown = kSafeModeCountdownS;
}

void vSafeModePopup::resetCodeButton()
{
    m_countdownTimer.stop();
    m_buttonGetCode->setText(QStringLiteral("重新发送"));
    m_buttonGetCode->setEnabled(true);
}

void vSafeModePopup::sltCodeSendCountdown()
{
    // The toast goes also while the popup is hidden.
    --m_countdown;
    if (m_countdown < kSafeModeSentToastUntil && !m_labelCodeSended->isHidden())
        m_labelCodeSended->hide();
    if (m_countdown < 0) {
        m_countdown = 0;
        resetCodeButton();
        return;
    }
    m_buttonGetCode->setText(QStringLiteral("%1S").arg(m_countdown));
}

void vSafeModePopup::sltUnlockSafeMode()
{
    const QString code = m_lineEditCode->text();
    if (code.isEmpty()) {
        showError(QStringLiteral("验证码为空"));
        return;
    }
    UserCmd_unlockSafeMode(vUserInfoManager::getInstance()->getMobile(), code)
        .then(this, [this](const KxServerResponse& reply) { onUnlockReply(reply); })
        .fail([] {});
}

void vSafeModePopup::onUnlockReply(const KxServerResponse& reply)
{
    if (reply.code == KxResultCode::Success) {
        m_stack->setCurrentWidget(m_pageSucceed);
        return;
    }
    // Only a wrong code is told; other refusals leave the page as it is.
    if (reply.code == 1006 || reply.code == 1007)
        showError(QStringLiteral("验证码有误"));
}

void vSafeModePopup::showError(const QString& text)
{
    m_labelError->setText(text);
    m_labelError->show();
    m_toastTimer.start(kSafeModeToastMs);
}

void vSafeModePopup::sltToastHide()
{
    m_toastTimer.stop();
    m_labelError->hide();
}

void vSafeModePopup::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vSafeModePopup::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void vSafeModePopup::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}

void vSafeModePopup::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
}

void vSafeModePopup::showTip(const QString& text)
{
    qInfo().noquote() << text;
    showTipNoLog(text);
}

void vSafeModePopup::showTipNoLog(const QString& text)
{
    // The server's text, shown as it is written.
    MyMessageBox::information(nullptr, QStringLiteral("提示"), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
}
