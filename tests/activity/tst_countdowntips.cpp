// The room's corner countdown boxes: the countdown tips box and the love box
// follow their hub signals, show the seconds left as digits, count down and
// hide, stop when the room closes, play the activity's clock animation from
// the local server and open the activity page on a click.

#include "ActivityInfo.h"
#include "BuilderCheck.h"
#include "CvResources.h"
#include "CvServerAddresses.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "VCommonCountDownTipsBox.h"
#include "vCountdownTime.h"
#include "VDevCornerBoxes.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vLoveBox.h"
#include "vSignalsMgr.h"
#include "vUiKitRelay.h"
#include "WidgetFlash.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Upper limit of the waits, in milliseconds. A wait ends as soon as its condition holds, so a
// passing run does not spend this time.
constexpr int kWaitMs = 30000;
// Long enough that no real tick comes while a test drives the ticks itself.
constexpr int kNoTickMs = 3600 * 1000;

// Builds what the hub signals carry. Page and clock stay empty unless a test passes them, so
// activity(125) means 125 seconds left with nothing to open or play.
ActivityInfo activity(int overTime, const QString& h5url = QString(), const QString& clock = QString())
{
    ActivityInfo info;
    info.boxId = QStringLiteral("act7");
    info.overTime = overTime;
    info.h5url = h5url;
    info.pcShowClock = clock;
    return info;
}

// Goes through the shared hub instead of calling the box, so the box must exist before this call.
// The tests read the box on the next line without running the event loop, so they need the signal
// to be handled during the emit.
void countDownUpdate(const ActivityInfo& info)
{
    emit vSignalsMgr::getInstance()->sigRequestCommonCountDownTipsUpdate(info);
}

// The love box's counterpart. clockAnimationsAndPictures has both boxes alive, sends 125 to one
// and 30 to the other and expects 0125 and 029, so neither box may react to the other's signal.
void loveUpdate(const ActivityInfo& info)
{
    emit vSignalsMgr::getInstance()->sigRequestLoveInfoUpdate(info);
}

// Stands in for one tick of the timer. The slot is looked up by name at run time, so renaming it
// breaks this helper without a compile error.
void loveTick(vLoveBox& box)
{
    // A failed check returns from this helper alone: the test is marked as failed, but its
    // remaining lines still run.
    QVERIFY(QMetaObject::invokeMethod(&box, "sltTimerOut"));
}

} // namespace

// QTest calls init() and cleanup() around each test function, and for a data-driven one around
// each row. A _data function runs before the init() of its first row, so no server exists yet
// while a table is being built.
class TstCountDownTips : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsFromActivityAndHidesAtEnd();
    void noTimeLeftStopsRunningCountdown();
    void countDownDigits_data();
    void countDownDigits();
    void countDownRounding_data();
    void countDownRounding();
    void countDownRestartsAndCloses();
    void loveDigits_data();
    void loveDigits();
    void loveCountsDownAndHides();
    void loveUpdateWhileCounting();
    void loveRunsOnItsTimer();
    void loveCloses();
    void formsAndDigitPlaces();
    void clickOpensPage_data();
    void clickOpensPage();
    void clockAnimationsAndPictures();

private:
    QWidget* hostWindow();

    // Replaced in init(), so requests recorded by one test or row are not seen by the next.
    std::unique_ptr<VDevServer> m_server;
    // Stays null in tests that do not call hostWindow(). It owns the boxes created with it as
    // their parent.
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<QTemporaryDir> m_folder;
    // The working folder from before init(), which cleanup() has to return to before the temporary
    // one is deleted.
    QString m_oldFolder;
};

void TstCountDownTips::init()
{
    cv::resourcesAnchor();
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    useServerPictureAndPageAddresses(*m_server);
    // Animations are kept below the working folder.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Must be read before setCurrent(), otherwise cleanup() would go back to the temporary folder.
    m_oldFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder->path()));
}

void TstCountDownTips::cleanup()
{
    // The window goes first and takes its boxes along, so they are destroyed while the server and
    // the shared instances still exist.
    m_window.reset();
    closeShownWindows();
    m_server.reset();
    // Leave the temporary folder before m_folder deletes it; some platforms refuse to remove a
    // process's current folder.
    QDir::setCurrent(m_oldFolder);
    m_folder.reset();
    // Comes after the widgets are gone, since they are connected to signals of shared instances.
    VInstanceOwner::resetAll();
}

// A stand-in for the room's video area the boxes sit in.
QWidget* TstCountDownTips::hostWindow()
{
    // Assigning destroys an earlier window together with its boxes, so a test should call this
    // once and then use the returned pointer, which m_window keeps owning.
    m_window = std::make_unique<QWidget>();
    m_window->resize(400, 160);
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0x24, 0x30));
    m_window->setPalette(palette);
    m_window->setAutoFillBackground(true);
    // A child counts as visible only while its parents are shown, and clickOpensPage checks
    // isVisible() on the box.
    m_window->show();
    return m_window.get();
}

// Lets the real engine run to its end, with one second left and a tick every 10 ms. The last
// digits may be 0000 or 0001, whichever time was reported last.
void TstCountDownTips::startsFromActivityAndHidesAtEnd()
{
    VCommonCountDownTipsBox box;
    box.countdown()->setTickInterval(10);
    // Connected before the update that starts the countdown, so the finish cannot slip by unheard.
    QSignalSpy finished(box.countdown(), &vCountdownTime::sigFinished);
    countDownUpdate(activity(1));
    QVERIFY(box.countdown()->isActive());
    QVERIFY(!box.isHidden());
    QCOMPARE(box.activityId(), QStringLiteral("act7"));
    QCOMPARE(box.leftText(), QStringLiteral("0001"));
    QVERIFY(finished.wait(kWaitMs));
    // Retried, so the test does not depend on whether the spy or the box hears sigFinished first.
    QTRY_VERIFY(box.isHidden());
    QVERIFY(!box.countdown()->isActive());
    // A hidden box keeps its last digits until the next update.
    QVERIFY2(box.leftText() == QLatin1String("0000") || box.leftText() == QLatin1String("0001"),
             qPrintable(box.leftText()));
}

// An update with 0 must stop a countdown already running, not just be ignored. The love box
// differs: there a 0 is shown and the next tick ends the count.
void TstCountDownTips::noTimeLeftStopsRunningCountdown()
{
    VCommonCountDownTipsBox box;
    countDownUpdate(activity(90));
    // Read straight after the emit, before the event loop can deliver a tick, so the default tick
    // interval does no harm here.
    QCOMPARE(box.leftText(), QStringLiteral("0090"));
    countDownUpdate(activity(0));
    QVERIFY(!box.countdown()->isActive());
    QVERIFY(box.isHidden());
}

// The shown column is used three times: for the box, for its engine and for the animation, which
// have to agree.
void TstCountDownTips::countDownDigits_data()
{
    QTest::addColumn<int>("overTime");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("shown");
    QTest::newRow("125") << 125 << "0125" << true;
    QTest::newRow("1") << 1 << "0001" << true;
    QTest::newRow("9999") << 9999 << "9999" << true;
    // There are four digit places, so 12345 loses its leading 1. The countdown starts all the
    // same.
    QTest::newRow("five digits show the last four") << 12345 << "2345" << true;
    QTest::newRow("0") << 0 << "0000" << false;
    QTest::newRow("negative") << -9 << "0000" << false;
}

void TstCountDownTips::countDownDigits()
{
    QFETCH(int, overTime);
    QFETCH(QString, digits);
    QFETCH(bool, shown);
    VCommonCountDownTipsBox box;
    // The path is expected in the rows with no time left too, so it has to be stored before or
    // apart from the decision to start.
    countDownUpdate(activity(overTime, QStringLiteral("activity/countdown/index.html")));
    QCOMPARE(box.leftText(), digits);
    // isHidden() looks at the box's own state, so it works here although the box has no shown
    // parent.
    QCOMPARE(!box.isHidden(), shown);
    QCOMPARE(box.countdown()->isActive(), shown);
    QCOMPARE(box.pagePath(), QStringLiteral("activity/countdown/index.html"));
    const auto* flash = box.findChild<WidgetFlash*>(QStringLiteral("widget_flash"));
    QVERIFY(flash);
    QCOMPARE(!flash->isHidden(), shown);
}

// Times are rounded to the nearest second, halves up. This equals adding 500 and dividing by 1000:
// 1499 gives 1999 / 1000 = 1, 1500 gives 2000 / 1000 = 2.
void TstCountDownTips::countDownRounding_data()
{
    QTest::addColumn<int>("mSec");
    QTest::addColumn<QString>("digits");
    QTest::newRow("0") << 0 << "0000";
    QTest::newRow("499 down") << 499 << "0000";
    QTest::newRow("half up") << 500 << "0001";
    QTest::newRow("1499 down") << 1499 << "0001";
    QTest::newRow("1500 up") << 1500 << "0002";
    QTest::newRow("124600") << 124600 << "0125";
}

void TstCountDownTips::countDownRounding()
{
    QFETCH(int, mSec);
    QFETCH(QString, digits);
    VCommonCountDownTipsBox box;
    countDownUpdate(activity(125));
    // Emits the engine's signal by hand to feed an exact millisecond value, which real ticks could
    // not promise.
    emit box.countdown()->sigLeftTime(mSec);
    QCOMPARE(box.leftText(), digits);
}

void TstCountDownTips::countDownRestartsAndCloses()
{
    VCommonCountDownTipsBox box;
    // Set before the first update, so that the countdown already starts with the long interval.
    box.countdown()->setTickInterval(kNoTickMs);
    countDownUpdate(activity(125));
    QCOMPARE(box.leftText(), QStringLiteral("0125"));
    // The second update arrives while 125 is still counting and must replace it: 0060, still
    // active and still shown.
    countDownUpdate(activity(60));
    QCOMPARE(box.leftText(), QStringLiteral("0060"));
    QVERIFY(box.countdown()->isActive());
    QVERIFY(!box.isHidden());
    // The end the engine reports hides the box.
    emit box.countdown()->sigFinished();
    QVERIFY(box.isHidden());
    // The room closing while it counts stops and hides it.
    countDownUpdate(activity(30));
    QVERIFY(!box.isHidden());
    box.closeBox();
    QVERIFY(box.isHidden());
    QVERIFY(!box.countdown()->isActive());
    // Closing leaves the digits alone, so the value last shown stays readable.
    QCOMPARE(box.leftText(), QStringLiteral("0030"));
}

// From hidden, the box takes one second off at once, so 30 reads 029. The count column holds the
// full number behind the digits: 2346 gives a count of 2345 but shows 345.
void TstCountDownTips::loveDigits_data()
{
    QTest::addColumn<int>("overTime");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("count");
    QTest::newRow("30 shows 29 at once") << 30 << "029" << true << 29;
    QTest::newRow("1 shows 0") << 1 << "000" << true << 0;
    QTest::newRow("1000 shows 999") << 1000 << "999" << true << 999;
    QTest::newRow("four digits show the last three") << 2346 << "345" << true << 2345;
    QTest::newRow("0 while hidden") << 0 << "000" << false << 0;
    // The digits stop at 000 while the count keeps the -9 as it came. loveCloses uses this to see
    // whether closing touched the count.
    QTest::newRow("negative while hidden") << -9 << "000" << false << -9;
}

void TstCountDownTips::loveDigits()
{
    QFETCH(int, overTime);
    QFETCH(QString, digits);
    QFETCH(bool, shown);
    QFETCH(int, count);
    vLoveBox box;
    box.timer()->setInterval(kNoTickMs);
    loveUpdate(activity(overTime, QStringLiteral("activity/luckyBag/double.html")));
    QCOMPARE(box.digitsText(), digits);
    QCOMPARE(!box.isHidden(), shown);
    QCOMPARE(box.timer()->isActive(), shown);
    QCOMPARE(box.count(), count);
    QCOMPARE(box.pagePath(), QStringLiteral("activity/luckyBag/double.html"));
}

// With 3 seconds left the box shows 002, 001 and 000 and hides on the third tick. At one tick a
// second it is therefore visible for the full three seconds, although it starts at 2.
void TstCountDownTips::loveCountsDownAndHides()
{
    vLoveBox box;
    box.timer()->setInterval(kNoTickMs);
    loveUpdate(activity(3));
    QCOMPARE(box.digitsText(), QStringLiteral("002"));
    for (const char* digits : { "001", "000" }) {
        loveTick(box);
        QCOMPARE(box.digitsText(), QLatin1String(digits));
        QVERIFY(!box.isHidden());
    }
    // One second after 0 it hides and the count returns to 0.
    loveTick(box);
    QVERIFY(box.isHidden());
    QVERIFY(!box.timer()->isActive());
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.digitsText(), QStringLiteral("000"));
}

// While the box is counting, a new value is taken whole, without the second taken off at the
// start: 50 reads 050 here, but 30 from hidden reads 029.
void TstCountDownTips::loveUpdateWhileCounting()
{
    vLoveBox box;
    box.timer()->setInterval(kNoTickMs);
    loveUpdate(activity(30));
    loveTick(box);
    QCOMPARE(box.digitsText(), QStringLiteral("028"));
    // The digits jump to the new value; the running timer goes on from there.
    loveUpdate(activity(50));
    QCOMPARE(box.digitsText(), QStringLiteral("050"));
    QVERIFY(box.timer()->isActive());
    loveTick(box);
    QCOMPARE(box.digitsText(), QStringLiteral("049"));
    // No time left while it counts: the value shows, the count ends on its next tick.
    loveUpdate(activity(0));
    QCOMPARE(box.digitsText(), QStringLiteral("000"));
    QVERIFY(!box.isHidden());
    loveTick(box);
    QVERIFY(box.isHidden());
    QCOMPARE(box.count(), 0);
}

void TstCountDownTips::loveRunsOnItsTimer()
{
    vLoveBox box;
    // Type and interval are checked before the test shortens the interval. Qt's coarse timers may
    // be off by about 5 percent, so the precise type matters for a seconds display.
    QCOMPARE(box.timer()->timerType(), Qt::PreciseTimer);
    QCOMPARE(box.timer()->interval(), 1000);
    box.timer()->setInterval(10);
    loveUpdate(activity(3));
    QVERIFY(!box.isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(box.isHidden(), kWaitMs);
    QVERIFY(!box.timer()->isActive());
    QCOMPARE(box.count(), 0);
}

void TstCountDownTips::loveCloses()
{
    vLoveBox box;
    box.timer()->setInterval(kNoTickMs);
    // Closing a hidden box changes nothing.
    loveUpdate(activity(-4));
    box.closeBox();
    // The -4 survives, so closeBox() must leave a hidden box's count alone. Closing a counting
    // box, as below, sets the count to 0.
    QCOMPARE(box.count(), -4);
    loveUpdate(activity(30));
    box.closeBox();
    QVERIFY(box.isHidden());
    QVERIFY(!box.timer()->isActive());
    QCOMPARE(box.count(), 0);
    const auto* flash = box.findChild<WidgetFlash*>(QStringLiteral("widget_flash"));
    QVERIFY(flash && flash->isHidden());
}

// Checks both boxes as constructed, before an update reaches them, which is why the digit labels
// are still expected to be empty.
void TstCountDownTips::formsAndDigitPlaces()
{
    VCommonCountDownTipsBox tips;
    vLoveBox love;
    QCOMPARE(tips.objectName(), QStringLiteral("VCommonCountDownTipsBox"));
    QCOMPARE(love.objectName(), QStringLiteral("loveBox"));
    QCOMPARE(tips.size(), QSize(138, 36));
    QCOMPARE(love.size(), QSize(110, 36));
    // Equal minimum and maximum mean a fixed size. The countdown box has no minimum.
    QCOMPARE(love.minimumSize(), love.maximumSize());
    QCOMPARE(tips.minimumSize(), QSize(0, 0));
    QCOMPARE(tips.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(love.cursor().shape(), Qt::PointingHandCursor);
    // Digit labels from left to right with their x positions. The countdown box's steps are 20, 21
    // and 20 pixels, so the places cannot be computed from one spacing.
    const QList<QPair<QWidget*, QVector<QPair<QString, int>>>> places {
        { &tips, { { "label_four", 37 }, { "label_three", 57 }, { "label_two", 78 }, { "label_one", 98 } } },
        { &love, { { "label_three", 31 }, { "label_two", 51 }, { "label_one", 71 } } }
    };
    for (const auto& box : places) {
        const auto* flash = box.first->findChild<WidgetFlash*>(QStringLiteral("widget_flash"));
        QVERIFY(flash);
        QCOMPARE(flash->geometry(), QRect(QPoint(0, 0), box.first->size()));
        // children() follows the stacking order with the topmost last, so a digit in front of the
        // animation needs the higher index.
        for (const auto& place : box.second) {
            const auto* label = box.first->findChild<QLabel*>(place.first);
            QVERIFY2(label, qPrintable(place.first));
            QCOMPARE(label->geometry(), QRect(place.second, 12, 10, 14));
            QVERIFY(label->text().isEmpty());
            // In front of the animation.
            QVERIFY(box.first->children().indexOf(const_cast<QLabel*>(label))
                    > box.first->children().indexOf(const_cast<WidgetFlash*>(flash)));
        }
    }
}

// Addresses are written with a placeholder because the server, and with it the real address, does
// not exist until init().
void TstCountDownTips::clickOpensPage_data()
{
    QTest::addColumn<bool>("love");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("opened");
    // "H5:" stands for the H5 server's address.
    const QString server = QStringLiteral("H5:");
    // Runs the same six cases against both boxes, which share the rules for their pages.
    for (bool love : { false, true }) {
        const char* box = love ? "love " : "countdown ";
        QTest::newRow(QByteArray(box).append("empty path").constData()) << love << ""
                                                                        << ""
                                                                        << "";
        QTest::newRow(QByteArray(box).append("page path").constData())
            << love << "activity/countdown/index.html"
            << "" << server + "activity/countdown/index.html";
        // The click lands on a child label, which must let it through to the box.
        QTest::newRow(QByteArray(box).append("press on a digit").constData())
            << love << "activity/luckyBag/double.html"
            << "label_one" << server + "activity/luckyBag/double.html";
        // A path that already starts with the server's address must not get it a second time.
        QTest::newRow(QByteArray(box).append("page of the server already").constData())
            << love << server + "activity/luckyBag/double.html"
            << "" << server + "activity/luckyBag/double.html";
        QTest::newRow(QByteArray(box).append("another origin refused").constData())
            << love << "https://other.host/h5/x.html"
            << ""
            << "";
        QTest::newRow(QByteArray(box).append("outside the folder refused").constData()) << love << "../x.html"
                                                                                        << ""
                                                                                        << "";
    }
}

void TstCountDownTips::clickOpensPage()
{
    QFETCH(bool, love);
    QFETCH(QString, path);
    QFETCH(QString, label);
    QFETCH(QString, opened);
    const QString h5 = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
    QCOMPARE(h5, m_server->httpBase() + QStringLiteral("/h5/"));
    path.replace(QLatin1String("H5:"), h5);
    opened.replace(QLatin1String("H5:"), h5);
    QWidget* host = hostWindow();
    // The conditional operator needs one common type, hence the cast. The host is the parent, so
    // cleanup() deletes the box with the window.
    QWidget* box = love ? static_cast<QWidget*>(new vLoveBox(host)) : new VCommonCountDownTipsBox(host);
    const ActivityInfo info = activity(100, path);
    love ? loveUpdate(info) : countDownUpdate(info);
    QVERIFY(box->isVisible());
    // Created after the update, so what it counts comes from the click.
    QSignalSpy browser(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    QWidget* target = label.isEmpty() ? box : box->findChild<QLabel*>(label);
    QVERIFY(target);
    // The point lies inside a 10 by 14 digit as well as inside the whole box. The event is handled
    // during the call, so the spy can be read right away.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    if (opened.isEmpty()) {
        QCOMPARE(browser.count(), 0);
        return;
    }
    QCOMPARE(browser.count(), 1);
    QCOMPARE(browser.at(0).at(0).toString(), opened);
    QCOMPARE(browser.at(0).at(1).toBool(), false);
    QCOMPARE(browser.at(0).at(2).toBool(), false);
}

void TstCountDownTips::clockAnimationsAndPictures()
{
    QWidget* host = hostWindow();
    auto* tips = new VCommonCountDownTipsBox(host);
    auto* love = new vLoveBox(host);
    tips->move(host->width() - tips->width() - 6, 71);
    // The love box ends at y 35 + 36 = 71, where the countdown box begins, so the two touch
    // without overlapping.
    love->move(host->width() - love->width() - 6, 35);
    // Loading the animations may take a while. Without the long intervals the digits compared at
    // the end could have moved on.
    love->timer()->setInterval(kNoTickMs);
    tips->countdown()->setTickInterval(kNoTickMs);
    // The blanks here and the tab below must be trimmed before the name becomes part of a request
    // path.
    countDownUpdate(activity(125, QString(), QStringLiteral(" %1 ").arg(VDevCornerBoxes::kCountDownClock)));
    loveUpdate(activity(30, QString(), QStringLiteral("\t%1").arg(VDevCornerBoxes::kLoveClock)));
    const QList<QPair<QWidget*, QString>> boxes { { tips, VDevCornerBoxes::kCountDownClock },
                                                  { love, VDevCornerBoxes::kLoveClock } };
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    // Saving a picture fails when its folder is missing, and the variable may name a new one.
    QDir().mkpath(shots);
    // The ribbon is probed in the middle of the box at y 4. The digits begin at y 12, so they
    // cannot supply the colour.
    for (const auto& box : boxes) {
        auto* flash = box.first->findChild<WidgetFlash*>(QStringLiteral("widget_flash"));
        // The trimmed name is fetched from the server and played.
        QTRY_VERIFY_WITH_TIMEOUT(flash->currentPath().contains(box.second), kWaitMs);
        QVERIFY(flash->isVisible());
        // Kept in a variable because begin() and end() must belong to the same list.
        const QList<VDevHttpRequest> fetched = m_server->httpRequests();
        QVERIFY(std::any_of(fetched.begin(), fetched.end(), [&box](const VDevHttpRequest& request) {
            return request.path.contains(QStringLiteral("/app/logo/flash/") + box.second);
        }));
        // The ribbon shows behind the digits.
        QTRY_VERIFY_WITH_TIMEOUT(box.first->grab().toImage().pixelColor(box.first->width() / 2, 4).alpha() > 0,
                                 kWaitMs);
        const QString name = box.first == tips ? QStringLiteral("VCommonCountDownTipsBox") : QStringLiteral("vLoveBox");
        QVERIFY(box.first->grab().save(QDir(shots).filePath(name + QStringLiteral(".png"))));
    }
    QCOMPARE(tips->leftText(), QStringLiteral("0125"));
    QCOMPARE(love->digitsText(), QStringLiteral("029"));
}

// The Q_OBJECT class is defined in this .cpp file, so the moc output has to be included after it.
CV_TEST_MAIN(TstCountDownTips)
#include "tst_countdowntips.moc"
