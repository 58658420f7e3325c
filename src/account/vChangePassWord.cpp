/*
 * Walks the user through a password change in one frameless window, with three stacked pages under
 * four step marks. showWindow resets the form and loads the bound number into phone, which the
 * later requests all use. sltEnterChangePwdWidget keeps the typed code, because sltChangePwd sends
 * it again along with the digest of the new password. Replies arrive later through promises, and a
 * reply code of 1 is what carries the dialog past the code check and to the end. Requesting an SMS
 * code locks its button until the countdown runs out or the request fails. Typed secrets are wiped
 * on reset, success and close.
 */
#include "vChangePassWord.h"

#include "KxPromiseError.h"
#include "LabelToastAuto.h"
#include "MyCmd.h"
#include "MyMessageBox.h"
#include "ServiceCmd.h"
#include "VCheckPort.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VMonLayer.h"
#include "vUserInfoManager.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const char kPwdContext[] = "changePwd";
// These three carry no selector, so they go straight onto a single label. A label's own sheet wins
// over the frame's, which changes the background and leaves the font and rounding from
// kPwdFrameStyle in place.
const QString kPwdReached = QStringLiteral("background: #01EEC3;");
const QString kPwdStepOpen = QStringLiteral("background: #FFFFFF;");
const QString kPwdLineOpen = QStringLiteral("background: rgba(255,255,255,0.2);");
// Both rectangles end at x = 333 (280 + 53 and 261 + 72), so the button grows to the left for the
// longer "重新发送" and keeps its right edge inside the code field.
const QRect kPwdSendButton(280, 59, 53, 19);
const QRect kPwdResendButton(261, 59, 72, 19);
constexpr int kPwdCountdownStart = 60;

// Every rule here selects by object name, so the names passed to pwdChild and setObjectName must
// match these exactly; a renamed widget silently loses its look.
const QString kPwdFrameStyle = QStringLiteral(
    "#frame{background:#373E4C;border-radius:6px;}"
    "#label_step1,#label_step2,#label_step3,#label_step4{font:13px \"微软雅黑\";color:black;background:white;"
    "border-radius:12px;}"
    "#label_line1,#label_line2,#label_line3{background:rgba(255,255,255,0.2);}"
    "#label_s1,#label_s2,#label_s3,#label_s4{font:11px;color:white;}"
    "#stackedWidget,#page_get,#page_set,#page_change{background:transparent;border:none;}"
    "#label_phone,#lineEdit_number,#lineEdit_pwdOne,#lineEdit_pwdTwo{font:12px;color:white;padding-left:16px;"
    "background:rgba(255,255,255,0.1);border-radius:18px;border:none;}"
    "#label_setPhone{font:12px;color:white;}"
    "#pushButton_get,#pushButton_set,#pushButton_ok{font:14px;color:black;background:#0EF2D1;border-radius:18px;}"
    "#pushButton_getY{font:12px;color:black;background:#0EF2D1;border-radius:9px;}"
    "#pushButton_close{border-image:url(:/Room/RoomInfo/ico_gb.png);}"
    "#pushButton_one,#pushButton_two{border-image:url(:/Room/RoomInfo/login_ic_eye_open.png);}"
    "#pushButton_one:checked,#pushButton_two:checked{border-image:url(:/Room/RoomInfo/login_ic_eye_closes.png);}");

// Looks the text up under the fixed context "changePwd", not under the class name as tr() would.
// Translation entries have to use that context, otherwise the Chinese source text is shown.
QString pwdText(const char* text)
{
    return QCoreApplication::translate(kPwdContext, text);
}

// The geometry is relative to the parent, which also owns the child and deletes it, so callers
// keep plain pointers. The object name is what ties the widget to kPwdFrameStyle.
template <class W> W* pwdChild(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* child = new W(parent);
    child->setObjectName(QLatin1String(name));
    child->setGeometry(geometry);
    return child;
}

QLabel* pwdLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = QString())
{
    auto* label = pwdChild<QLabel>(parent, name, geometry);
    label->setText(text);
    return label;
}

QPushButton* pwdButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text = QString())
{
    auto* button = pwdChild<QPushButton>(parent, name, geometry);
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLineEdit* pwdEdit(QWidget* parent, const char* name, const QRect& geometry, const QString& placeholder)
{
    auto* edit = pwdChild<QLineEdit>(parent, name, geometry);
    edit->setPlaceholderText(placeholder);
    return edit;
}

void logPwdFailure(const QString& request, const KxPromiseError& error)
{
    qInfo().noquote() << request + QStringLiteral(" request fail") << error.code() << error.message();
}

// Counterpart of logPwdFailure for a failure that is not a KxPromiseError and so brings no code or
// message to print.
void logPwdUnknownFailure(const QString& request)
{
    qInfo().noquote() << request + QStringLiteral(" request fail: unknown error");
}
} // namespace

// The constructor and destructor are private, and VInstanceOwner reaches them as a friend; other
// code has to come through here.
vChangePassWord* vChangePassWord::getInstance()
{
    return VInstanceOwner::instance<vChangePassWord>();
}

vChangePassWord::vChangePassWord(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("changePwd"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Must come before setInputRules and connectButtons, which dereference the fields and buttons
    // created here.
    buildForm();
    toast = new LabelToastAuto(this);
    toast->setLabelStyleSheet(QStringLiteral("color:white;background-color: rgba(0, 0, 0, 70%);border-radius:12px;"
                                             "font: 12px Microsoft YaHei;padding-left:16px;padding-right:16px;"));
    toast->setPadding(16);
    toast->setFixedHeight(24);
    toast->hide();
    mask = new VMonLayer(this);
    mask->setGeometry(rect());
    mask->hide();
    setInputRules();
    connectButtons();
    countdownTimer.setSingleShot(false);
    countdownTimer.setInterval(tickMs);
    countdownTimer.setTimerType(Qt::PreciseTimer);
    connect(&countdownTimer, &QTimer::timeout, this, &vChangePassWord::sltpTimerOut);
}

vChangePassWord::~vChangePassWord() = default;

// Places everything at fixed pixel positions in a 432 by 329 frame, so a longer translation does
// not push its neighbours aside.
void vChangePassWord::buildForm()
{
    resize(432, 329);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(432, 329);
    frame->setStyleSheet(kPwdFrameStyle);
    verticalLayout->addWidget(frame);

    pushButton_close = pwdButton(frame, "pushButton_close", QRect(400, 10, 22, 22));
    pushButton_close->setFixedSize(22, 22);
    pushButton_close->setToolTip(pwdText("关闭"));
    static const char* const stepNames[] = { "label_step1", "label_step2", "label_step3", "label_step4" };
    static const char* const lineNames[] = { "label_line1", "label_line2", "label_line3" };
    // Circles are 24 wide and 96 apart, at x = 60, 156, 252 and 348. Each line starts at the right
    // edge of its circle, 60 + 24 = 84, and is 72 long, so it ends at 156 where the next circle
    // begins. Changing one of these numbers means changing the others.
    for (int i = 0; i < 4; ++i) {
        label_step[i] = pwdLabel(frame, stepNames[i], QRect(60 + 96 * i, 35, 24, 24), QString::number(i + 1));
        label_step[i]->setFixedSize(24, 24);
        label_step[i]->setAlignment(Qt::AlignCenter);
        label_step[i]->setFont(QFont(QStringLiteral("微软雅黑")));
    }
    for (int i = 0; i < 3; ++i)
        label_line[i] = pwdLabel(frame, lineNames[i], QRect(84 + 96 * i, 46, 72, 2));
    // Step 1 counts as reached from the start. resetWidget therefore begins at index 1 and leaves
    // this mark alone.
    label_step[0]->setStyleSheet(kPwdReached);
    pwdLabel(frame, "label_s1", QRect(29, 65, 80, 12), pwdText("确认绑定手机号"));
    pwdLabel(frame, "label_s2", QRect(146, 65, 54, 12), pwdText("校验手机"));
    pwdLabel(frame, "label_s3", QRect(238, 65, 60, 12), pwdText("设置新密码"));
    pwdLabel(frame, "label_s4", QRect(348, 65, 30, 12), pwdText("完成"));

    // The stack starts at y = 100, so a page position is 100 less than the same spot in dialog
    // coordinates. The y values given to showToastAt are dialog coordinates.
    stackedWidget = pwdChild<QStackedWidget>(frame, "stackedWidget", QRect(0, 100, 432, 200));
    stackedWidget->setFixedSize(432, 200);
    buildPages();
}

void vChangePassWord::buildPages()
{
    page_get = new QWidget(stackedWidget);
    page_get->setObjectName(QStringLiteral("page_get"));
    label_phone = pwdLabel(page_get, "label_phone", QRect(92, 50, 248, 36));
    label_phone->setFixedSize(248, 36);
    pushButton_get = pwdButton(page_get, "pushButton_get", QRect(92, 110, 248, 36), pwdText("获取验证码"));

    page_set = new QWidget(stackedWidget);
    page_set->setObjectName(QStringLiteral("page_set"));
    label_setPhone = pwdLabel(page_set, "label_setPhone", QRect(92, 24, 248, 16));
    lineEdit_number = pwdEdit(page_set, "lineEdit_number", QRect(92, 50, 248, 36), pwdText("填写验证码"));
    // Lies inside the rectangle of lineEdit_number and is created after it, since later siblings
    // stack on top. Created earlier, it would be covered by the field and get no clicks. The two
    // eye buttons on page_change depend on the same order.
    pushButton_getY = pwdButton(page_set, "pushButton_getY", kPwdSendButton, pwdText("发送"));
    pushButton_getY->setCheckable(false);
    pushButton_set = pwdButton(page_set, "pushButton_set", QRect(92, 110, 248, 36), pwdText("下一步"));

    page_change = new QWidget(stackedWidget);
    page_change->setObjectName(QStringLiteral("page_change"));
    lineEdit_pwdOne
        = pwdEdit(page_change, "lineEdit_pwdOne", QRect(92, 21, 248, 36), pwdText("新密码（6～20位数字或字母）"));
    lineEdit_pwdTwo
        = pwdEdit(page_change, "lineEdit_pwdTwo", QRect(92, 77, 248, 36), pwdText("确认新密码（6～20位数字或字母）"));
    pushButton_ok = pwdButton(page_change, "pushButton_ok", QRect(92, 133, 248, 36), pwdText("确定"));
    pushButton_one = pwdButton(page_change, "pushButton_one", QRect(308, 32, 16, 16));
    pushButton_two = pwdButton(page_change, "pushButton_two", QRect(308, 88, 16, 16));
    for (QPushButton* eye : { pushButton_one, pushButton_two }) {
        eye->setFixedSize(16, 16);
        // The checked state is the visibility switch: it picks the icon through the :checked rule
        // and reaches the echo mode lambdas as their bool.
        eye->setCheckable(true);
    }
    stackedWidget->addWidget(page_get);
    stackedWidget->addWidget(page_set);
    stackedWidget->addWidget(page_change);
    stackedWidget->setCurrentWidget(page_get);
}

// The validator limits which characters can be typed, and setMaxLength caps the length. Neither
// enforces the minimum of six, which sltChangePwd checks itself.
void vChangePassWord::setInputRules()
{
    const QRegularExpression allowed(QStringLiteral("[a-zA-Z0-9]+$"));
    for (QLineEdit* edit : { lineEdit_number, lineEdit_pwdOne, lineEdit_pwdTwo }) {
        edit->setValidator(new QRegularExpressionValidator(allowed, edit));
        // Takes away the right-click menu, and with it the cut, copy and paste entries.
        edit->setContextMenuPolicy(Qt::NoContextMenu);
    }
    for (QLineEdit* edit : { lineEdit_pwdOne, lineEdit_pwdTwo }) {
        edit->setMaxLength(20);
        edit->setEchoMode(QLineEdit::Password);
    }
    lineEdit_number->setMaxLength(4);
    // Without an input method, keys go straight into the field instead of through a composition
    // window.
    lineEdit_number->setAttribute(Qt::WA_InputMethodEnabled, false);
    setTabOrder(lineEdit_pwdOne, lineEdit_pwdTwo);
}

void vChangePassWord::connectButtons()
{
    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButton_get, &QPushButton::clicked, this, &vChangePassWord::sltEnterGetCaptchaWidget);
    connect(pushButton_set, &QPushButton::clicked, this, &vChangePassWord::sltEnterChangePwdWidget);
    connect(pushButton_ok, &QPushButton::clicked, this, &vChangePassWord::sltChangePwd);
    connect(pushButton_getY, &QPushButton::clicked, this, &vChangePassWord::sltGetCaptcha);
    // clicked fires for user clicks but not for setChecked, so code that resets the eye button
    // must set the echo mode as well, as clearSecrets does.
    connect(pushButton_one, &QPushButton::clicked, this,
            [this](bool checked) { lineEdit_pwdOne->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password); });
    connect(pushButton_two, &QPushButton::clicked, this,
            [this](bool checked) { lineEdit_pwdTwo->setEchoMode(checked ? QLineEdit::Normal : QLineEdit::Password); });
}

// For example, "12345678901" becomes "123****8901". With seven characters or fewer, the two ends
// would together show the whole number, so callers check the length first.
QString vChangePassWord::maskedPhone(const QString& phone)
{
    return phone.left(3) + QStringLiteral("****") + phone.right(4);
}

QString vChangePassWord::loggedPhone(const QString& phone)
{
    return phone.size() >= 11 ? maskedPhone(phone) : QStringLiteral("(%1 characters)").arg(phone.size());
}

// Also takes effect on a countdown that is already running. tickMs is stored because
// startCountdown passes it to start().
void vChangePassWord::setTickInterval(int ms)
{
    tickMs = ms;
    countdownTimer.setInterval(ms);
}

// Returns to step 1 from whatever state the last use left, including a countdown still running
// from before the window was closed. phone is not touched here; showWindow sets it afterwards.
void vChangePassWord::resetWidget()
{
    for (QLabel* line : label_line)
        line->setStyleSheet(kPwdLineOpen);
    for (int i = 1; i < 4; ++i)
        label_step[i]->setStyleSheet(kPwdStepOpen);
    stackedWidget->setCurrentWidget(page_get);
    label_setPhone->clear();
    // Stays hidden until a send succeeds, because its text says that a code has been sent.
    label_setPhone->hide();
    clearSecrets();
    countdown = kPwdCountdownStart;
    countdownTimer.stop();
    pushButton_getY->setGeometry(kPwdSendButton);
    pushButton_getY->setText(pwdText("发送"));
    pushButton_getY->setEnabled(true);
}

// The code and the passwords never stay in a closed window.
void vChangePassWord::clearSecrets()
{
    lineEdit_number->clear();
    lineEdit_pwdOne->clear();
    lineEdit_pwdTwo->clear();
    code.clear();
    pushButton_one->setChecked(false);
    pushButton_two->setChecked(false);
    // Needed besides setChecked(false), which emits no clicked signal and so would leave a
    // revealed password field readable.
    lineEdit_pwdOne->setEchoMode(QLineEdit::Password);
    lineEdit_pwdTwo->setEchoMode(QLineEdit::Password);
}

void vChangePassWord::showWindow()
{
    // A visible dialog is only brought forward, so progress, typed input and a running countdown
    // survive a second request to open it.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    resetWidget();
    phone = vUserInfoManager::getInstance()->getMobile();
    // Without a number of at least 11 characters, nothing is shown and the reason goes to the log.
    // The reset has already happened by then.
    if (phone.size() < 11) {
        qInfo().noquote() << "无效手机号" << loggedPhone(phone);
        return;
    }
    label_phone->setText(pwdText("绑定的手机号: %1").arg(maskedPhone(phone)));
    show();
    activateWindow();
}

void vChangePassWord::showToastAt(const QString& text, int y)
{
    toast->showToast(text);
    toast->move(96, y);
    toast->raise();
}

// Only turns the page; no code is requested until pushButton_getY is clicked. The "sent" text is
// prepared while label_setPhone is hidden, and sltGetCaptcha reveals it.
void vChangePassWord::sltEnterGetCaptchaWidget()
{
    label_line[0]->setStyleSheet(kPwdReached);
    label_step[1]->setStyleSheet(kPwdReached);
    label_setPhone->setText(pwdText("已发送验证码至 %1").arg(maskedPhone(phone)));
    stackedWidget->setCurrentWidget(page_set);
}

void vChangePassWord::sltGetCaptcha()
{
    // Disabled before the request goes out, so a second click cannot send another while the first
    // is pending. Both failure handlers enable it again; after a success, that is left to the end
    // of the countdown.
    pushButton_getY->setEnabled(false);
    VLiveSession::checks()
        .sendGetMsgCode(phone, 16)
        .then(this,
              [this] {
                  label_setPhone->show();
                  startCountdown();
              })
        .fail(this,
              [this](const KxPromiseError& error) {
                  showToastAt(error.message(), 176);
                  pushButton_getY->setEnabled(true);
              })
        .fail(this, [this] { pushButton_getY->setEnabled(true); });
}

void vChangePassWord::startCountdown()
{
    // A second call during a countdown would take an extra second off through the direct
    // sltpTimerOut call below.
    if (countdownTimer.isActive())
        return;
    countdownTimer.start(tickMs);
    pushButton_getY->setGeometry(kPwdSendButton);
    // Ticks once at once, so the button reads "59s" immediately instead of a second later.
    sltpTimerOut();
}

// With the 1000 ms tick, "59s" shows at the start, "0s" after 59 seconds, and the tick at 60
// seconds reaches -1 and unlocks the button. The "-1s" set on that last tick is replaced within
// the same call, so it is not painted.
void vChangePassWord::sltpTimerOut()
{
    --countdown;
    pushButton_getY->setText(QStringLiteral("%1s").arg(countdown, 0, 10));
    if (countdown >= 0)
        return;
    countdownTimer.stop();
    pushButton_getY->setGeometry(kPwdResendButton);
    // Restored here because startCountdown does not set the starting value itself.
    countdown = kPwdCountdownStart;
    pushButton_getY->setText(pwdText("重新发送"));
    pushButton_getY->setEnabled(true);
}

void vChangePassWord::sltEnterChangePwdWidget()
{
    // Kept in the member because the password request needs the same code after the page has
    // changed.
    code = lineEdit_number->text();
    if (code.isEmpty()) {
        showToastAt(pwdText("验证码不能为空"), 176);
        return;
    }
    const QString request = QStringLiteral("ServiceCmd_checkMatchSms");
    qInfo().noquote() << request + QStringLiteral(" request ") + loggedPhone(phone);
    ServiceCmd_checkMatchSms(phone, code)
        .then(this,
              [this, request](const KxServerResponse& reply) {
                  // Any other reply code leaves the user on this page with the server's text as a
                  // toast. A failed promise goes only to the log and changes nothing on screen.
                  if (reply.code == 1) {
                      label_line[1]->setStyleSheet(kPwdReached);
                      label_step[2]->setStyleSheet(kPwdReached);
                      stackedWidget->setCurrentWidget(page_change);
                      return;
                  }
                  qInfo().noquote() << request + QStringLiteral(" request fail") << reply.code << reply.text;
                  showToastAt(reply.text, 176);
              })
        .fail(this, [request](const KxPromiseError& error) { logPwdFailure(request, error); })
        .fail(this, [request] { logPwdUnknownFailure(request); });
}

// Both checks run before any request, length first: "abc12" has five characters and stops there,
// whatever the second field holds. Each toast is placed near the field it concerns, y = 146 for
// the first and 202 for the second.
void vChangePassWord::sltChangePwd()
{
    const QString password = lineEdit_pwdOne->text();
    if (password.size() < 6) {
        showToastAt(pwdText("请输入6~20位数字或字母"), 146);
        return;
    }
    if (lineEdit_pwdTwo->text() != password) {
        showToastAt(pwdText("两次密码不匹配，请核对后重新输入"), 202);
        return;
    }
    // The request carries the MD5 of the UTF-8 password as 32 uppercase hex digits, not the typed
    // text. The case is part of the format.
    const QString digest
        = QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    const QString request = QStringLiteral("MyCmd_changePwd");
    qInfo().noquote() << request + QStringLiteral(" request ") + loggedPhone(phone);
    MyCmd_changePwd(phone, code, digest)
        .then(this,
              [this, request](const KxServerResponse& reply) {
                  if (reply.code == 1) {
                      onPasswordChanged();
                      return;
                  }
                  qInfo().noquote() << request + QStringLiteral(" request fail") << reply.code << reply.text;
                  showToastAt(reply.text, 176);
              })
        .fail(this, [request](const KxPromiseError& error) { logPwdFailure(request, error); })
        .fail(this, [request] { logPwdUnknownFailure(request); });
}

void vChangePassWord::onPasswordChanged()
{
    label_line[2]->setStyleSheet(kPwdReached);
    label_step[3]->setStyleSheet(kPwdReached);
    // Cleared before the message box opens, so the passwords are not left in the fields while it
    // waits.
    clearSecrets();
    mask->setGeometry(rect());
    mask->show();
    mask->raise();
    // If the dialog is destroyed while the message box call runs, self becomes null, and touching
    // mask or calling close() would use freed memory.
    const QPointer<vChangePassWord> self(this);
    MyMessageBox::information(this, pwdText("提示"), pwdText("修改密码成功"), true, QString());
    if (!self)
        return;
    mask->hide();
    close();
}

// The close button and onPasswordChanged both end up here through close(). The countdown is not
// stopped; resetWidget does that at the next opening.
void vChangePassWord::closeEvent(QCloseEvent* event)
{
    clearSecrets();
    QWidget::closeEvent(event);
}

void vChangePassWord::mousePressEvent(QMouseEvent* event)
{
    // The window has no title bar to grab, so the press, move and release events are handed to
    // drag.
    drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vChangePassWord::mouseReleaseEvent(QMouseEvent* event)
{
    drag.release();
    QWidget::mouseReleaseEvent(event);
}

void vChangePassWord::mouseMoveEvent(QMouseEvent* event)
{
    drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}
