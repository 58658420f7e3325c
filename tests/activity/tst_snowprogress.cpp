// The snow-rain task strip over the gift panel and the snow-rain failure
// popup, against the local server.
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "vActivityWebResultManager.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VDevSnowTaskCommands.h"
#include "vFaildWidget.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vSignalsMgr.h"
#include "vSnowProgress.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString kSnowRoom = QStringLiteral("880001");
const QString kSnowOwn = QStringLiteral("10001");
const QString kSnowAnchor = QStringLiteral("10002");
// A second receiver, distinct from the anchor and from the logged-in user, so a request or reply
// can be told apart by its id or score.
const QString kSnowOther = QStringLiteral("10010");
const QString kDetail = QStringLiteral("HongBaoRainCmd.getUserHongbaoTaskDetail");
// Well above the 3000 ms by which one test holds replies back.
constexpr int kSnowWaitMs = 30000;

// Gives null when the strip has no such bar; stripForm() checks for that.
QProgressBar* snowBar(const QWidget* strip)
{
    return strip->findChild<QProgressBar*>(QStringLiteral("progressBar"));
}

void saveSnowShot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    QVERIFY(widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

// Delivers the event straight to the widget and returns once it has been handled, without moving
// the real pointer. The local position is derived from the global one at the time of sending, so
// it stays right after the window has moved.
void sendSnowMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                   const QPoint& global)
{
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}
} // namespace

// The strip tests drive vSnowProgress through the signal hub and compare the bar with the requests
// the server recorded. The popup tests use vFaildWidget directly or through the result manager and
// need no server, so init() leaves starting one to startServer().
class TstSnowProgress : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stripForm();
    void stripShowsTheReply();
    void stripRequestRules();
    void stripKeepsItsValues_data();
    void stripKeepsItsValues();
    void formerReceiversReplyDropped();

    void failurePopupForm();
    void failurePopupTimer();
    void failurePopupDrag_data();
    void failurePopupDrag();
    void failurePopupFromTheResultManager();

private:
    bool startServer();
    // Needs startServer() first, because the server pointer is null until then.
    int requests() const { return m_server->requests(kDetail).size(); }
    QString askedUser(int index) const
    {
        // The index must be below requests(), as value() returns a default entry beyond the end.
        // The tests therefore wait for the count or the reply before asking.
        return m_server->requests(kDetail).value(index).message->stringValue(QStringLiteral("userId"));
    }

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QWidget> m_panel;
};

void TstSnowProgress::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kSnowRoom);
    // The logged-in user differs from both receivers, so a request naming this id instead of the
    // chosen receiver would show up.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSnowOwn);
    m_panel = std::make_unique<QWidget>();
    m_panel->setWindowTitle(QStringLiteral("snow strip host"));
    // As wide as the strip, which is 369 by 46.
    m_panel->resize(369, 399);
}

void TstSnowProgress::cleanup()
{
    // The strips are locals of the test functions and are gone by now. Each has taken itself off
    // the panel's child list, so the panel does not delete it a second time.
    m_panel.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Reports failure as a result instead of checking here, so that QVERIFY in the caller ends the
// test itself.
bool TstSnowProgress::startServer()
{
    m_server = std::make_unique<VDevServer>();
    if (!useBuilderServer(*m_server))
        return false;
    const VDevAccounts::Session* session = m_server->accounts().openSession(kSnowOwn);
    if (!session)
        return false;
    // Stores the id of the session just opened for the user that init() put in the configuration.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    return true;
}

// ---- The strip ----

void TstSnowProgress::stripForm()
{
    vSnowProgress strip(m_panel.get());
    QCOMPARE(strip.parentWidget(), m_panel.get());
    QVERIFY(!strip.isWindow());
    // The strip starts hidden and stays so until it is asked for.
    QVERIFY(strip.isHidden());
    QCOMPARE(strip.objectName(), QStringLiteral("vSnowProgress"));
    QCOMPARE(strip.size(), QSize(369, 46));
    QVERIFY(strip.testAttribute(Qt::WA_TranslucentBackground));
    QProgressBar* bar = snowBar(&strip);
    QVERIFY(bar);
    QCOMPARE(bar->geometry(), QRect(275, 17, 84, 12));
    // These are the numbers the bar starts with, before any reply. Tests waiting for a reply look
    // for other values.
    QCOMPARE(bar->text(), QStringLiteral("50000/80000"));
    QCOMPARE(bar->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    auto* text = strip.findChild<QLabel*>(QStringLiteral("textLab"));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("主播收集活动礼物即可累计【下雪啦】进度"));
    QCOMPARE(text->layoutDirection(), Qt::RightToLeft);
    auto* icon = strip.findChild<QLabel*>(QStringLiteral("icePicLab"));
    QVERIFY(icon);
    // The icon covers x 260 to 285 and the bar starts at 275, so they overlap by 11 pixels.
    // Siblings are painted in child order, which makes the order checked below decide which one is
    // on top.
    QCOMPARE(icon->geometry(), QRect(260, 10, 26, 26));
    // The icon lies over the bar's left end.
    QVERIFY(strip.children().indexOf(icon) > strip.children().indexOf(bar));
    QVERIFY(!strip.isProgressActive());
    QVERIFY(strip.userId().isEmpty());
}

// The receiver's pair, also over a smaller maximum the bar had before.
void TstSnowProgress::stripShowsTheReply()
{
    QVERIFY(startServer());
    // A child is visible only while its parent is, so the isVisible() check on the strip needs the
    // panel shown.
    m_panel->show();
    vSnowProgress strip(m_panel.get());
    QProgressBar* bar = snowBar(&strip);
    // QProgressBar ignores a value above its maximum. With the maximum still at 50, a score of 120
    // would be dropped, so the strip has to set 300 before 120.
    bar->setMaximum(50);
    bar->setValue(50);
    strip.setUserId(kSnowAnchor);
    // The strip is still hidden, so the new receiver is stored without a request.
    QCOMPARE(requests(), 0);
    emit vSignalsMgr::getInstance()->sigShowSnowProgress();
    QVERIFY(strip.isVisible());
    QVERIFY(strip.isProgressActive());
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("120/300"), kSnowWaitMs);
    QCOMPARE(askedUser(0), kSnowAnchor);
    saveSnowShot(&strip, QStringLiteral("vSnowProgress"));
    // A score above the bar's present maximum: the new maximum goes first.
    VDevSnowTaskCommands::setScore(*m_server, kSnowAnchor, 2500);
    // The bar now ends at 300. The score of 2500 fits only once the maximum has become 3000.
    emit vSignalsMgr::getInstance()->sigUpdateSnowProgress();
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("2500/3000"), kSnowWaitMs);
}

// Which signal asks, by the strip's state; each request names the stored user.
void TstSnowProgress::stripRequestRules()
{
    QVERIFY(startServer());
    m_panel->show();
    vSnowProgress strip(m_panel.get());
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    // Hidden: a gift push asks nothing, a receiver change only stores the id.
    emit hub->sigUpdateSnowProgress();
    strip.setUserId(kSnowOther);
    QCOMPARE(requests(), 0);
    QCOMPARE(strip.userId(), kSnowOther);
    emit hub->sigShowSnowProgress();
    QTRY_COMPARE_WITH_TIMEOUT(requests(), 1, kSnowWaitMs);
    QCOMPARE(askedUser(0), kSnowOther);
    // Active and shown: a gift push and a receiver change ask again.
    emit hub->sigUpdateSnowProgress();
    QTRY_COMPARE_WITH_TIMEOUT(requests(), 2, kSnowWaitMs);
    strip.setUserId(kSnowAnchor);
    QTRY_COMPARE_WITH_TIMEOUT(requests(), 3, kSnowWaitMs);
    QCOMPARE(askedUser(2), kSnowAnchor);
    // Waits for the third answer, so that no reply is still on its way when the strip is hidden.
    QTRY_COMPARE_WITH_TIMEOUT(snowBar(&strip)->text(), QStringLiteral("120/300"), kSnowWaitMs);
    // Another gift hides it; nothing asks until an activity gift is chosen again.
    emit hub->sigHideSnowProgress();
    QVERIFY(strip.isHidden());
    QVERIFY(!strip.isProgressActive());
    emit hub->sigUpdateSnowProgress();
    // Neither this nor the signal before it may ask. A stray request would take index 3 in the log
    // with this id, and the check for an empty id there would fail.
    strip.setUserId(kSnowOther);
    // No receiver chosen: the request goes out with an empty id.
    strip.setUserId(QString());
    emit hub->sigShowSnowProgress();
    QTRY_COMPARE_WITH_TIMEOUT(requests(), 4, kSnowWaitMs);
    QCOMPARE(askedUser(3), QString());
    QVERIFY(strip.isVisible());
}

void TstSnowProgress::stripKeepsItsValues_data()
{
    // The mode travels as an int and is cast back in the test. An empty toast marks the row whose
    // outcome is looked up in the log instead.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("refused") << int(VDevSnowTaskCommands::Mode::Refused) << QStringLiteral("下雪啦进度暂时无法查询")
                             << QString();
    QTest::newRow("no message") << int(VDevSnowTaskCommands::Mode::NoMessage) << QString()
                                << QStringLiteral("carried no data");
}

// A failed or empty reply keeps the strip shown with the numbers it had.
void TstSnowProgress::stripKeepsItsValues()
{
    QFETCH(int, mode);
    QFETCH(QString, toast);
    QFETCH(QString, logLine);
    QVERIFY(startServer());
    m_panel->show();
    vSnowProgress strip(m_panel.get());
    strip.setUserId(kSnowAnchor);
    // Asking directly also brings the strip up, without the show signal. The update signal further
    // down depends on that, as a hidden strip would ignore it.
    strip.requestTaskDetail();
    QTRY_COMPARE_WITH_TIMEOUT(snowBar(&strip)->text(), QStringLiteral("120/300"), kSnowWaitMs);
    VDevSnowTaskCommands::setMode(*m_server, VDevSnowTaskCommands::Mode(mode));
    // The score changes from 120 to 200, so an update that got through despite the failure would
    // be seen in the bar.
    VDevSnowTaskCommands::setScore(*m_server, kSnowAnchor, 200);
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    // Capturing starts after the successful reply, so the awaited line must come from the second
    // request.
    CvLogCapture log;
    emit vSignalsMgr::getInstance()->sigUpdateSnowProgress();
    // A refusal is told to the user by a toast. A reply without a message leaves just a log line,
    // and no toast may appear.
    if (!toast.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 1, kSnowWaitMs);
        QVERIFY2(toasts.constFirst().constFirst().toString().contains(toast),
                 qPrintable(toasts.constFirst().constFirst().toString()));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(logLine), kSnowWaitMs);
        QCOMPARE(toasts.size(), 0);
    }
    QVERIFY(strip.isVisible());
    QCOMPARE(snowBar(&strip)->text(), QStringLiteral("120/300"));
}

// A slow reply for the receiver chosen before does not overwrite the new one's.
void TstSnowProgress::formerReceiversReplyDropped()
{
    QVERIFY(startServer());
    m_panel->show();
    VDevSnowTaskCommands::setScore(*m_server, kSnowOther, 2500);
    vSnowProgress strip(m_panel.get());
    // The first reply is held back well within the request's time-out.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("60000"));
    // Three requests follow: the first held back, the second answered at once, the third held back
    // again. The first answer thus arrives when another receiver has already been chosen.
    m_server->setReplyDelay(kDetail, 3000);
    strip.setUserId(kSnowOther);
    strip.requestTaskDetail();
    // The server must have the first request before the delay is cleared, or that one would be
    // answered at once too.
    QTRY_COMPARE_WITH_TIMEOUT(requests(), 1, kSnowWaitMs);
    m_server->setReplyDelay(kDetail, 0);
    // Records each value the bar takes from now on, so a former score that is overwritten again
    // soon after is still caught.
    QSignalSpy values(snowBar(&strip), &QProgressBar::valueChanged);
    strip.setUserId(kSnowAnchor);
    QTRY_COMPARE_WITH_TIMEOUT(snowBar(&strip)->text(), QStringLiteral("120/300"), kSnowWaitMs);
    // A request held back as long as the first answers after it.
    VDevSnowTaskCommands::setScore(*m_server, kSnowAnchor, 150);
    m_server->setReplyDelay(kDetail, 3000);
    // Setting the same id again also sends a request. It is held for the same 3000 ms but starts
    // later, so once 150 is shown the first reply's time has passed as well.
    strip.setUserId(kSnowAnchor);
    QTRY_COMPARE_WITH_TIMEOUT(snowBar(&strip)->text(), QStringLiteral("150/300"), kSnowWaitMs);
    QCOMPARE(m_server->requests(kDetail).size(), 3);
    for (const QList<QVariant>& value : qAsConst(values))
        QVERIFY2(value.constFirst().toInt() != 2500, "the former receiver's score was shown");
}

// ---- The failure popup ----

void TstSnowProgress::failurePopupForm()
{
    vFaildWidget popup;
    QVERIFY(popup.isWindow());
    QCOMPARE(popup.objectName(), QStringLiteral("faildWidget"));
    QCOMPARE(popup.size(), QSize(319, 201));
    QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(popup.testAttribute(Qt::WA_TranslucentBackground));
    auto* ok = popup.findChild<QPushButton*>(QStringLiteral("okButton"));
    QVERIFY(ok);
    QCOMPARE(ok->geometry(), QRect(106, 138, 109, 35));
    QCOMPARE(ok->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(ok->text().isEmpty());
    const QTimer& timer = popup.closeTimer();
    QVERIFY(timer.isSingleShot());
    QCOMPARE(timer.interval(), vFaildWidget::kCloseMs);
    QCOMPARE(timer.timerType(), Qt::PreciseTimer);
    // Creating the popup does not start the timer; startCloseTimer() does.
    QVERIFY(!timer.isActive());
}

// OK hides it without stopping the timer; the timeout closes and stops;
// a second start restarts the period.
void TstSnowProgress::failurePopupTimer()
{
    vFaildWidget popup;
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    popup.startCloseTimer();
    // The accessor gives a const reference, but the test has to change the interval and fire the
    // timer itself.
    auto& timer = const_cast<QTimer&>(popup.closeTimer());
    QVERIFY(timer.isActive());
    auto* ok = popup.findChild<QPushButton*>(QStringLiteral("okButton"));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(popup.isHidden());
    QVERIFY(timer.isActive());
    popup.show();
    // Emits the signal by name, without waiting for the period. The timer has not really run out,
    // so it can be inactive afterwards only if the popup's handler stopped it.
    QVERIFY(QMetaObject::invokeMethod(&timer, "timeout"));
    QVERIFY(popup.isHidden());
    QVERIFY(!timer.isActive());
    QCOMPARE(timer.interval(), vFaildWidget::kCloseMs);
    popup.startCloseTimer();
    // An interval of 60000 replaces the usual one. The remaining time can exceed kCloseMs after
    // the second start only if that start keeps the interval and begins the period anew.
    timer.setInterval(60000);
    popup.startCloseTimer();
    QVERIFY(timer.isActive());
    QVERIFY(timer.remainingTime() > vFaildWidget::kCloseMs);
}

void TstSnowProgress::failurePopupDrag_data()
{
    // Buttons are passed as ints and cast back. The press and the move have separate columns,
    // since a move event reports the buttons held at that moment.
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<int>("moveButtons");
    QTest::addColumn<bool>("releasedFirst");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left drag") << int(Qt::LeftButton) << int(Qt::LeftButton) << false << true;
    QTest::newRow("right press") << int(Qt::RightButton) << int(Qt::RightButton) << false << false;
    QTest::newRow("move after release") << int(Qt::LeftButton) << int(Qt::LeftButton) << true << false;
    // The press does start a drag here, but a move that reports no left button must leave the
    // window where it is.
    QTest::newRow("no button held") << int(Qt::LeftButton) << int(Qt::NoButton) << false << false;
}

void TstSnowProgress::failurePopupDrag()
{
    QFETCH(int, pressButton);
    QFETCH(int, moveButtons);
    QFETCH(bool, releasedFirst);
    QFETCH(bool, moves);
    vFaildWidget popup;
    popup.move(200, 200);
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // Read back after showing, since the window system may place the popup elsewhere than asked.
    const QPoint start = popup.frameGeometry().topLeft();
    const QPoint pressAt = start + QPoint(40, 30);
    const auto pressed = Qt::MouseButton(pressButton);
    sendSnowMouse(&popup, QEvent::MouseButtonPress, pressed, pressed, pressAt);
    if (releasedFirst)
        sendSnowMouse(&popup, QEvent::MouseButtonRelease, pressed, Qt::NoButton, pressAt);
    QCOMPARE(popup.isDragging(), pressed == Qt::LeftButton && !releasedFirst);
    // The window keeps its distance to the pointer. From (200, 200), a press at (240, 230) and a
    // move to (310, 280) put the corner at (270, 250).
    sendSnowMouse(&popup, QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons(moveButtons), pressAt + QPoint(70, 50));
    // Retried because the window system may apply a move late. In the rows without movement the
    // first comparison already matches.
    QTRY_COMPARE_WITH_TIMEOUT(popup.frameGeometry().topLeft(), moves ? start + QPoint(70, 50) : start, kSnowWaitMs);
    sendSnowMouse(&popup, QEvent::MouseButtonRelease, pressed, Qt::NoButton, pressAt + QPoint(70, 50));
    QVERIFY(!popup.isDragging());
}

// Result kind 5 of the activity result manager is the snow-rain failure.
void TstSnowProgress::failurePopupFromTheResultManager()
{
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    // The manager hands out the popup before any result has come in, still hidden.
    vFaildWidget* popup = results->snowFaildWidget();
    QVERIFY(popup);
    QVERIFY(!popup->isVisible());
    // The neighbouring kind 4 must leave this popup alone.
    results->showResultPopup(4);
    QVERIFY(!popup->isVisible());
    results->showResultPopup(5);
    QVERIFY(popup->isVisible());
    // The manager starts the close timer as well as showing the popup, so it goes away without a
    // click.
    QVERIFY(popup->closeTimer().isActive());
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    saveSnowShot(popup, QStringLiteral("vFaildWidget"));
}

CV_TEST_MAIN(TstSnowProgress)
#include "tst_snowprogress.moc"
