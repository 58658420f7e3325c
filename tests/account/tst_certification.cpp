/*
 * Drives the phone-binding dialog through its child widgets, found by object name, with synthetic
 * key and mouse events. init() puts a BindPorts in place that records the dialog's requests and
 * leaves them open until the test calls the stored resolve or reject; the last test drops it and
 * talks to a local server instead. The dialog is a shared instance, so cleanup() closes the
 * windows and resets the instances to give the next test a new one. Replies take effect through
 * the event loop, which is why their results are polled with a time limit.
 */
#include "CvLiveDouble.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "LabelToast.h"
#include "LoginChainFixture.h"
#include "vCertificationWidget.h"
#include "VDevPhoneCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vSignalsMgr.h"
#include "VStartup.h"
#include "vUserInfoManager.h"
#include "WindowShots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// An upper limit only: the polling macros go on as soon as their condition holds, so a passing
// test does not wait this long.
constexpr int kWaitMs = 20000;
const QString kNewPhone = QStringLiteral("13912345678");

// The name has to match the object name in the form. A wrong name or class gives null, and the
// callers use the result directly.
QLineEdit* field(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}

QPushButton* button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

// A hidden toast counts as none, so text left in the label from an earlier message is not mistaken
// for a new one.
QString toastText(QWidget* dialog)
{
    auto* toast = dialog->findChild<LabelToast*>(QStringLiteral("labelToast"));
    return toast && toast->isVisible() ? toast->text() : QString();
}

// The text of a free-standing toast that shows now over the point.
QString freeToastText(const QPoint& over)
{
    // A toast without a parent is a top-level widget, which toastText() cannot find because it
    // searches only the dialog's children.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* toast = qobject_cast<LabelToast*>(widget);
        if (toast && toast->isVisible() && toast->geometry().contains(over))
            return toast->text();
    }
    return QString();
}

// Key events carrying the text, so that every character meets the validator.
void type(QLineEdit* edit, const QString& text)
{
    for (const QChar ch : text) {
        // A line edit inserts the text of the event, so key code 0 is enough. sendEvent() is
        // synchronous: the field has taken or refused the character when the call returns.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// A request the test settles by hand.
struct PendingRequest
{
    // Nothing sets this back; it starts at 0 because init() makes a new BindPorts for each test.
    int calls = 0;
    QStringList args;
    std::function<void()> resolve;
    std::function<void(const KxPromiseError&)> reject;

    QtPromise::QPromise<void> start(const QStringList& given)
    {
        ++calls;
        args = given;
        // The promise runs this function inside its constructor, so resolve and reject are set
        // before start() returns and a test can call them right after the click. A second start()
        // overwrites both, and the earlier promise can then no longer be settled from here.
        return QtPromise::QPromise<void>(
            [this](const QtPromise::QPromiseResolve<void>& yes, const QtPromise::QPromiseReject<void>& no) {
                // The two callbacks are copied into the stored functions because the references
                // end with the constructor call.
                resolve = [yes] { yes(); };
                reject = [no](const KxPromiseError& error) { no(error); };
            });
    }
};

// The live manager's code and binding requests, settled by the test.
class BindPorts : public CvLiveDouble
{
public:
    PendingRequest code;
    PendingRequest bind;

    QtPromise::QPromise<void> sendGetMsgCode(const QString& phone, int type) override
    {
        // The type is recorded as decimal text so that both arguments fit one string list; type 5
        // is compared as "5".
        return code.start({ phone, QString::number(type) });
    }
    QtPromise::QPromise<void> bindMobile(const QString& phone, const QString& msgCode) override
    {
        return bind.start({ phone, msgCode });
    }
};
} // namespace

// The phone-binding dialog: its field rules and countdown against requests the
// test settles, and a binding against the local server as 10008 (no number).
class TstCertification : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void opensEmpty();
    void fieldRules();
    void codeFieldWantsAPhoneFirst();
    void countdown();
    void closeDuringCountdown();
    void codeRequest_data();
    void codeRequest();
    void binding_data();
    void binding();
    void invalidNumberSendsNothing();
    void dragByTheHeading_data();
    void dragByTheHeading();
    void lateReplyAfterTheDialogWent();
    void bindsAgainstTheServer();

private:
    vCertificationWidget* openDialog();

    std::unique_ptr<BindPorts> m_ports;
};

void TstCertification::init()
{
    // While this object lives, the dialog's requests end up in it instead of in the live manager's
    // own code.
    m_ports = std::make_unique<BindPorts>();
}

void TstCertification::cleanup()
{
    // The windows go first and the request double last, so that no dialog is left that could still
    // send into it. After bindsAgainstTheServer() the pointer is already null, which reset()
    // accepts.
    closeShownWindows();
    VInstanceOwner::resetAll();
    m_ports.reset();
}

vCertificationWidget* TstCertification::openDialog()
{
    // The dialog stays owned by the instance mechanism; a test must not delete it.
    vCertificationWidget* dialog = vCertificationWidget::getInstance();
    dialog->showWindow();
    return dialog;
}

// Empty fields, both buttons disabled and no toast; opening it again while
// it shows keeps what was typed.
void TstCertification::opensEmpty()
{
    vCertificationWidget* dialog = openDialog();
    QCOMPARE(vCertificationWidget::getInstance(), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->size(), QSize(432, 329));
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(field(dialog, "lineEdit_phone")->text().isEmpty());
    QVERIFY(field(dialog, "lineEdit_number")->text().isEmpty());
    QVERIFY(!button(dialog, "pushButton_get")->isEnabled());
    QVERIFY(!button(dialog, "pushButton_ok")->isEnabled());
    QCOMPARE(toastText(dialog), QString());
    QCOMPARE(button(dialog, "pushButton_get")->geometry(), QRect(280, 196, 53, 19));
    QCOMPARE(button(dialog, "pushButton_ok")->text(), QStringLiteral("提交资料"));
    for (const char* name : { "label_top", "label_text", "pushButton_ok", "labelToast" }) {
        auto* widget = dialog->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(widget, name);
        // A style sheet's font is applied when a widget is polished, normally at its first show.
        // The toast is still hidden here, so without this call font() could return the default
        // family.
        widget->ensurePolished();
        QVERIFY2(widget->font().family() == QStringLiteral("微软雅黑"), name);
    }

    type(field(dialog, "lineEdit_phone"), QStringLiteral("138"));
    dialog->showWindow();
    QCOMPARE(field(dialog, "lineEdit_phone")->text(), QStringLiteral("138"));
    // The same showWindow() call that kept "138" in the open dialog has to give an empty field
    // after this close.
    dialog->close();
    QVERIFY(!dialog->isVisible());
    dialog->showWindow();
    QVERIFY(field(dialog, "lineEdit_phone")->text().isEmpty());
}

// Digits only, 11 and 4 at most; "获取" follows the phone, "提交资料" the code.
void TstCertification::fieldRules()
{
    vCertificationWidget* dialog = openDialog();
    QLineEdit* phone = field(dialog, "lineEdit_phone");
    QLineEdit* code = field(dialog, "lineEdit_number");
    // The letter, the dash and the space are refused, which leaves 138 and eight zeros; that makes
    // eleven digits, so the final 99 no longer fits.
    type(phone, QStringLiteral("1a3-8 0000000099"));
    QCOMPARE(phone->text(), QStringLiteral("13800000000"));
    QVERIFY(button(dialog, "pushButton_get")->isEnabled());
    QVERIFY(!code->isReadOnly());
    // The x is refused and 1234 fills the field, so the 5 is dropped.
    type(code, QStringLiteral("1x2345"));
    QCOMPARE(code->text(), QStringLiteral("1234"));
    QVERIFY(button(dialog, "pushButton_ok")->isEnabled());
    QCOMPARE(phone->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!code->testAttribute(Qt::WA_InputMethodEnabled));

    // An emptied phone field also takes back the code step: the code typed for the old number
    // goes, and its field is locked again.
    phone->clear();
    QVERIFY(!button(dialog, "pushButton_get")->isEnabled());
    QVERIFY(code->isReadOnly());
    QVERIFY(code->text().isEmpty());
    QVERIFY(!button(dialog, "pushButton_ok")->isEnabled());
}

// A press on the code field without a number turns the phone field red with
// the hint; a press on the phone field then restores it.
void TstCertification::codeFieldWantsAPhoneFirst()
{
    vCertificationWidget* dialog = openDialog();
    QLineEdit* phone = field(dialog, "lineEdit_phone");
    QLineEdit* code = field(dialog, "lineEdit_number");
    QTest::mouseClick(code, Qt::LeftButton);
    QCOMPARE(toastText(dialog), QStringLiteral("请先输入手机号"));
    // The hint is written into the phone field itself, so the field is not empty although no
    // number was entered. The button must stay disabled all the same.
    QCOMPARE(phone->text(), QStringLiteral("请先输入手机号"));
    QVERIFY(phone->styleSheet().contains(QStringLiteral("rgba(255,49,49,1)")));
    QVERIFY(code->isReadOnly());
    QVERIFY(!button(dialog, "pushButton_get")->isEnabled());

    QTest::mouseClick(phone, Qt::LeftButton);
    QVERIFY(phone->text().isEmpty());
    QVERIFY(!phone->styleSheet().contains(QStringLiteral("rgba(255,49,49,1)")));
    // A window system may decline to activate the dialog, and a widget has focus only in an active
    // window, so the focus is required only when the dialog is active.
    QVERIFY(phone->hasFocus() || !dialog->isActiveWindow());
}

// 59s at once, down to 0s, then "获取" enabled; a second start runs nothing new.
void TstCertification::countdown()
{
    vCertificationWidget* dialog = openDialog();
    QPushButton* get = button(dialog, "pushButton_get");
    // The slot is called directly, which tests the countdown without a number or a request.
    dialog->sltStartTimer();
    QVERIFY(dialog->isCountingDown());
    QCOMPARE(get->text(), QStringLiteral("59s"));
    dialog->sltStartTimer();
    QCOMPARE(get->text(), QStringLiteral("59s"));
    // The ticks are made by hand and the test does not enter the event loop, so no timer event can
    // add one. These 59 calls show 58s to 0s; the sixtieth, after the loop, ends the countdown.
    for (int left = 58; left >= 0; --left) {
        dialog->sltpTimerOut();
        QCOMPARE(get->text(), QStringLiteral("%1s").arg(left));
    }
    // "0s" is still a running second: the end comes with the next tick, not with the number
    // reaching zero.
    QVERIFY(dialog->isCountingDown());
    dialog->sltpTimerOut();
    QCOMPARE(get->text(), QStringLiteral("获取"));
    QVERIFY(get->isEnabled());
    QVERIFY(!dialog->isCountingDown());
    dialog->sltStartTimer();
    QCOMPARE(get->text(), QStringLiteral("59s"));
}

// Closing stops the countdown and gives "获取" back; reopening is empty.
void TstCertification::closeDuringCountdown()
{
    vCertificationWidget* dialog = openDialog();
    type(field(dialog, "lineEdit_phone"), kNewPhone);
    dialog->sltStartTimer();
    // One tick moves the text off its starting value, so that the restart at the end can tell a
    // reset count from a continued one.
    dialog->sltpTimerOut();
    QCOMPARE(button(dialog, "pushButton_get")->text(), QStringLiteral("58s"));
    QTest::mouseClick(button(dialog, "pushButton_close"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->isCountingDown());
    QCOMPARE(button(dialog, "pushButton_get")->text(), QStringLiteral("获取"));
    dialog->showWindow();
    QVERIFY(field(dialog, "lineEdit_phone")->text().isEmpty());
    QVERIFY(!button(dialog, "pushButton_get")->isEnabled());
    QVERIFY(!button(dialog, "pushButton_ok")->isEnabled());
    // Shows 59s and not 57s or 58s, so the close has dropped the remaining seconds as well as the
    // button's text.
    dialog->sltStartTimer();
    QCOMPARE(button(dialog, "pushButton_get")->text(), QStringLiteral("59s"));
}

void TstCertification::codeRequest_data()
{
    // The column name has to match the one in QFETCH. Each row runs with its own init() and
    // cleanup(), hence with a new dialog and new counters.
    QTest::addColumn<bool>("accepted");
    QTest::newRow("sent") << true;
    QTest::newRow("refused") << false;
}

// The code goes out as type 5; the countdown starts on success, a refusal
// shows the server's text and gives the button back.
void TstCertification::codeRequest()
{
    QFETCH(bool, accepted);
    vCertificationWidget* dialog = openDialog();
    QPushButton* get = button(dialog, "pushButton_get");
    type(field(dialog, "lineEdit_phone"), kNewPhone);
    QTest::mouseClick(get, Qt::LeftButton);
    QCOMPARE(m_ports->code.calls, 1);
    QCOMPARE(m_ports->code.args, (QStringList { kNewPhone, QStringLiteral("5") }));
    // The button is locked while the request is open, so a second click cannot ask for another
    // code.
    QVERIFY(!get->isEnabled());
    if (accepted)
        m_ports->code.resolve();
    else
        m_ports->code.reject(KxPromiseError(QStringLiteral("<b>验证码发送过于频繁</b>"), 4203));
    // One of these two waits holds from the start. After a refusal the first one waits for the
    // button to come back; after a success the button is disabled already and the second one waits
    // for the countdown.
    QTRY_COMPARE_WITH_TIMEOUT(get->isEnabled(), !accepted, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->isCountingDown(), accepted, kWaitMs);
    QCOMPARE(get->text(), accepted ? QStringLiteral("59s") : QStringLiteral("获取"));
    QCOMPARE(toastText(dialog), accepted ? QString() : QStringLiteral("<b>验证码发送过于频繁</b>"));
    // The refusal text carries tags on purpose: as plain text they appear literally and server
    // text cannot format the label.
    QCOMPARE(dialog->findChild<LabelToast*>()->textFormat(), Qt::PlainText);
    // Editing the number during the countdown gives the button back, still counting.
    if (accepted) {
        // The field already holds eleven digits, so the 9 is refused. The backspace makes the real
        // edit and leaves 1391234567.
        type(field(dialog, "lineEdit_phone"), QStringLiteral("9"));
        field(dialog, "lineEdit_phone")->backspace();
        QVERIFY(get->isEnabled());
        QCOMPARE(get->text(), QStringLiteral("59s"));
    }
}

void TstCertification::binding_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("bound") << true;
    QTest::newRow("refused") << false;
}

// The code goes as typed; a binding shows "绑定成功" and closes half a second
// later, leaving no word behind; a refusal shows the server's text and keeps
// the fields.
void TstCertification::binding()
{
    QFETCH(bool, accepted);
    vCertificationWidget* dialog = openDialog();
    QPushButton* ok = button(dialog, "pushButton_ok");
    type(field(dialog, "lineEdit_phone"), kNewPhone);
    // Two digits are enough to enable the button; whether the code is right is left to the
    // receiver of the request.
    type(field(dialog, "lineEdit_number"), QStringLiteral("12"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(m_ports->bind.args, (QStringList { kNewPhone, QStringLiteral("12") }));
    QVERIFY(!ok->isEnabled());
    if (accepted)
        m_ports->bind.resolve();
    else
        m_ports->bind.reject(KxPromiseError(QStringLiteral("验证码错误或已失效"), 4204));
    // Both outcomes show a toast, so its appearance marks the moment the reply was handled.
    QTRY_VERIFY_WITH_TIMEOUT(!toastText(dialog).isEmpty(), kWaitMs);
    QCOMPARE(toastText(dialog), accepted ? QStringLiteral("绑定成功") : QStringLiteral("验证码错误或已失效"));
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled() || !dialog->isVisible(), kWaitMs);
    // The success toast stays for half a second before the dialog hides. Polling may land before
    // or after that, so closing and already hidden both count as accepted.
    QCOMPARE(dialog->isClosing() || !dialog->isVisible(), accepted);
    if (accepted) {
        // The position is taken while the dialog still shows, to look for a toast left at that
        // place once it is gone.
        const QPoint centre = dialog->frameGeometry().center();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWaitMs);
        // The closing state has to end with the hide, or the shared dialog would still count as
        // closing at its next opening.
        QVERIFY(!dialog->isClosing());
        QCOMPARE(freeToastText(centre), QString());
    } else {
        // The refusal toast belongs to the dialog; a second, free-standing one over it would be an
        // error.
        QVERIFY(freeToastText(dialog->frameGeometry().center()).isEmpty());
        QVERIFY(ok->isEnabled());
        QCOMPARE(field(dialog, "lineEdit_number")->text(), QStringLiteral("12"));
        QCOMPARE(field(dialog, "lineEdit_phone")->text(), kNewPhone);
    }
}

// Eleven digits satisfy the field rules, so both buttons are enabled, but a number starting with 2
// fails the check made on the click. The refusal is local: no request leaves and both buttons stay
// usable.
void TstCertification::invalidNumberSendsNothing()
{
    vCertificationWidget* dialog = openDialog();
    type(field(dialog, "lineEdit_phone"), QStringLiteral("23800000000"));
    type(field(dialog, "lineEdit_number"), QStringLiteral("1234"));
    QTest::mouseClick(button(dialog, "pushButton_get"), Qt::LeftButton);
    QCOMPARE(toastText(dialog), QStringLiteral("请输入正确的手机号码!"));
    QTest::mouseClick(button(dialog, "pushButton_ok"), Qt::LeftButton);
    QCOMPARE(m_ports->code.calls, 0);
    QCOMPARE(m_ports->bind.calls, 0);
    QVERIFY(button(dialog, "pushButton_get")->isEnabled());
    QVERIFY(button(dialog, "pushButton_ok")->isEnabled());
}

void TstCertification::dragByTheHeading_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("moves");
    QTest::newRow("heading") << 30 << true;
    // A height check that is one line short fails on this row while the row at 30 still passes.
    QTest::newRow("band's last line") << 61 << true;
    QTest::newRow("below the heading") << 100 << false;
}

// Only a press in the heading band drags the frameless dialog.
void TstCertification::dragByTheHeading()
{
    QFETCH(int, y);
    QFETCH(bool, moves);
    vCertificationWidget* dialog = openDialog();
    dialog->move(100, 100);
    const QPoint start = dialog->pos();
    const QPoint local(200, y);
    const QPoint global = dialog->mapToGlobal(local);
    // The local point is worked out anew for each event, because the dialog moves under the
    // pointer during the drag and an earlier local point would no longer match the global one.
    const auto send = [dialog](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, dialog->mapFromGlobal(at), at, Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog, &event);
    };
    send(QEvent::MouseButtonPress, global, Qt::LeftButton);
    // From (100, 100) this takes the dialog to (140, 125) when the press was in the band.
    send(QEvent::MouseMove, global + QPoint(40, 25), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, global + QPoint(40, 25), Qt::NoButton);
    QCOMPARE(dialog->pos(), moves ? start + QPoint(40, 25) : start);
    // This move still reports the left button as held, so the dialog stays put only if the release
    // itself ended the drag.
    send(QEvent::MouseMove, global + QPoint(80, 80), Qt::LeftButton);
    QCOMPARE(dialog->pos(), moves ? start + QPoint(40, 25) : start);
}

// The instances may go while a request runs: its late reply touches nothing.
void TstCertification::lateReplyAfterTheDialogWent()
{
    // A QPointer turns null when its object is deleted, which lets the test prove below that the
    // dialog is really gone.
    QPointer<vCertificationWidget> dialog = openDialog();
    type(field(dialog, "lineEdit_phone"), kNewPhone);
    type(field(dialog, "lineEdit_number"), QStringLiteral("1234"));
    QTest::mouseClick(button(dialog, "pushButton_get"), Qt::LeftButton);
    QTest::mouseClick(button(dialog, "pushButton_ok"), Qt::LeftButton);
    // Both functions are set only by start(), so this shows that both requests are open before the
    // dialog goes.
    QVERIFY(m_ports->code.resolve && m_ports->bind.resolve);
    closeShownWindows();
    VInstanceOwner::resetAll();
    QVERIFY(!dialog);
    // The spies are attached after the reset, so that they watch the instance in use when the
    // replies arrive.
    QSignalSpy timers(vSignalsMgr::getInstance(), &vSignalsMgr::sigStartGetCaptchaTimer);
    QSignalSpy bound(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestBindMobileModFinsh);
    // The stored functions live in the ports and not in the dialog, so they can still be called.
    m_ports->code.resolve();
    m_ports->bind.resolve();
    // Reply handlers run from queued events. Without delivering these, the zero counts below would
    // prove nothing.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(timers.count(), 0);
    QCOMPARE(bound.count(), 0);
}

// As 10008: the code of the server's SMS page binds the number, the live
// manager keeps it and the dialog closes.
void TstCertification::bindsAgainstTheServer()
{
    m_ports.reset(); // the live manager's own requests
    // A local object: it is gone before cleanup() resets the instances.
    LoginChainFixture fixture;
    QVERIFY(fixture.start());
    VStartup::registerPageActionsAndMakers();
    QVERIFY(fixture.login(QStringLiteral("10008"), QStringLiteral("demo8888")));
    // The account has to start without a number, or the checks after the binding could pass on an
    // old value.
    QVERIFY(!vUserInfoManager::getInstance()->hasMobile());

    vCertificationWidget* dialog = openDialog();
    type(field(dialog, "lineEdit_phone"), kNewPhone);
    QTest::mouseClick(button(dialog, "pushButton_get"), Qt::LeftButton);
    // The countdown starts only after a successful reply, so from here on the server has a code to
    // look up.
    QTRY_COMPARE_WITH_TIMEOUT(button(dialog, "pushButton_get")->text(), QStringLiteral("59s"), kWaitMs);
    const QString code = VDevPhoneCommands::sentCode(fixture.server(), kNewPhone, VDevPhoneCommands::kBindType);
    QCOMPARE(code.size(), 4);
    type(field(dialog, "lineEdit_number"), code);
    QVERIFY(grabWindowShot(dialog, QStringLiteral("vCertificationWidget")));
    QTest::mouseClick(button(dialog, "pushButton_ok"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(toastText(dialog), QStringLiteral("绑定成功"), kWaitMs);
    // The number is checked on both sides, in the client's user data and in the server's account.
    QCOMPARE(vUserInfoManager::getInstance()->getMobile(), kNewPhone);
    QCOMPARE(VDevPhoneCommands::mobileOf(fixture.server(), QStringLiteral("10008")), kNewPhone);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWaitMs);
    fixture.stopServer();
}

CV_TEST_MAIN(TstCertification)
#include "tst_certification.moc"
