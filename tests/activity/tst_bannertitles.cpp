// The banner titles: the manager's keys, skins and placing at the right edge
// (again after a resize), the countdown title's seconds, badge and close
// request on a clock that runs over midnight, the holder's avatar through
// the fans area's image label the live manager makes, the angel title's bar,
// tips and close request, and the clicks opening pages only below the H5
// server.

#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvServerAddresses.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "vBannerTitleAngelArrive.h"
#include "vBannerTitleMgr.h"
#include "vBannerTitleMidAutumn.h"
#include "VDevServer.h"
#include "VImageLabel.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vUiKitRelay.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Upper bound for the QTRY waits. They poll and end as soon as the condition holds, so the full 30
// s pass only when a check is about to fail.
constexpr int kWaitMs = 30000;
const QString kAngel = QStringLiteral("vBannerTitleAngelArrive");
// 23:59:50 as milliseconds of the day.
constexpr qint64 kBeforeMidnightMs = (23 * 3600 + 59 * 60 + 50) * 1000LL;

// Builds the data for a countdown title. leftTime is in seconds, so 60 shows as "60s". An empty
// userId stands for a stage without holder and leaves the icon path empty too; "10010" gives
// "app/logo/user/10010.png".
vBannerTitleInfo stage(const QString& key, qint64 leftTime, const QString& userId, int targetNum = 1,
                       const QString& jumpUrl = QString())
{
    vBannerTitleInfo info;
    info.activityId = key;
    info.leftTime = leftTime;
    info.userId = userId;
    info.userIcon = userId.isEmpty() ? QString() : QStringLiteral("app/logo/user/%1.png").arg(userId);
    info.targetNum = targetNum;
    info.jumpUrl = jumpUrl;
    return info;
}

// Builds the data for the angel title, whose numbers travel in the JSON object. The counts go in
// as doubles, the number type of JSON, which holds whole numbers exactly up to 2^53. activityId
// stays unset, because the key is handed to setInfo() separately.
vBannerTitleInfo angel(qint64 current, qint64 complete, int status, int startNum = 0)
{
    vBannerTitleInfo info;
    info.roomId = QStringLiteral("880001");
    info.extra = QJsonObject { { QStringLiteral("roomId"), info.roomId },
                               { QStringLiteral("currentNum"), double(current) },
                               { QStringLiteral("completeNum"), double(complete) },
                               { QStringLiteral("status"), status },
                               { QStringLiteral("startNum"), startNum } };
    return info;
}

// Saving a pixmap does not create directories, so the folder is made first. Without the
// environment variable the pictures land in the temp directory.
QString titleShots()
{
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    return shots;
}

} // namespace

// Each test gets its own server, area and manager from init(). Tests feed the manager through
// setInfo() and then read the title it made current, by looking up child widgets by object name. A
// renamed child in a form therefore breaks these tests at run time, not when compiling.
class TstBannerTitles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysAndSkins_data();
    void keysAndSkins();
    void countdownOverMidnight();
    void holderAvatarAndTexts();
    void finishedStageWithoutHolderCloses();
    void resizeKeepsTheRightEdge();
    void angelBarTipsAndClose();
    void clicksOpenPages_data();
    void clicksOpenPages();
    void angelPageFollowsTheServerAddress();

private:
    // Returns null when the title has no such label, and most callers use the result unchecked, so
    // the name must exist in the form. Subclasses of QLabel are found as well, which lets
    // holderAvatarAndTexts() cast the result to VImageLabel.
    QLabel* label(QWidget* title, const char* name) const { return title->findChild<QLabel*>(QLatin1String(name)); }
    // Runs the title's timeout slot by name, at once and without waiting for the real timer. A
    // renamed slot makes invokeMethod() return false, which fails the test here.
    void tick(vBannerTitleBase* title) { QVERIFY(QMetaObject::invokeMethod(title, "sltTimeout")); }

    // Current directory of the process for the whole run, set in initTestCase(), so files written
    // under relative paths stay out of the source tree.
    QTemporaryDir m_dir;
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QWidget> m_area;
    // Owned by m_area through the Qt parent. It dangles from cleanup() until the next init().
    vBannerTitleMgr* m_mgr = nullptr;
    // Base address of the pages with its slash at the end; the click tests build their expected
    // addresses by appending to it.
    QString m_h5;
    // The time a title sees once its clock is set to read this field, in milliseconds of the day.
    // It is not wrapped at midnight: 60 s after the start it is 86,450,000, above the 86,400,000
    // of a full day.
    qint64 m_now = 0;
};

void TstBannerTitles::initTestCase()
{
    VLiveMgr::install();
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

// Builds the surroundings anew for each test. The server comes first, because its addresses must
// be configured before a title asks for a picture or opens a page.
void TstBannerTitles::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    m_h5 = useServerPictureAndPageAddresses(*m_server);
    m_area = std::make_unique<QWidget>();
    m_area->setWindowTitle(QStringLiteral("banner titles"));
    // The width matters to the placing checks: a title 114 wide has to start at 400 - 114 = 286.
    m_area->resize(400, 200);
    // A palette, not a style sheet: the labels keep their own look.
    QPalette palette = m_area->palette();
    palette.setColor(QPalette::Window, QColor(0x2C, 0x31, 0x46));
    m_area->setPalette(palette);
    m_area->setAutoFillBackground(true);
    m_mgr = new vBannerTitleMgr(m_area.get());
    // An explicit hide keeps the manager hidden when its parent is shown on the next step, so a
    // visible manager later proves that setInfo() showed it.
    m_mgr->hide();
    m_area->show();
    // The tests check isVisible() and send mouse clicks, so the window has to be on screen before
    // they begin.
    QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
    m_now = kBeforeMidnightMs;
}

// The widgets go first, since the titles may still use the server and the shared instances. Those
// are reset last, so that no configuration or state leaks into the next test.
void TstBannerTitles::cleanup()
{
    m_area.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// The background and badge columns are fragments looked for in the style sheets. An empty
// background means more than "not checked": the widget must then have no style sheet at all.
void TstBannerTitles::keysAndSkins_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title"); // "" none
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("badge");
    QTest::newRow("A172 keeps the form's look") << "A172"
                                                << "vBannerTitleMidAutumn"
                                                << ""
                                                << "rgba(207,0,0,1)";
    QTest::newRow("A179 the magenta skin") << "A179"
                                           << "vBannerTitleMidAutumn"
                                           << "countdown/cazdz_bg.png"
                                           << "background-color: #dd1be9;border:1px solid #fdecb2;";
    QTest::newRow("angel") << kAngel << kAngel << ""
                           << "";
    QTest::newRow("unknown key") << "A999"
                                 << ""
                                 << ""
                                 << "";
}

void TstBannerTitles::keysAndSkins()
{
    QFETCH(QString, key);
    QFETCH(QString, title);
    QFETCH(QString, background);
    QFETCH(QString, badge);
    m_mgr->setInfo(key, key == kAngel ? angel(1, 10, 1) : stage(key, 60, QStringLiteral("10010")));
    vBannerTitleBase* current = m_mgr->currentTitle();
    QCOMPARE(current ? current->objectName() : QString(), title);
    // An unknown key gives no title, and then the manager itself must stay hidden rather than show
    // an empty frame.
    QCOMPARE(m_mgr->isVisible(), !title.isEmpty());
    if (!current)
        return;
    QCOMPARE(m_mgr->size(), current->size());
    // The distance from the top depends on the title: 36 for the angel, 80 for the countdown
    // titles. The x position follows from the right edge in both cases.
    const int top = key == kAngel ? 36 : 80;
    QCOMPARE(m_mgr->geometry(), QRect(m_area->width() - current->width(), top, current->width(), current->height()));
    if (key == kAngel)
        return;
    const QWidget* widget = current->findChild<QWidget*>(QStringLiteral("widget_midAutumn"));
    // contains("") is true for every string, so this line alone would pass for a row without
    // background whatever the widget looks like. The comparison of the two isEmpty() results
    // closes that gap.
    QCOMPARE(widget->styleSheet().contains(background), true);
    QCOMPARE(widget->styleSheet().isEmpty(), background.isEmpty());
    QVERIFY2(label(current, "label_MA_seckill")->styleSheet().contains(badge),
             qPrintable(label(current, "label_MA_seckill")->styleSheet()));
    // The same key again keeps the title.
    m_mgr->setInfo(key, stage(key, 30, QStringLiteral("10010")));
    // The pointer must be the same and the count still 1: new data for a key updates the existing
    // title instead of building a second one beside it.
    QCOMPARE(m_mgr->currentTitle(), current);
    QCOMPARE(m_mgr->titleCount(), 1);
}

// A stage of 60 s from 23:59:50: the seconds count on past midnight, the
// badge shows from 29 on, the round ends at 0 and ten minutes later the
// title asks to close.
void TstBannerTitles::countdownOverMidnight()
{
    // The title is created before any data arrives, so that the test clock is in place when
    // setInfo() starts the countdown. The start time is then 23:59:50 by m_now and not the time of
    // the machine.
    auto* title = qobject_cast<vBannerTitleMidAutumn*>(m_mgr->createTitle(QStringLiteral("A172")));
    QVERIFY(title);
    title->setClock([this] { return m_now; });
    m_mgr->setInfo(QStringLiteral("A172"), stage(QStringLiteral("A172"), 60, QStringLiteral("10010")));
    QVERIFY(title->countdownTimer().isActive());
    QCOMPARE(label(title, "label_MA_timeValue")->text(), QStringLiteral("60s"));
    // One moment of the countdown: the time since its start, and what the label, the badge and the
    // timer must show after a tick at that moment.
    struct Step
    {
        qint64 afterMs;
        QString text;
        bool seckill;
        bool counting;
    };
    // Midnight falls 10 s after the start, so all these moments lie on the next day. At 29,900 ms
    // there are 30.1 s left and the label says 31s: a begun second counts in full. The badge is
    // still off at 30 and on at 29. At 60,000 the round is over while the timer still runs; the
    // tick at 61,000 stops it.
    const QList<Step> steps { { 29900, "31s", false, true },      { 30000, "30s", false, true },
                              { 31000, "29s", true, true },       { 59000, "1s", true, true },
                              { 60000, "本轮结束", false, true }, { 61000, "本轮结束", false, false } };
    // Captures from here on, so that the close line searched for below comes from these steps.
    CvLogCapture log;
    for (const Step& step : steps) {
        // Time is set from the start, not added up, so each row can be read by itself. The loop
        // never returns to the event loop, so the real timer cannot add a tick in between.
        m_now = kBeforeMidnightMs + step.afterMs;
        tick(title);
        QCOMPARE(label(title, "label_MA_timeValue")->text(), step.text);
        QCOMPARE(label(title, "label_MA_seckill")->isVisible(), step.seckill);
        QCOMPARE(title->countdownTimer().isActive(), step.counting);
    }
    // After the round the close timer takes over from the stopped countdown timer. Its interval is
    // checked instead of waiting for ten minutes.
    QVERIFY(title->closeTimer().isActive());
    QCOMPARE(title->closeTimer().interval(), vBannerTitleMidAutumn::kCloseAfterEndMs);
    // The stage's end as a time of day.
    const QRegularExpression closeLine(
        QStringLiteral("vBannerTitleMidAutumn close countdown 600000 endTime:\\d\\d:\\d\\d:\\d\\d $"));
    // Exactly one matching line: the close is scheduled once, although two ticks ran at or after
    // the end. The pattern is not anchored at its start, so a log prefix is allowed, while the
    // blank before the line's end is part of it.
    const QString lines = log.joined();
    QVERIFY2(lines.split(QLatin1Char('\n')).filter(closeLine).size() == 1, qPrintable(lines));
    QCOMPARE(label(title, "label_MA_timeValue")->styleSheet(),
             QStringLiteral("font-size:10px;font-weight:400;color:#FFFFFF;"));

    // A new holder restarts the countdown from the new left time.
    m_mgr->setInfo(QStringLiteral("A172"), stage(QStringLiteral("A172"), 120, QStringLiteral("10005")));
    // The pending close from the finished round must be cancelled, or it would hide the title in
    // the middle of the new holder's countdown.
    QVERIFY(!title->closeTimer().isActive());
    QVERIFY(title->countdownTimer().isActive());
    // The new countdown is measured from the moment of setInfo(), 61 s after the first start: two
    // seconds later 120 - 2 = 118 are left.
    m_now += 2000;
    tick(title);
    QCOMPARE(label(title, "label_MA_timeValue")->text(), QStringLiteral("118s"));
}

void TstBannerTitles::holderAvatarAndTexts()
{
    m_mgr->setInfo(QStringLiteral("A179"), stage(QStringLiteral("A179"), 0, QString()));
    vBannerTitleBase* title = m_mgr->currentTitle();
    QCOMPARE(label(title, "label_MA_timeValue")->text(), QStringLiteral("未有用户"));
    // Without a holder there is nothing to count, so the timer must not run.
    QVERIFY(!static_cast<vBannerTitleMidAutumn*>(title)->countdownTimer().isActive());
    auto* logo = qobject_cast<VImageLabel*>(label(title, "label_MA_logo"));
    QVERIFY(logo);
    QVERIFY(!logo->pixmap(Qt::ReturnByValue).isNull()); // the skin's logo
    // Kept as an image so that the later comparison goes by pixels and does not depend on which
    // pixmap object the label holds.
    const QImage skinLogo = logo->pixmap(Qt::ReturnByValue).toImage();
    m_mgr->setInfo(QStringLiteral("A179"), stage(QStringLiteral("A179"), 25, QStringLiteral("10010")));
    QCOMPARE(label(title, "label_MA_timeValue")->text(), QStringLiteral("25s"));
    // 25 s is already below the badge's limit, so it shows with the data itself, before any tick.
    QVERIFY(label(title, "label_MA_seckill")->isVisible());
    // The avatar is loaded from the local server and arrives later. Until then the label may still
    // show the skin's logo, so the test waits for the pixels to differ.
    QTRY_VERIFY_WITH_TIMEOUT(logo->pixmap(Qt::ReturnByValue).toImage() != skinLogo, kWaitMs);
    QVERIFY(m_area->grab().save(QDir(titleShots()).filePath(QStringLiteral("vBannerTitleMidAutumn.png"))));
}

// Without holder, stage over and no time left: the close request follows at
// once, and the manager hides.
void TstBannerTitles::finishedStageWithoutHolderCloses()
{
    m_mgr->setInfo(QStringLiteral("A172"), stage(QStringLiteral("A172"), 60, QStringLiteral("10010")));
    QVERIFY(m_mgr->isVisible());
    vBannerTitleBase* title = m_mgr->currentTitle();
    // Same key with no time, no holder and a target number of 2: the existing title is updated and
    // reports itself as not showable.
    m_mgr->setInfo(QStringLiteral("A172"), stage(QStringLiteral("A172"), 0, QString(), 2));
    QVERIFY(!title->isShowable());
    // The close request may arrive through the event loop, so hiding is waited for and not
    // expected right after setInfo().
    QTRY_VERIFY_WITH_TIMEOUT(!m_mgr->isVisible(), kWaitMs);
    QVERIFY(!title->isVisible());
    // A closed title stays closed when the area resizes.
    m_area->resize(500, 200);
    // Lets any placing queued by the resize run first; otherwise the next check could pass before
    // the manager had a chance to show itself again.
    QCoreApplication::processEvents();
    QVERIFY(!m_mgr->isVisible());
}

void TstBannerTitles::resizeKeepsTheRightEdge()
{
    m_mgr->setInfo(QStringLiteral("A172"), stage(QStringLiteral("A172"), 60, QStringLiteral("10010")));
    // 114 is the width of the countdown title, which touches the right edge of the 400 wide area.
    QCOMPARE(m_mgr->x(), 400 - 114);
    m_area->resize(600, 220);
    // Only the distance to the right edge is kept: the area also grows from 200 to 220 in height,
    // yet y remains 80.
    QTRY_COMPARE_WITH_TIMEOUT(m_mgr->x(), 600 - 114, kWaitMs);
    QCOMPARE(m_mgr->y(), 80);
}

void TstBannerTitles::angelBarTipsAndClose()
{
    m_mgr->setInfo(kAngel, angel(0, 0, 0, 1));
    QVERIFY(!m_mgr->isVisible()); // status 0 is not shown
    // Status 1 shows the title. The start number 0 keeps the tips hidden, and the next call with 1
    // brings them up.
    m_mgr->setInfo(kAngel, angel(50, 100, 1, 0));
    auto* title = qobject_cast<vBannerTitleAngelArrive*>(m_mgr->currentTitle());
    QVERIFY(title && title->isVisible());
    QVERIFY(!label(title, "label_tips")->isVisible());
    m_mgr->setInfo(kAngel, angel(250, 1000, 1, 1));
    auto* bar = title->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QCOMPARE(bar->maximum(), 1000);
    QCOMPARE(bar->value(), 250);
    QCOMPARE(bar->text(), QStringLiteral("250/1000"));
    QVERIFY(label(title, "label_tips")->isVisible());
    QVERIFY(m_area->grab().save(QDir(titleShots()).filePath(QStringLiteral("vBannerTitleAngelArrive.png"))));
    // The tips disappear by themselves, without new data. kWaitMs has to stay longer than the time
    // they are shown.
    QTRY_VERIFY_WITH_TIMEOUT(!label(title, "label_tips")->isVisible(), kWaitMs);

    // Status 2 is the reached goal: the bar gives way to the success background and the close
    // timer starts.
    m_mgr->setInfo(kAngel, angel(1000, 1000, 2));
    QVERIFY(!bar->isVisible());
    QVERIFY(title->findChild<QWidget*>(QStringLiteral("frame_bg"))
                ->styleSheet()
                .contains(QStringLiteral("tsjl_kj_succeed")));
    QVERIFY(title->closeTimer().isActive());
    QCOMPARE(title->closeTimer().interval(), vBannerTitleAngelArrive::kCloseAfterGoalMs);
    // Another title becomes current; the angel's close request still closes
    // whatever is current.
    m_mgr->setInfo(QStringLiteral("A172"), stage(QStringLiteral("A172"), 60, QStringLiteral("10010")));
    // Making another title current does not stop the angel's timer, which is why its later request
    // reaches the manager while the countdown title is shown.
    QVERIFY(title->closeTimer().isActive());
    vBannerTitleBase* countdown = m_mgr->currentTitle();
    QVERIFY(countdown->isVisible());
    // Restarts the timer with 1 ms in place of its real interval, so the request comes almost at
    // once.
    title->closeTimer().start(1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_mgr->isVisible(), kWaitMs);
    QVERIFY(!countdown->isVisible());
}

// The opened column is relative to the H5 server. Rows with an empty value cover a missing
// address, one on another origin, and one starting with "//", which would replace the host if it
// were resolved as a relative address.
void TstBannerTitles::clicksOpenPages_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("jumpUrl");
    QTest::addColumn<QString>("opened"); // below the H5 server; "" nothing
    QTest::addColumn<bool>("half");
    QTest::newRow("angel: the star-energy page") << kAngel << ""
                                                 << "h5/2022/starEnergyPlan/index.html?tabs=1&tabP=1" << false;
    QTest::newRow("countdown: its page, half") << "A172"
                                               << "activity/buoy.html"
                                               << "activity/buoy.html" << true;
    QTest::newRow("countdown: no address") << "A172"
                                           << ""
                                           << "" << true;
    QTest::newRow("countdown: another origin") << "A179"
                                               << "http://evil.example/a.html"
                                               << "" << true;
    QTest::newRow("countdown: no host") << "A179"
                                        << "//evil.example/a.html"
                                        << "" << true;
}

void TstBannerTitles::clicksOpenPages()
{
    QFETCH(QString, key);
    QFETCH(QString, jumpUrl);
    QFETCH(QString, opened);
    QFETCH(bool, half);
    m_mgr->setInfo(key, key == kAngel ? angel(1, 10, 1) : stage(key, 60, QStringLiteral("10010"), 1, jumpUrl));
    // Created just before the click, so the count starts at zero for it.
    QSignalSpy open(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    QTest::mouseClick(m_mgr->currentTitle(), Qt::LeftButton, {}, QPoint(20, 20));
    if (opened.isEmpty()) {
        // A click of another title after it: its page is the first opened.
        QCoreApplication::processEvents();
        // The absence of a signal can't be waited for. Instead a second title with a valid page is
        // clicked: if the first click had opened anything, the count would not be 1 or the first
        // address would not be probe.html. The probe uses the other countdown key, so a different
        // title takes the click.
        const QString probe = key == QLatin1String("A172") ? QStringLiteral("A179") : QStringLiteral("A172");
        m_mgr->setInfo(probe, stage(probe, 60, QStringLiteral("10010"), 1, QStringLiteral("probe.html")));
        QTest::mouseClick(m_mgr->currentTitle(), Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_COMPARE_WITH_TIMEOUT(open.size(), 1, kWaitMs);
        QCOMPARE(open.at(0).at(0).toString(), m_h5 + QStringLiteral("probe.html"));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(open.size(), 1, kWaitMs);
    QCOMPARE(open.at(0).at(0).toString(), m_h5 + opened);
    QCOMPARE(open.at(0).at(1).toBool(), half);
    QCOMPARE(open.at(0).at(2).toBool(), false);
}

// The star-energy path comes right after the configured server address, as
// it is written, also when that address does not end with a slash.
void TstBannerTitles::angelPageFollowsTheServerAddress()
{
    QVERIFY(m_h5.endsWith(QLatin1Char('/')));
    const QString server = m_h5.chopped(1) + QStringLiteral("/star");
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), server);
    m_mgr->setInfo(kAngel, angel(1, 10, 1));
    QSignalSpy open(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    QTest::mouseClick(m_mgr->currentTitle(), Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_COMPARE_WITH_TIMEOUT(open.size(), 1, kWaitMs);
    QCOMPARE(open.at(0).at(0).toString(), server + QStringLiteral("h5/2022/starEnergyPlan/index.html?tabs=1&tabP=1"));
    QCOMPARE(open.at(0).at(1).toBool(), false);
}

// The class with Q_OBJECT lives in this source file and not in a header, so its moc output has to
// be included below it.
CV_TEST_MAIN(TstBannerTitles)
#include "tst_bannertitles.moc"
