// The safe-mode unlock popup against the local server (masking, countdown,
// replies and failures, one popup kept by the live manager) and the
// server's unlock rules.

#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "PromiseOutcome.h"
#include "RedPacketCmd.h"
#include "UserCmd.h"
#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevSafeModeCommands.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vSafeModePopup.h"
#include "vUserInfoManager.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

namespace {
// Bounds server answers and also the wait in unlockReplies() for the error label to disappear by
// itself, so it has to exceed the time that label stays up.
constexpr int kWaitMs = 15000;
const QString kUser = QStringLiteral("10001");
// The number the server has on file for kUser, which init() also gives to the client. Some tests
// change the client's copy to tell the two apart.
const QString kBound = QStringLiteral("13800000001");
const QString kSms = QStringLiteral("UserCmd.sendUnlockSafeModeSms");
const QString kUnlock = QStringLiteral("UserCmd.unlockSafeMode");
} // namespace

// Covers the popup and the server's rules with one fixture. Codes are read back from the server
// with sentCode(), server time is a clock the tests move by hand, and the popup's countdown is
// stepped by tick(), so no test has to sit through a minute or a code's lifetime.
class TstSafeMode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void maskedNumber_data();
    void maskedNumber();
    void verifyPageMasksAndAsks_data();
    void verifyPageMasksAndAsks();
    void shortNumberOnlyLogsMasked();
    void countdownSteps();
    void regetWithoutNumberStops();
    void unlockReplies_data();
    void unlockReplies();
    void unlockFailuresShowNothing_data();
    void unlockFailuresShowNothing();
    void smsRefusalIgnored();
    void liveManagerKeepsOnePopup();
    void dragWhileLeftHeld_data();
    void dragWhileLeftHeld();
    void pagesPicture();

    void serverSmsRules();
    void serverCodeLifetimeAndTries();
    void serverRefusesSpending();
    void serverAdminRoute();

private:
    vSafeModePopup* openPopup();
    // Searches m_popup, so openPopup() has to come first; liveManagerKeepsOnePopup() works on
    // another popup and does its own lookups. An unknown name gives null.
    QLabel* label(const char* name) const { return m_popup->findChild<QLabel*>(QLatin1String(name)); }
    QPushButton* codeButton() const { return m_popup->findChild<QPushButton*>(QStringLiteral("pushButton_getCode")); }
    void tick(int times);
    int codeOf(const QtPromise::QPromise<KxServerResponse>& promise);
    int postAdmin(const QByteArray& path, const QJsonObject& body, const QByteArray& token);

    QTemporaryDir m_dir;
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<vSafeModePopup> m_popup;
    // The server's time in milliseconds. The clock function shares ownership, so the value lives
    // as long as either side needs it, and being atomic it may be read on another thread while a
    // test moves it.
    std::shared_ptr<std::atomic<qint64>> m_now;
};

void TstSafeMode::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    // Relative paths resolve inside the temporary directory from here on, so files written that
    // way go when m_dir is destroyed.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TstSafeMode::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServerAs(*m_server, kUser));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kUser);
    // A fixed start makes send gaps and code lifetimes depend only on what a test adds. A new
    // clock is made each time, so no shift carries over.
    m_now = std::make_shared<std::atomic<qint64>>(1'800'000'000'000);
    // The lambda copies this pointer instead of capturing the fixture, so replacing m_now later
    // does not take the clock away from a server that still uses it.
    const auto now = m_now;
    VDevSafeModeCommands::setClock(*m_server, [now] { return now->load(); });
    VDevSafeModeCommands::setSafeMode(*m_server, kUser, true);
    vUserInfoManager::getInstance()->setMobile(kBound);
}

// The popup goes before the server it talks to. closeShownWindows() takes care of windows m_popup
// does not own, such as the live manager's. Either pointer may be empty by now, as after
// unlockFailuresShowNothing() has dropped the server, and resetting it again does nothing.
void TstSafeMode::cleanup()
{
    m_popup.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// The popup is shown before a page is chosen because the tests check labels with isVisible(),
// which is false inside a hidden window. The returned pointer stays owned by m_popup.
vSafeModePopup* TstSafeMode::openPopup()
{
    m_popup = std::make_unique<vSafeModePopup>();
    m_popup->show();
    return m_popup.get();
}

// Runs the countdown slot by name, directly and without waiting a second per step. invokeMethod()
// returns false when there is no such slot; QVERIFY then leaves this helper, not the calling test.
void TstSafeMode::tick(int times)
{
    for (int i = 0; i < times; ++i)
        QVERIFY(QMetaObject::invokeMethod(m_popup.get(), "sltCodeSendCountdown", Qt::DirectConnection));
}

// Folds the outcomes into one number: the reply's code, the error code of a rejection, or -1 when
// nothing settles in time. Tests can then compare with the server's constants whichever way a
// refusal arrives.
int TstSafeMode::codeOf(const QtPromise::QPromise<KxServerResponse>& promise)
{
    const auto outcome = trackPromise(promise);
    if (!QTest::qWaitFor([&] { return outcome->settled; }, kWaitMs))
        return -1;
    return outcome->rejected ? outcome->errorCode : outcome->value.code;
}

// Posts JSON with the given token and returns the HTTP status, or -1 when no answer comes in time.
int TstSafeMode::postAdmin(const QByteArray& path, const QJsonObject& body, const QByteArray& token)
{
    // Local to the call, and the parent of the reply it creates, so the reply is freed on the
    // timeout path too.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(m_server->httpBase() + QString::fromLatin1(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(VDevAdminPush::kTokenHeader, token);
    QNetworkReply* reply = manager.post(request, QJsonDocument(body).toJson());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!finished.wait(kWaitMs))
        return -1;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

void TstSafeMode::maskedNumber_data()
{
    // Eleven characters or more keep the first three and the last four with four stars between,
    // however many are hidden: four in "13800000001", six in "+861391234567". Ten characters
    // become stars altogether, so a short number shows no digit.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("masked");
    QTest::newRow("11 digits") << "13800000001"
                               << "138****0001";
    QTest::newRow("13 characters") << "+861391234567"
                                   << "+86****4567";
    QTest::newRow("10 characters") << "1380000000"
                                   << "****";
    QTest::newRow("empty") << ""
                           << "";
}

void TstSafeMode::maskedNumber()
{
    QFETCH(QString, number);
    QFETCH(QString, masked);
    QCOMPARE(vSafeModePopup::maskedNumber(number), masked);
}

void TstSafeMode::verifyPageMasksAndAsks_data()
{
    // Only numbers long enough to be used belong here; shortNumberOnlyLogsMasked() has the other
    // case.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("masked");
    QTest::newRow("11 digits") << "13800000001"
                               << "138****0001";
    QTest::newRow("13 characters") << "+861391234567"
                                   << "+86****4567";
}

// The label and the log show the masked number; the code goes to the
// account's bound number whatever number the client names.
void TstSafeMode::verifyPageMasksAndAsks()
{
    QFETCH(QString, number);
    QFETCH(QString, masked);
    vUserInfoManager::getInstance()->setMobile(number);
    // The capture starts before the page is chosen, since choosing it is what sends the request
    // and may log the number.
    CvLogCapture log;
    openPopup()->setPage(2);
    QCOMPARE(m_popup->page(), 2);
    QCOMPARE(label("label_phone")->text(), masked);
    QCOMPARE(codeButton()->text(), QStringLiteral("60S"));
    QVERIFY(!codeButton()->isEnabled());
    QVERIFY(label("label_codeSended")->isVisible());
    QVERIFY(label("label_error")->isHidden());
    QVERIFY(m_popup->isCountingDown());
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kSms).size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!VDevSafeModeCommands::sentCode(*m_server, kUser).isEmpty(), kWaitMs);
    // Checked after the server has made the code, so lines logged while the request was on its way
    // are covered too.
    QVERIFY(!log.joined().contains(number));
    // The waits above let the popup's own timer run, so one second may have passed.
    QVERIFY(codeButton()->text() == QStringLiteral("60S") || codeButton()->text() == QStringLiteral("59S"));
}

// A ten-character number still turns the page, but starts no countdown: the label keeps its former
// text, the log shows stars, and the button is ready for another attempt.
void TstSafeMode::shortNumberOnlyLogsMasked()
{
    openPopup();
    const QString before = label("label_phone")->text();
    vUserInfoManager::getInstance()->setMobile(QStringLiteral("1380000000"));
    CvLogCapture log;
    m_popup->setPage(2);
    QCOMPARE(m_popup->page(), 2);
    QCOMPARE(label("label_phone")->text(), before);
    QVERIFY(log.joined().contains(QStringLiteral("无效手机号****")));
    QVERIFY(!log.joined().contains(QStringLiteral("1380000000")));
    QCOMPARE(codeButton()->text(), QStringLiteral("重新发送"));
    QVERIFY(codeButton()->isEnabled());
    QVERIFY(!m_popup->isCountingDown());
}

// Sixty-one steps lead from "60S" to the resend text. Nothing here waits, so the popup's own timer
// cannot add a step between the checks.
void TstSafeMode::countdownSteps()
{
    openPopup()->setPage(2);
    tick(1);
    QCOMPARE(codeButton()->text(), QStringLiteral("59S"));
    // Three steps in, at 57, the note that the code was sent is still there; the next step, to 56,
    // hides it.
    tick(2);
    QVERIFY(!label("label_codeSended")->isHidden());
    tick(1);
    QVERIFY(label("label_codeSended")->isHidden());
    // From 56 down to 0. The button is still locked at "0S" and is released by one further step.
    tick(56);
    QCOMPARE(codeButton()->text(), QStringLiteral("0S"));
    QVERIFY(!codeButton()->isEnabled());
    tick(1);
    QCOMPARE(codeButton()->text(), QStringLiteral("重新发送"));
    QVERIFY(codeButton()->isEnabled());
    QVERIFY(!m_popup->isCountingDown());
    QCOMPARE(m_popup->countdownValue(), 0);
}

// Asking again once the number is gone ends a countdown that is already running, so the button
// does not stay locked.
void TstSafeMode::regetWithoutNumberStops()
{
    openPopup()->setPage(2);
    QVERIFY(m_popup->isCountingDown());
    vUserInfoManager::getInstance()->setMobile(QString());
    QVERIFY(QMetaObject::invokeMethod(m_popup.get(), "sltReGetVerificationCode", Qt::DirectConnection));
    QVERIFY(label("label_codeSended")->isHidden());
    QCOMPARE(codeButton()->text(), QStringLiteral("重新发送"));
    QVERIFY(codeButton()->isEnabled());
    QVERIFY(!m_popup->isCountingDown());
}

void TstSafeMode::unlockReplies_data()
{
    // "right" is replaced in unlockReplies() by the code the server has sent, which does not exist
    // yet when the rows are built. "x" is typed as it is.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("expire");
    QTest::addColumn<bool>("leaveSafeMode");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("page");
    QTest::newRow("empty") << "" << false << false << "验证码为空" << 2;
    QTest::newRow("wrong 1006") << "x" << false << false << "验证码有误" << 2;
    QTest::newRow("expired 1007") << "right" << true << false << "验证码有误" << 2;
    QTest::newRow("right") << "right" << false << false << "" << 3;
}

void TstSafeMode::unlockReplies()
{
    QFETCH(QString, typed);
    QFETCH(bool, expire);
    QFETCH(bool, leaveSafeMode);
    QFETCH(QString, error);
    QFETCH(int, page);
    openPopup()->setPage(2);
    QTRY_VERIFY_WITH_TIMEOUT(!VDevSafeModeCommands::sentCode(*m_server, kUser).isEmpty(), kWaitMs);
    const QString code = VDevSafeModeCommands::sentCode(*m_server, kUser);
    // Moves the server's clock one millisecond past the code's lifetime. This has to follow the
    // sending, since the lifetime counts from there.
    if (expire)
        *m_now += VDevSafeModeCommands::kCodeValidMs + 1;
    if (leaveSafeMode)
        VDevSafeModeCommands::setSafeMode(*m_server, kUser, false);
    m_popup->findChild<QLineEdit*>(QStringLiteral("lineEdit_code"))->setText(typed == "right" ? code : typed);
    QTest::mouseClick(m_popup->findChild<QPushButton*>(QStringLiteral("pushButton_relieveSafe")), Qt::LeftButton);
    // An empty entry is answered by the popup itself, within the click: the error is there before
    // any wait, and no unlock request has reached the server.
    if (typed.isEmpty()) {
        QVERIFY(label("label_error")->isVisible());
        QCOMPARE(m_server->requests(kUnlock).size(), 0);
    }
    // Ends on success or on an error, whichever comes, so a wrong outcome fails at the page check
    // instead of using up the wait.
    QTRY_COMPARE_WITH_TIMEOUT(m_popup->page() == 3 || label("label_error")->isVisible(), true, kWaitMs);
    QCOMPARE(m_popup->page(), page);
    if (!error.isEmpty())
        QCOMPARE(label("label_error")->text(), error);
    // The server's state has to agree with the popup: page 3 goes with an account that has left
    // safe mode.
    QCOMPARE(VDevSafeModeCommands::isInSafeMode(*m_server, kUser), page != 3 && !leaveSafeMode);
    if (!error.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(label("label_error")->isHidden(), kWaitMs);
}

void TstSafeMode::unlockFailuresShowNothing_data()
{
    QTest::addColumn<bool>("serverGone");
    QTest::newRow("other code") << false;
    QTest::newRow("transport failure") << true;
}

// Only an empty or wrong code is told; other failures leave the page as it was.
void TstSafeMode::unlockFailuresShowNothing()
{
    QFETCH(bool, serverGone);
    openPopup()->setPage(2);
    QTRY_VERIFY_WITH_TIMEOUT(!VDevSafeModeCommands::sentCode(*m_server, kUser).isEmpty(), kWaitMs);
    const QString code = VDevSafeModeCommands::sentCode(*m_server, kUser);
    // Two ways to fail with the right code: the server is gone, or it answers for an account that
    // is no longer in safe mode.
    if (serverGone)
        m_server.reset();
    else
        VDevSafeModeCommands::setSafeMode(*m_server, kUser, false);
    CvLogCapture log;
    m_popup->findChild<QLineEdit*>(QStringLiteral("lineEdit_code"))->setText(code);
    QTest::mouseClick(m_popup->findChild<QPushButton*>(QStringLiteral("pushButton_relieveSafe")), Qt::LeftButton);
    // An ask sent after the popup's settles after it: the popup's answer has been handled.
    const auto later = trackPromise(UserCmd_unlockSafeMode(vUserInfoManager::getInstance()->getMobile(), code));
    // How this later ask ends does not matter, only that it has ended. The longer limit leaves
    // time for a request whose server is gone.
    QTRY_VERIFY_WITH_TIMEOUT(later->settled, 60000);
    // The failed call must not show up in the log under its name either.
    QVERIFY2(!log.joined().contains(QStringLiteral("UserCmd_unlockSafeMode")), qPrintable(log.joined()));
    QVERIFY(label("label_error")->isHidden());
    QCOMPARE(m_popup->page(), 2);
    QCOMPARE(m_popup->findChild<QLineEdit*>(QStringLiteral("lineEdit_code"))->text(), code);
}

// The code request's reply and failures are ignored: the countdown runs on.
void TstSafeMode::smsRefusalIgnored()
{
    // Changed before the page sends its request, so the server answers for an account outside safe
    // mode.
    VDevSafeModeCommands::setSafeMode(*m_server, kUser, false);
    openPopup()->setPage(2);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kSms).size(), 1, kWaitMs);
    // The answers come in order: once a later one settled, the popup's has arrived.
    const auto probe = trackPromise(UserCmd_sendUnlockSafeModeSms(QStringLiteral("13800000000")));
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
    QVERIFY(!codeButton()->isEnabled());
    // Seconds may pass during the waits, so the form of the text is checked and not a number.
    QVERIFY(codeButton()->text().endsWith(QLatin1Char('S')));
    QVERIFY(label("label_error")->isHidden());
    QVERIFY(m_popup->isCountingDown());
}

void TstSafeMode::dragWhileLeftHeld_data()
{
    // pressed is the button of the press event, held the buttons reported with the move. The popup
    // has to follow only when the press was left and held includes left, which is the case in the
    // first two rows.
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left") << int(Qt::LeftButton) << int(Qt::LeftButton) << true;
    QTest::newRow("left among others") << int(Qt::LeftButton) << int(Qt::LeftButton | Qt::RightButton) << true;
    QTest::newRow("right held") << int(Qt::LeftButton) << int(Qt::RightButton) << false;
    QTest::newRow("right pressed") << int(Qt::RightButton) << int(Qt::LeftButton) << false;
}

// A left press drags the popup while the left button is among those held.
void TstSafeMode::dragWhileLeftHeld()
{
    QFETCH(int, pressed);
    QFETCH(int, held);
    QFETCH(bool, moves);
    vSafeModePopup popup;
    popup.move(300, 200);
    // Read back instead of assuming (300, 200), so the comparison does not depend on where the
    // window system put the popup.
    const QPoint start = popup.frameGeometry().topLeft();
    const QPoint at = start + QPoint(40, 30);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 30), QPointF(at), Qt::MouseButton(pressed),
                      Qt::MouseButtons(pressed), Qt::NoModifier);
    QApplication::sendEvent(&popup, &press);
    // A move has no button of its own, so the held ones come in the following argument. From (40,
    // 30) to (110, 70) is a shift of (70, 40), the distance the popup has to travel.
    QMouseEvent move(QEvent::MouseMove, QPointF(110, 70), QPointF(at + QPoint(70, 40)), Qt::NoButton,
                     Qt::MouseButtons(held), Qt::NoModifier);
    QApplication::sendEvent(&popup, &move);
    QCOMPARE(popup.frameGeometry().topLeft(), moves ? start + QPoint(70, 40) : start);
}

// F4: two notices and a close in between keep one popup and its countdown.
void TstSafeMode::liveManagerKeepsOnePopup()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->showSafeModePopup();
    QPointer<vSafeModePopup> popup = live->getSafeModePopup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->windowTitle(), QStringLiteral("vSafeModePopup"));
    QCOMPARE(popup->page(), 1);
    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("pushButton_settle")), Qt::LeftButton);
    QCOMPARE(popup->page(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kSms).size(), 1, kWaitMs);
    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("pushButton_SettleClose")), Qt::LeftButton);
    QVERIFY(popup->isHidden());
    // An object given to deleteLater() lives until this event is handled. Without handling it
    // here, a popup marked for deletion on closing would still look alive in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(popup);
    QVERIFY(popup->isCountingDown());
    live->showSafeModePopup();
    QCOMPARE(live->getSafeModePopup(), popup.data());
    QVERIFY(popup->isVisible());
    // Opening again returns to the first page but leaves the countdown running and the code button
    // locked, so closing the popup does not shorten the wait for another code.
    QCOMPARE(popup->page(), 1);
    QVERIFY(popup->isCountingDown());
    QVERIFY(!popup->findChild<QPushButton*>(QStringLiteral("pushButton_getCode"))->isEnabled());
}

void TstSafeMode::pagesPicture()
{
    openPopup()->setPage(2);
    QVERIFY(QTest::qWaitForWindowExposed(m_popup.get()));
    // The picture goes to the folder named by the environment variable, or else to the system's
    // temporary one. A folder that could not be made shows up when save() fails.
    const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    const QImage settle = m_popup->grab().toImage();
    QVERIFY(settle.save(folder + QStringLiteral("/vSafeModePopup.png")));
    // grab() renders in device pixels, so this size holds for a scale factor of 1; a factor of 2
    // would give 528 by 452.
    QCOMPARE(settle.size(), QSize(264, 226));
    // The panel's own colour, drawn under the title.
    QCOMPARE(QColor(settle.pixel(10, 10)), QColor(46, 53, 67));
    // The form gives its buttons no cursor of their own.
    const QList<QPushButton*> buttons = m_popup->findChildren<QPushButton*>();
    // The fixed number keeps the loop from passing because the search found too few buttons.
    QCOMPARE(buttons.size(), 8);
    for (const QPushButton* button : buttons)
        QVERIFY2(!button->testAttribute(Qt::WA_SetCursor), qPrintable(button->objectName()));
}

// S1: the code goes only to the account's bound number, one a minute.
void TstSafeMode::serverSmsRules()
{
    CvLogCapture log;
    // The request names a number that is not the account's and still succeeds with code 1; the log
    // then shows the bound number, masked, and not the one that was named.
    QCOMPARE(codeOf(UserCmd_sendUnlockSafeModeSms(QStringLiteral("13900000009"))), 1);
    const QString code = VDevSafeModeCommands::sentCode(*m_server, kUser);
    QCOMPARE(code.size(), 6);
    QVERIFY(log.joined().contains(code));
    QVERIFY(log.joined().contains(QStringLiteral("138****0001")));
    QVERIFY(!log.joined().contains(QStringLiteral("13900000009")));
    // The clock has not moved since the first code, so this comes too soon. The refusal leaves the
    // earlier code in place.
    QCOMPARE(codeOf(UserCmd_sendUnlockSafeModeSms(kBound)), VDevSafeModeCommands::kTooSoon);
    QCOMPARE(VDevSafeModeCommands::sentCode(*m_server, kUser), code);
    *m_now += VDevSafeModeCommands::kSendGapMs;
    // The clock moved by exactly the gap, so the gap's end already counts as late enough.
    QCOMPARE(codeOf(UserCmd_sendUnlockSafeModeSms(kBound)), 1);
    const QString second = VDevSafeModeCommands::sentCode(*m_server, kUser);
    // Another account's session cannot use it.
    const VDevAccounts::Session* other = m_server->accounts().openSession(QStringLiteral("10002"));
    QVERIFY(other);
    // Puts the second account into safe mode too, so that its refusal is about the code and not
    // about having nothing to unlock.
    VDevSafeModeCommands::setSafeMode(*m_server, QStringLiteral("10002"), true);
    // From here on the client's calls carry the second account's session.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), other->id);
    QCOMPARE(codeOf(UserCmd_unlockSafeMode(kBound, second)), VDevSafeModeCommands::kExpiredCode);
    QVERIFY(VDevSafeModeCommands::isInSafeMode(*m_server, kUser));
    QVERIFY(VDevSafeModeCommands::isInSafeMode(*m_server, QStringLiteral("10002")));
}

void TstSafeMode::serverCodeLifetimeAndTries()
{
    // With no code sent at all, the answer is the same as for an expired one.
    QCOMPARE(codeOf(UserCmd_unlockSafeMode(kBound, QStringLiteral("123456"))), VDevSafeModeCommands::kExpiredCode);
    QCOMPARE(codeOf(UserCmd_sendUnlockSafeModeSms(kBound)), 1);
    const QString code = VDevSafeModeCommands::sentCode(*m_server, kUser);
    // Starts at 1 and so makes one wrong try fewer than the limit; the right code still works as
    // the last try.
    for (int i = 1; i < VDevSafeModeCommands::kMaxTries; ++i)
        QCOMPARE(codeOf(UserCmd_unlockSafeMode(kBound, QStringLiteral("x"))), VDevSafeModeCommands::kWrongCode);
    QCOMPARE(codeOf(UserCmd_unlockSafeMode(kBound, code)), 1);
    QVERIFY(!VDevSafeModeCommands::isInSafeMode(*m_server, kUser));

    // Five wrong answers spend the code; an old code expires.
    VDevSafeModeCommands::setSafeMode(*m_server, kUser, true);
    *m_now += VDevSafeModeCommands::kSendGapMs;
    QCOMPARE(codeOf(UserCmd_sendUnlockSafeModeSms(kBound)), 1);
    const QString spent = VDevSafeModeCommands::sentCode(*m_server, kUser);
    // Starts at 0 and so uses up the whole limit. The right code is then refused as expired, not
    // as wrong.
    for (int i = 0; i < VDevSafeModeCommands::kMaxTries; ++i)
        QCOMPARE(codeOf(UserCmd_unlockSafeMode(kBound, QStringLiteral("x"))), VDevSafeModeCommands::kWrongCode);
    QCOMPARE(codeOf(UserCmd_unlockSafeMode(kBound, spent)), VDevSafeModeCommands::kExpiredCode);
    *m_now += VDevSafeModeCommands::kSendGapMs;
    // A spent code does not block the account: once the gap has passed, a new one can be sent.
    QCOMPARE(codeOf(UserCmd_sendUnlockSafeModeSms(kBound)), 1);
    const QString late = VDevSafeModeCommands::sentCode(*m_server, kUser);
    *m_now += VDevSafeModeCommands::kCodeValidMs + 1;
    QCOMPARE(codeOf(UserCmd_unlockSafeMode(kBound, late)), VDevSafeModeCommands::kExpiredCode);
    QVERIFY(VDevSafeModeCommands::isInSafeMode(*m_server, kUser));
}

void TstSafeMode::serverRefusesSpending()
{
    // The same packet is sent in and out of safe mode, so the mode is the one thing that differs.
    const auto send = [] { return RedPacketCmd_sendRedPacket(QStringLiteral("1"), false, 0, QStringLiteral("20001")); };
    QCOMPARE(codeOf(send()), VDevSafeModeCommands::kSpendingRefused);
    VDevSafeModeCommands::setSafeMode(*m_server, kUser, false);
    // The packet may still be refused for another reason; what counts is that the safe-mode
    // refusal is gone.
    QVERIFY(codeOf(send()) != VDevSafeModeCommands::kSpendingRefused);
}

void TstSafeMode::serverAdminRoute()
{
    // Starts outside safe mode, so that switching it on is a visible change and a refused request
    // can be seen to change nothing.
    VDevSafeModeCommands::setSafeMode(*m_server, kUser, false);
    const QByteArray token = m_server->adminToken().toUtf8();
    const QJsonObject on { { QStringLiteral("userId"), kUser } };
    QCOMPARE(postAdmin(VDevSafeModeCommands::kAdminPath, on, "wrong"), 403);
    QVERIFY(!VDevSafeModeCommands::isInSafeMode(*m_server, kUser));
    // The body holds just the user id; without an "on" value the route switches safe mode on.
    QCOMPARE(postAdmin(VDevSafeModeCommands::kAdminPath, on, token), 200);
    QVERIFY(VDevSafeModeCommands::isInSafeMode(*m_server, kUser));
    QCOMPARE(postAdmin(VDevSafeModeCommands::kAdminPath,
                       { { QStringLiteral("userId"), kUser }, { QStringLiteral("on"), false } }, token),
             200);
    QVERIFY(!VDevSafeModeCommands::isInSafeMode(*m_server, kUser));
    // The notice sent by hand puts the account into safe mode too.
    QCOMPARE(postAdmin(VDevAdminPush::kPath,
                       { { QStringLiteral("name"), QLatin1String(VDevSafeModeCommands::kNoticePush) },
                         { QStringLiteral("userId"), kUser } },
                       token),
             200);
    QVERIFY(VDevSafeModeCommands::isInSafeMode(*m_server, kUser));
}

CV_WEBENGINE_TEST_MAIN(TstSafeMode)
#include "tst_safemode.moc"
