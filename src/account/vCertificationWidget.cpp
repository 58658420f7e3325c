/*
 * Binds a mobile number in a small dialog: the user enters the number, requests a code, types it
 * and submits. Edits in the two fields enable the buttons, and both buttons check the number
 * before sending a request through VLiveSession::checks(). A successful reply only emits a signal
 * of the shared vSignalsMgr; the dialog listens to those same signals to start the countdown or to
 * announce success and close. The dialog is reused, so showWindow and closeEvent both reset the
 * form.
 */
#include "vCertificationWidget.h"

#include "KxPromiseError.h"
#include "kxUtility.h"
#include "LabelToast.h"
#include "VCheckPort.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vSignalsMgr.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>

namespace {
constexpr int kBindCountdownStart = 60;
constexpr int kBindCloseDelayMs = 500;
// A press on rows 1 to 61 of the window, both included, starts a drag; one on row 62 does not.
constexpr int kBindDragTop = 1;
constexpr int kBindDragBottom = 61;

// Serves as a toast and is also written into the phone field as its text. onPhoneChanged and
// eventFilter compare the field with it to tell the hint from a number, so they must use the same
// translated string.
const char kBindPhoneHint[] = "请先输入手机号";
const char kBindBadPhone[] = "请输入正确的手机号码!";

// The context differs from the class name vCertificationWidget, so tr() would look these texts up
// in another place.
QString certText(const char* text)
{
    return QCoreApplication::translate("certificationWidget", text);
}

// Set on the phone field itself, where it overrides colour and border of the frame's sheet;
// padding, background and radius still come from there.
QString bindNormalSheet()
{
    return QStringLiteral("color:rgb(255,255,255);border:1px solid rgba(221,221,221,1);");
}

QString bindWarningSheet()
{
    return QStringLiteral("color:rgba(255,49,49,1);border:1px solid rgba(255,49,49,1);");
}

QString bindFrameSheet()
{
    return QStringLiteral(
        "QFrame#frame{background:#373E4C;border-radius:6px;}"
        "QLabel#label_top{font-size:20px;font-family:微软雅黑;color:#01EEC3;}"
        "QLabel#label_text{font-size:15px;font-family:微软雅黑;color:white;}"
        "QLineEdit#lineEdit_phone,QLineEdit#lineEdit_number{font-size:12px;font-family:微软雅黑;color:white;"
        "padding-left:16px;background:rgba(255,255,255,0.1);border-radius:18px;}"
        "QPushButton#pushButton_get{font-size:12px;color:black;background:#0EF2D1;border:none;border-radius:9px;}"
        "QPushButton#pushButton_get:disabled{color:rgba(152,152,152,1);background:rgba(233,236,238,1);}"
        "QPushButton#pushButton_ok{font-size:14px;font-family:微软雅黑;color:black;background:#0EF2D1;border:none;"
        "border-radius:18px;}"
        "QPushButton#pushButton_ok:disabled{color:rgba(152,152,152,1);background:rgba(233,236,238,1);}"
        "QPushButton#pushButton_close{border:none;border-image:url(:/Room/RoomInfo/ico_gb.png);}");
}

QString bindToastSheet()
{
    return QStringLiteral("font-size:12px;\nfont-family:微软雅黑;\ncolor:rgba(255,255,255,1);\npadding-left:20px;\n"
                          "padding-right:20px;\nbackground-color: rgba(0, 0, 0, 80%);\nborder-radius:6px;");
}

QLineEdit* bindDigitField(QWidget* parent, const char* name, const QRect& geometry, const QString& placeholder,
                          int maxLength)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    field->setPlaceholderText(placeholder);
    // Typed and pasted text must be digits, but setText is not held back by the validator, which
    // is what lets eventFilter put the Chinese hint into the phone field.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), field));
    field->setMaxLength(maxLength);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    return field;
}

QPushButton* bindHandButton(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

vCertificationWidget* vCertificationWidget::getInstance()
{
    return VInstanceOwner::instance<vCertificationWidget>();
}

vCertificationWidget::vCertificationWidget(QWidget* parent)
    : QWidget(parent)
{
    countdown = kBindCountdownStart;
    // Must run before the rest of the constructor, which uses the widgets it creates.
    setupUi();

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    lineEdit_number->installEventFilter(this);
    lineEdit_phone->installEventFilter(this);
    // The toast strip lies over the form across the full width, from y 146 to 183, and so covers
    // part of the phone field at y 134 to 170. Without this attribute it would swallow clicks
    // meant for that field.
    widget_labelToast->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    frame->setGraphicsEffect(shadow);

    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButton_get, &QPushButton::clicked, this, &vCertificationWidget::sltGetCaptcha);
    connect(pushButton_ok, &QPushButton::clicked, this, &vCertificationWidget::sltBindPhone);

    // Keeps input methods from composing text in the code field, which takes digits.
    lineEdit_number->setAttribute(Qt::WA_InputMethodEnabled, false);
    // textChanged also fires for setText and clear, so resets and the inserted hint pass through
    // these two slots just like typing.
    connect(lineEdit_phone, &QLineEdit::textChanged, this, &vCertificationWidget::onPhoneChanged);
    connect(lineEdit_number, &QLineEdit::textChanged, this, &vCertificationWidget::onCodeChanged);

    // A coarse timer may be off by some percent of its interval, which would show as uneven
    // seconds in the countdown.
    countdownTimer.setTimerType(Qt::PreciseTimer);
    connect(&countdownTimer, &QTimer::timeout, this, &vCertificationWidget::sltpTimerOut);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigStartGetCaptchaTimer, this,
            &vCertificationWidget::sltStartTimer);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestBindMobileModFinsh, this,
            &vCertificationWidget::sltRequestBindMobileModFinsh);

    // The half second leaves the success toast on screen before the dialog closes.
    closeTimer.setInterval(kBindCloseDelayMs);
    closeTimer.setSingleShot(true);
    connect(&closeTimer, &QTimer::timeout, this, &QWidget::close);
}

vCertificationWidget::~vCertificationWidget() = default;

void vCertificationWidget::setupUi()
{
    setObjectName(QStringLiteral("certificationWidget"));
    resize(432, 329);
    setWindowTitle(certText("实名认证"));
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(432, 329);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(bindFrameSheet());
    gridLayout->addWidget(frame, 0, 0);

    label_top = new QLabel(certText("实名认证"), frame);
    label_top->setObjectName(QStringLiteral("label_top"));
    label_top->setGeometry(0, 0, 432, 72);
    label_top->setFixedSize(432, 72);
    label_top->setAlignment(Qt::AlignCenter);
    pushButton_close = bindHandButton(frame, "pushButton_close", QRect(400, 10, 22, 22), QString());
    pushButton_close->setFixedSize(22, 22);
    label_text = new QLabel(
        certText("根据《互联网直播服务管理规定》，共同维护安全、绿色、和谐的网络环境，需要您绑定手机"), frame);
    label_text->setObjectName(QStringLiteral("label_text"));
    label_text->setGeometry(32, 72, 368, 55);
    label_text->setAlignment(Qt::AlignCenter);
    label_text->setWordWrap(true);
    lineEdit_phone = bindDigitField(frame, "lineEdit_phone", QRect(92, 134, 248, 36), certText("请输入手机号"), 11);
    lineEdit_number = bindDigitField(frame, "lineEdit_number", QRect(92, 187, 248, 36), certText("请输入验证码"), 4);
    // Sits inside the right end of the code field, x 280 to 333 within 92 to 340. It is created
    // after the field and therefore lies on top of it.
    pushButton_get = bindHandButton(frame, "pushButton_get", QRect(280, 196, 53, 19), certText("获取"));
    pushButton_get->setCheckable(false);
    pushButton_get->setAutoDefault(false);
    pushButton_get->setDefault(false);
    pushButton_ok = bindHandButton(frame, "pushButton_ok", QRect(92, 247, 248, 36), certText("提交资料"));

    widget_labelToast = new QWidget(frame);
    widget_labelToast->setObjectName(QStringLiteral("widget_labelToast"));
    widget_labelToast->setGeometry(0, 146, 432, 37);
    widget_labelToast->setFixedSize(432, 37);
    horizontalLayout = new QHBoxLayout(widget_labelToast);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // The expanding spacers on both sides keep the toast centred and about as wide as its text.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labelToast = new LabelToast(widget_labelToast);
    labelToast->setObjectName(QStringLiteral("labelToast"));
    labelToast->setEnabled(false);
    labelToast->setAlignment(Qt::AlignCenter);
    labelToast->setWordWrap(false);
    // Server texts are shown as they are, never as markup.
    labelToast->setTextFormat(Qt::PlainText);
    labelToast->setStyleSheet(bindToastSheet());
    horizontalLayout->addWidget(labelToast);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    labelToast->hide();
}

void vCertificationWidget::showWindow()
{
    // A dialog already on screen is only brought to the front, so what the user has typed is kept.
    if (isVisible()) {
        activateWindow();
        raise();
        return;
    }
    resetWidget();
    activateWindow();
    show();
}

void vCertificationWidget::resetWidget()
{
    // Clearing a filled field runs its change slot, but clearing an empty one emits nothing. That
    // is why both buttons are also disabled explicitly below.
    lineEdit_number->clear();
    lineEdit_phone->clear();
    lineEdit_phone->setStyleSheet(bindNormalSheet());
    labelToast->close();
    pushButton_get->setEnabled(false);
    pushButton_ok->setEnabled(false);
}

void vCertificationWidget::onPhoneChanged(const QString& text)
{
    // The hint standing in the field counts as no number, so it leaves the code button disabled
    // and the code field read-only.
    const bool entered = !text.isEmpty() && text != certText(kBindPhoneHint);
    pushButton_get->setEnabled(entered);
    lineEdit_number->setReadOnly(!entered);
    // A code belongs to the number it was requested for, so emptying the phone field drops it;
    // that in turn disables the submit button through onCodeChanged.
    if (!entered && !lineEdit_number->text().isEmpty())
        lineEdit_number->clear();
}

void vCertificationWidget::onCodeChanged(const QString& text)
{
    pushButton_ok->setEnabled(!text.isEmpty());
}

bool vCertificationWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Handles mouse presses on the two fields and leaves other events to the base class.
    if (event->type() != QEvent::MouseButtonPress || (watched != lineEdit_number && watched != lineEdit_phone))
        return QWidget::eventFilter(watched, event);
    // A press on the code field before there is a number turns the phone field red and writes the
    // hint into it. The setText call runs onPhoneChanged, which treats the hint as empty.
    if (watched == lineEdit_number && lineEdit_phone->text().isEmpty()) {
        labelToast->showToast(certText(kBindPhoneHint));
        lineEdit_number->setReadOnly(true);
        lineEdit_phone->setStyleSheet(bindWarningSheet());
        lineEdit_phone->setText(certText(kBindPhoneHint));
    } else if (watched == lineEdit_phone && lineEdit_phone->text() == certText(kBindPhoneHint)) {
        // The hint is real text, not a placeholder, so it has to be removed before the user types
        // a number.
        lineEdit_phone->clear();
        lineEdit_phone->setStyleSheet(bindNormalSheet());
    }
    // Returning true keeps the press from the field, so focus must be given by hand. The cast
    // holds because watched is one of the two line edits here.
    static_cast<QWidget*>(watched)->setFocus(Qt::MouseFocusReason);
    return true;
}

void vCertificationWidget::sltGetCaptcha()
{
    const QString phone = lineEdit_phone->text();
    // A malformed number is turned away before the button is disabled, so the user can correct it
    // and press again.
    if (!kxUtility::IsValidPhoneNumber(phone)) {
        labelToast->showToast(certText(kBindBadPhone));
        return;
    }
    // Stays disabled after a successful request too: the signal starts the countdown, and its end
    // enables the button. The failure handler enables it at once for another try.
    pushButton_get->setEnabled(false);
    // Bound to the dialog: the instances may go while the request runs.
    VLiveSession::checks()
        .sendGetMsgCode(phone, 5)
        .then(this, [] { emit vSignalsMgr::getInstance()->sigStartGetCaptchaTimer(); })
        .fail(this, [this](const KxPromiseError& error) {
            labelToast->showToast(error.message());
            pushButton_get->setEnabled(true);
        });
}

void vCertificationWidget::sltBindPhone()
{
    const QString phone = lineEdit_phone->text();
    if (!kxUtility::IsValidPhoneNumber(phone)) {
        labelToast->showToast(certText(kBindBadPhone));
        return;
    }
    const QString code = lineEdit_number->text();
    pushButton_ok->setEnabled(false);
    // The finally handler has no context object, unlike then and fail, so it may run after the
    // dialog is gone; the guarded pointer tells.
    QPointer<vCertificationWidget> self(this);
    VLiveSession::checks()
        .bindMobile(phone, code)
        .then(this, [] { emit vSignalsMgr::getInstance()->sigRequestBindMobileModFinsh(); })
        .fail(this, [this](const KxPromiseError& error) { labelToast->showToast(error.message()); })
        .finally([self] {
            // Runs after success and failure alike, so the submit button does not stay locked.
            if (self)
                self->pushButton_ok->setEnabled(true);
        });
}

void vCertificationWidget::sltStartTimer()
{
    // A second signal during a countdown is ignored; otherwise the extra step below would take a
    // second off the display.
    if (countdownTimer.isActive())
        return;
    countdownTimer.start(1000);
    // Does the first step right away, so the button shows "59s" at once instead of a second later.
    sltpTimerOut();
}

void vCertificationWidget::sltpTimerOut()
{
    // From 60, the call at the start shows "59s", the one 59 seconds later "0s", and the next one
    // reaches -1 and ends the countdown: 60 seconds in all.
    --countdown;
    pushButton_get->setText(QStringLiteral("%1s").arg(countdown, 0, 10));
    // The "-1s" set just above is replaced within the same call, so it is not painted.
    if (countdown < 0) {
        countdownTimer.stop();
        countdown = kBindCountdownStart;
        pushButton_get->setText(certText("获取"));
        pushButton_get->setEnabled(true);
    }
}

// Reacts to the shared signal, not to the reply itself. A repeated signal starts the closing delay
// anew.
void vCertificationWidget::sltRequestBindMobileModFinsh()
{
    labelToast->showToast(certText("绑定成功"));
    closeTimer.start();
}

void vCertificationWidget::resetCountdown()
{
    // Back to the full value, so the next countdown begins at "59s" again and does not go on from
    // where this one stopped.
    countdown = kBindCountdownStart;
    pushButton_get->setText(certText("获取"));
    pushButton_get->setEnabled(true);
    countdownTimer.stop();
}

void vCertificationWidget::closeEvent(QCloseEvent* event)
{
    resetWidget();
    // The countdown does not outlive the dialog: closing it midway ends the wait, and the next
    // request starts a new one.
    if (countdownTimer.isActive())
        resetCountdown();
    // If the user closes the dialog during the half-second delay, the pending timer would
    // otherwise close it again after a quick reopening.
    if (closeTimer.isActive())
        closeTimer.stop();
    QWidget::closeEvent(event);
}

void vCertificationWidget::mousePressEvent(QMouseEvent* event)
{
    const int y = event->pos().y();
    if (event->button() == Qt::LeftButton && y >= kBindDragTop && y <= kBindDragBottom) {
        dragging = true;
        // The distance from the window's corner to the cursor, in screen coordinates. With the
        // window at (500, 300) and a press at (510, 320) it is (10, 20); moving the cursor to
        // (610, 420) then puts the window at (600, 400).
        const QPoint offset = event->globalPos() - frameGeometry().topLeft();
        dragX = offset.x();
        dragY = offset.y();
    }
    QWidget::mousePressEvent(event);
}

void vCertificationWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Tests buttons(), the buttons held down, because button() is empty in move events. A press
    // outside the drag rows leaves dragging false, so the window stays put.
    if (dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - QPoint(dragX, dragY));
    QWidget::mouseMoveEvent(event);
}

void vCertificationWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing any mouse button ends the drag, even if the left one is still held.
    dragging = false;
    QWidget::mouseReleaseEvent(event);
}
