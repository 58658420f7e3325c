// The room's small activity banner and its first-recharge page: the page
// rules (position, client, time window), turning and arrows, the tip badge,
// clicks with their pages and the "143" report, against the local server.
#include "BannerWindow.h"
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "vActivityWebResultManager.h"
#include "VBannerMgr.h"
#include "VDevBannerCommands.h"
#include "VDevServer.h"
#include "vFirstChargeBanner.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vUiKitRelay.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {
// User and room ids put into the configuration by init(). They come back as the userId and roomId
// items of page addresses.
const QString kOwn = QStringLiteral("10001");
const QString kRoom = QStringLiteral("880001");
constexpr int kWaitMs = 30000;
// Distance of the banners' start and end times from now. A whole day keeps a row clearly inside or
// outside its window however long the test runs.
constexpr qint64 kDayMs = 24 * 3600 * 1000;

// CV_SOURCE_DIR must name the source tree. When it is unset the path starts at the root directory
// and loading the shipped table fails in init().
QString sourceFile(const QString& path)
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QLatin1Char('/') + path;
}

// The result of save() is not checked: the pictures are for looking at, and a failed write does
// not fail a test.
void saveShot(QWidget* widget, const QString& name)
{
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    widget->grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
}

// One row of the banner table. The id also decides the picture name, the title and the half-screen
// flag: odd ids open half screen, so 31 gives 1. Times are milliseconds since the epoch, and an
// end of -1 means no end.
QJsonObject bannerRow(int id, int kind, int client, qint64 start, qint64 end, int jumpType, const QString& jump)
{
    return { { "id", id },
             { "type", kind },
             { "address", QStringLiteral("app/images/banner/video_%1.png").arg(id) },
             { "jumpType", jumpType },
             { "jumpUrl", jump },
             { "startTime", double(start) },
             { "endTime", double(end) },
             { "client", client },
             { "halfScreen", id % 2 },
             { "title", QStringLiteral("banner %1").arg(id) } };
}

// QImage's comparison treats images of different formats as unequal even when they look the same,
// so both sides are brought to one format first.
QImage imageOf(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Gives an empty string when the address has no such item, so a missing item fails a comparison
// with "true" or "false".
QString queryItem(const QString& url, const QString& key)
{
    return QUrlQuery(QUrl(url)).queryItemValue(key);
}
} // namespace

// Most tests run without a server against a made-up H5 address, since they compare address strings
// only; those that need replies or reports call startServer() first. The usual order is tables,
// then window, because the pages are built from the tables when updateBanners() runs.
class TstBannerWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstChargeLevels_data();
    void firstChargeLevels();
    void firstChargeCountdown();
    void firstChargeKeepsTableQuery();

    void pageRules();
    void switchingSkipsHiddenPages();
    void noConfiguredBanner();
    void bothLevelsReachedNothingShown();
    void arrowsOnHover();
    void tipBadge();
    void tipReplies();

    void clicks_data();
    void clicks();
    void clickOutsideContent();

private:
    bool startServer();
    void loadBanners(const QJsonArray& rows);
    // Without bytes the H5 table of the source tree is loaded; otherwise the bytes are written to
    // a file and loaded from there.
    void loadH5Table(const QByteArray& bytes = {});
    std::unique_ptr<BannerWindow> shownWindow(int position = 2);

    std::unique_ptr<VDevServer> m_server;
    // Shared by all tests of the run. The table files in it are overwritten each time, so a test
    // must load its own rows and not count on those of an earlier one.
    QTemporaryDir m_dir;
};

// Runs before each test because cleanup() resets the shared instances, and with them the
// configuration and the tables loaded here.
void TstBannerWindow::init()
{
    cv::resourcesAnchor();
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), kOwn);
    config->setConfig(QStringLiteral("roomId"), kRoom);
    config->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://h5.cv.test/h5/"));
    loadH5Table();
}

void TstBannerWindow::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Replaces the addresses set by init() with those of the local server, so it must run before a
// test reads H5WebServer or opens a window. It returns a bool instead of checking itself, because
// a failed QVERIFY in a helper would leave only the helper and let the test go on.
bool TstBannerWindow::startServer()
{
    m_server = std::make_unique<VDevServer>();
    if (!useBuilderServerAs(*m_server, kOwn))
        return false;
    // The server fills in its own addresses, and only the three the banner tests need are copied
    // into the configuration.
    QJsonObject addresses;
    m_server->fillClientConfig(addresses);
    for (const char* key : { "ImageResServer", "H5WebServer", "TrackServer" })
        VGlobalConfig::getInstance()->setConfig(QLatin1String(key), addresses.value(QLatin1String(key)).toString());
    return true;
}

// Writes the rows as a table file and loads it the way a real table is loaded. Call it before
// shownWindow(); an empty list is valid and leaves the window with its first-recharge page.
void TstBannerWindow::loadBanners(const QJsonArray& rows)
{
    const QString path = m_dir.filePath(QStringLiteral("Banner.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QJsonObject table { { "type", 40 }, { "name", "Banner" }, { "version", 1 }, { "rows", rows } };
    file.write(QJsonDocument(table).toJson());
    // Closing writes out the buffered data. Without it the loader, which opens the file by its
    // path, could read an incomplete table.
    file.close();
    QVERIFY(VBannerMgr::getInstance()->loadBannerListTable(path, false));
}

void TstBannerWindow::loadH5Table(const QByteArray& bytes)
{
    QString path = sourceFile(QStringLiteral("config/dataTable/H5WebConfig.json"));
    if (!bytes.isEmpty()) {
        path = m_dir.filePath(QStringLiteral("H5WebConfig.json"));
        // The file object lives in this block only, so it is closed and flushed by its destructor
        // before the table is loaded below.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(path));
}

// The size is fixed because the click points and geometry checks depend on it: 87 is a content
// area of 57 between two arrow strips of 15. The false passed to updateBanners() means that no
// tips are requested, which tipReplies() needs for its count of requests.
std::unique_ptr<BannerWindow> TstBannerWindow::shownWindow(int position)
{
    auto window = std::make_unique<BannerWindow>();
    window->setFixedSize(87, 45);
    window->show();
    window->updateBanners(position, false);
    return window;
}

// ---- The first-recharge page ----

void TstBannerWindow::firstChargeLevels_data()
{
    QTest::addColumn<int>("reached"); // levels reached: 0, 1 or 2
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("oneYuan");
    QTest::addColumn<QString>("yuan98");
    QTest::newRow("none reached") << 0 << ":/Activity/Activity/charge_banner1.png"
                                  << "true"
                                  << "true";
    QTest::newRow("level 1 reached") << 1 << ":/Activity/Activity/charge_banner2.png"
                                     << "false"
                                     << "true";
    // The picture stays what it was (the first one, from the form).
    QTest::newRow("both reached") << 2 << ":/Activity/Activity/charge_banner1.png"
                                  << "false"
                                  << "false";
}

// The picture and, on a click of a banner never started, the page at once.
void TstBannerWindow::firstChargeLevels()
{
    QFETCH(int, reached);
    QFETCH(QString, picture);
    QFETCH(QString, oneYuan);
    QFETCH(QString, yuan98);
    // Levels are reported one by one, as they would be reached: 2 means level 1 and then level 2.
    for (int level = 1; level <= reached; ++level)
        vActivityWebResultManager::getInstance()->updateEverCharge(level);
    vFirstChargeBanner banner;
    QCOMPARE(banner.size(), QSize(42, 42));
    banner.updateImage();
    auto* label = banner.findChild<QLabel*>(QStringLiteral("label_bg"));
    QVERIFY(label && label->pixmap());
    // Guards the next comparison: a wrong resource path would yield a null pixmap, and the failure
    // should point to the path and not to the banner.
    QVERIFY(!QPixmap(picture).isNull());
    QCOMPARE(imageOf(*label->pixmap()), imageOf(QPixmap(picture)));
    QSignalSpy opened(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    QTest::mouseClick(&banner, Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    const QString url = opened.first().at(0).toString();
    // The address is compared without its query, and the two offers are read by name below, so
    // their order does not matter here.
    QCOMPARE(QUrl(url).adjusted(QUrl::RemoveQuery),
             QUrl(QStringLiteral("http://h5.cv.test/h5/firstRecharge/banner.html")));
    // Each offer is "true" until its level is reached: level 1 turns off isOneYuan, level 2 turns
    // off is98Yuan.
    QCOMPARE(queryItem(url, QStringLiteral("isOneYuan")), oneYuan);
    QCOMPARE(queryItem(url, QStringLiteral("is98Yuan")), yuan98);
    QCOMPARE(opened.first().at(1).toBool(), true); // half screen
    QCOMPARE(opened.first().at(2).toBool(), false); // no toast
}

// Ticks driven by hand: the timer's period is far longer than the test.
void TstBannerWindow::firstChargeCountdown()
{
    vFirstChargeBanner banner;
    // An hour, so that the running timer can't add a tick of its own to those the test makes.
    banner.setCountdownInterval(3600 * 1000);
    auto* timer = banner.findChild<QTimer*>(QStringLiteral("countdownTimer"));
    QVERIFY(timer);
    // Emits the timer's signal by name, which runs the connected code at once. The timer itself
    // goes on undisturbed, so isActive() still tells whether the banner stopped it.
    const auto tick = [timer](int times) {
        for (int i = 0; i < times; ++i)
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    };
    auto* text = banner.findChild<QLabel*>(QStringLiteral("label_text"));
    QVERIFY(text);
    QCOMPARE(text->geometry(), QRect(3, 28, 37, 14));
    QSignalSpy opened(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    banner.startCountdown();
    QCOMPARE(text->text(), QStringLiteral("10s"));
    QTest::mouseClick(&banner, Qt::LeftButton); // during the countdown: nothing
    QCOMPARE(opened.count(), 0);
    QVERIFY(timer->isActive());
    // Ten minus five ticks. The restart below must begin at 10 again and not go on from 5.
    tick(5);
    QCOMPARE(text->text(), QStringLiteral("5s"));
    QTest::mouseClick(&banner, Qt::LeftButton); // 5 s in: nothing
    QCOMPARE(opened.count(), 0);
    banner.startCountdown(); // again from 10 s
    QCOMPARE(text->text(), QStringLiteral("10s"));
    tick(9);
    QCOMPARE(text->text(), QStringLiteral("1s"));
    // The tenth tick after the restart reaches 0, where the seconds give way to the text that
    // invites the click.
    tick(1);
    QCOMPARE(text->text(), QStringLiteral("领取"));
    // The timer keeps counting below zero and the badge keeps its text.
    tick(3);
    // 10 - 13 = -3: nine, one and three ticks since the restart.
    QCOMPARE(banner.countdownValue(), -3);
    QVERIFY(timer->isActive());
    QCOMPARE(text->text(), QStringLiteral("领取"));
    banner.show();
    saveShot(&banner, QStringLiteral("vFirstChargeBanner"));
    // The countdown is over, so the page opens, here with the right button. The count of 1 also
    // shows that none of the earlier clicks opened it late.
    QTest::mouseClick(&banner, Qt::RightButton);
    QCOMPARE(opened.count(), 1);
}

// Query items of the configured address stay in front of the two offers.
void TstBannerWindow::firstChargeKeepsTableQuery()
{
    // Replaces the table loaded by init() with a single row for the first-recharge page whose
    // address already has a query.
    const QJsonArray rows { QJsonObject {
        { "id", 46 }, { "name", "首充Banner" }, { "url", "firstRecharge/banner.html?from=pc" } } };
    loadH5Table(
        QJsonDocument(QJsonObject { { "type", 21 }, { "name", "H5WebConfig" }, { "version", 2 }, { "rows", rows } })
            .toJson());
    vFirstChargeBanner banner;
    const QUrlQuery query(QUrl(banner.firstChargePage()));
    // Three items in a fixed order: the configured one first, then the offers. A second "?" in
    // place of "&" would give fewer items and fail here.
    QCOMPARE(query.queryItems().size(), 3);
    QCOMPARE(query.queryItems().at(0), qMakePair(QStringLiteral("from"), QStringLiteral("pc")));
    QCOMPARE(query.queryItems().at(1).first, QStringLiteral("isOneYuan"));
    QCOMPARE(query.queryItems().at(2).first, QStringLiteral("is98Yuan"));
}

// ---- Pages ----

// Position 2 takes kind 1 of clients 1 and 3; the time window decides shown.
void TstBannerWindow::pageRules()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    loadBanners({ bannerRow(1, 1, 1, now - kDayMs, now + kDayMs, 1, "a.html"),
                  bannerRow(2, 2, 1, now - kDayMs, now + kDayMs, 1, "b.html"), // position 1
                  bannerRow(3, 3, 1, now - kDayMs, now + kDayMs, 0, ""), // H5, position 1
                  bannerRow(4, 1, 2, now - kDayMs, now + kDayMs, 1, "d.html"), // mobile only
                  bannerRow(5, 1, 3, now - kDayMs, now + kDayMs, 5, "e.html"),
                  bannerRow(6, 1, 1, now - 2 * kDayMs, now - kDayMs, 1, "f.html"), // ended
                  bannerRow(7, 1, 1, now + kDayMs, now + 2 * kDayMs, 1, "g.html"), // not yet
                  bannerRow(8, 1, 1, now - kDayMs, -1, 0, ""), // no end
                  bannerRow(9, 7, 1, now - kDayMs, now + kDayMs, 1, "i.html") }); // position 3
    auto window = shownWindow();
    QList<int> ids;
    QList<bool> shown;
    for (const BannerPage& page : window->pages()) {
        ids << page.id;
        shown << page.shown;
    }
    // Id 0 is the first-recharge page, which comes before the rows. Rows 2, 3 and 9 drop out by
    // kind and row 4 by client.
    QCOMPARE(ids, (QList<int> { 0, 1, 5, 6, 7, 8 }));
    // Rows 6 and 7 are outside their time window but still take a place in the list, marked as not
    // shown. Indexes are therefore list positions and not counts of visible pages.
    QCOMPARE(shown, (QList<bool> { true, true, true, false, false, true }));
    QCOMPARE(window->pages().at(2).opensAddress, 1); // jump kind 5
    QCOMPARE(window->pages().at(5).opensAddress, 0); // jump kind 0
    QCOMPARE(window->pages().at(0).opensAddress, 1); // the first-recharge page
    QCOMPARE(window->pages().at(0).content.data(), window->firstChargeBanner());
    QCOMPARE(window->shownPageIndex(), 0);
    QVERIFY(window->isSwitching());

    // The same table at position 1 yields kinds 2 and 3, again after the first-recharge page.
    auto sidePages = shownWindow(1);
    ids.clear();
    for (const BannerPage& page : sidePages->pages())
        ids << page.id;
    QCOMPARE(ids, (QList<int> { 0, 2, 3 }));
    QCOMPARE(sidePages->pages().at(2).contentKind, 1);
    // The ids are appended with "&" when the address already has a query and with "?" when it has
    // none.
    QCOMPARE(BannerWindow::pageAddressWithIds(QStringLiteral("room/x.html?a=1")),
             QStringLiteral("http://h5.cv.test/h5/room/x.html?a=1&userId=10001&roomId=880001"));
    QCOMPARE(BannerWindow::pageAddressWithIds(QStringLiteral("room/x.html")),
             QStringLiteral("http://h5.cv.test/h5/room/x.html?userId=10001&roomId=880001"));
    // An address that names a host of its own is refused with an empty string, without ids being
    // added.
    QCOMPARE(BannerWindow::pageAddressWithIds(QStringLiteral("//other.host/x.html")), QString());
}

// Ended and future pages keep their places; the dots never show.
void TstBannerWindow::switchingSkipsHiddenPages()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    loadBanners({ bannerRow(1, 1, 1, now - kDayMs, now + kDayMs, 1, "a.html"),
                  bannerRow(6, 1, 1, now - 2 * kDayMs, now - kDayMs, 1, "f.html"),
                  bannerRow(5, 1, 3, now - kDayMs, now + kDayMs, 5, "e.html") });
    // List positions: 0 first recharge, 1 row 1, 2 the ended row 6, 3 row 5. Going forward from 0
    // gives 1, 3, 0, 1: position 2 is passed over and the end wraps to the start.
    auto window = shownWindow();
    QList<int> forward;
    for (int i = 0; i < 4; ++i) {
        window->onSwitchNextBanner();
        forward << window->currentIndex();
        QCOMPARE(window->shownPageIndex(), window->currentIndex());
        // isVisibleTo() looks at the dot's own state, whether or not the window itself is on
        // screen. The dots are hidden, yet the current one must still be checked.
        for (const BannerPage& page : window->pages())
            QVERIFY(!page.dot->isVisibleTo(window.get()));
        QVERIFY(window->pages().at(window->currentIndex()).dot->isChecked());
    }
    QCOMPARE(forward, (QList<int> { 1, 3, 0, 1 }));
    // Backwards from 1 to 0, then round the start to 3.
    window->onSwitchPreBanner();
    QCOMPARE(window->currentIndex(), 0);
    window->onSwitchPreBanner();
    QCOMPARE(window->currentIndex(), 3);
    window->onSwitchPreBanner(); // 2 has ended: on to 1
    QCOMPARE(window->currentIndex(), 1);
    // The timer turns the pages by itself.
    window->setSwitchInterval(20);
    // Goes from 1 to 3; the following turn has to come from the timer and wraps to 0.
    window->onSwitchNextBanner();
    QTRY_COMPARE_WITH_TIMEOUT(window->currentIndex(), 0, kWaitMs);
    // The content of the page fills the area between the arrows.
    window->onImageSwitchButtonClicked(1);
    const QWidget* content = window->pages().at(1).content;
    // 57 = 87 - 2 * 15, the width left between the arrows, which is also why the content starts at
    // x = 15.
    QCOMPARE(content->size(), QSize(57, 33));
    QCOMPARE(content->pos(), QPoint(15, 0));
    window->onImageSwitchButtonClicked(0);
    // The 42 wide banner keeps its size and is centred: 15 + (57 - 42) / 2 = 22 in whole pixels.
    QCOMPARE(window->firstChargeBanner()->geometry(), QRect(22, 0, 42, 42));
    saveShot(window.get(), QStringLiteral("BannerWindow"));
}

void TstBannerWindow::noConfiguredBanner()
{
    loadBanners({});
    auto window = shownWindow();
    // An empty table still leaves the first-recharge page, and a single page needs no dot.
    QCOMPARE(window->pages().size(), 1);
    QVERIFY(!window->pages().first().dot->isVisibleTo(window.get()));
    window->setSwitchInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(window->isSwitching() && window->shownPageIndex() == 0, kWaitMs);
    // A turn made by hand with just one page has to end on that same page.
    window->onImageChangeTimeout();
    QCOMPARE(window->shownPageIndex(), 0);
}

void TstBannerWindow::bothLevelsReachedNothingShown()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The one configured row has ended, and with both levels reached the first-recharge page is
    // not shown either. Both pages stay in the list, but the shown index is -1.
    loadBanners({ bannerRow(6, 1, 1, now - 2 * kDayMs, now - kDayMs, 1, "f.html") });
    vActivityWebResultManager::getInstance()->updateEverCharge(1);
    vActivityWebResultManager::getInstance()->updateEverCharge(2);
    auto window = shownWindow();
    QCOMPARE(window->pages().size(), 2);
    QCOMPARE(window->shownPageIndex(), -1);
    // Tips are set and a click is made while no page is current, so neither may look up a page
    // with index -1. The tip is for row 6, which is in the list but not shown.
    window->setTipNums({ { 6, 1 } });
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    QSignalSpy opened(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(30, 10));
    QCOMPARE(notices.count(), 0);
    QCOMPARE(opened.count(), 0);
}

void TstBannerWindow::arrowsOnHover()
{
    loadBanners({});
    auto window = shownWindow();
    auto* prev = window->findChild<QPushButton*>(QStringLiteral("pushButton_bannerPrev"));
    auto* next = window->findChild<QPushButton*>(QStringLiteral("pushButton_bannerNext"));
    QVERIFY(prev && next);
    QVERIFY(!prev->isVisible() && !next->isVisible());
    // The events are sent directly, so the test does not depend on where the real pointer is.
    // sendEvent() returns after they are handled, and the arrows can be checked at once.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(window.get(), &enter);
    QVERIFY(prev->isVisible() && next->isVisible());
    QCOMPARE(prev->size(), QSize(15, 32));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(window.get(), &leave);
    QVERIFY(!prev->isVisible() && !next->isVisible());
}

// A plain red dot for the current page's id when its number is above 0.
void TstBannerWindow::tipBadge()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    loadBanners({ bannerRow(1, 1, 1, now - kDayMs, now + kDayMs, 1, "a.html"),
                  bannerRow(5, 1, 3, now - kDayMs, now + kDayMs, 5, "e.html") });
    auto window = shownWindow();
    QLabel* badge = window->tipBadge();
    QCOMPARE(badge->geometry(), QRect(50, 0, 6, 6));
    // Replaces all numbers. Id 77 belongs to no page of the window and must do no harm; the badge
    // follows the current page's id alone.
    window->setTipNums({ { 1, 2 }, { 5, 0 }, { 77, 1 } });
    QVERIFY(!badge->isVisibleTo(window.get())); // the first-recharge page (id 0)
    // On to id 1, whose number is 2. The badge appears but stays without text, since the number
    // itself is not shown.
    window->onSwitchNextBanner();
    QVERIFY(badge->isVisibleTo(window.get()));
    QVERIFY(badge->text().isEmpty());
    // On to id 5: an entry of 0 hides the badge again.
    window->onSwitchNextBanner();
    QVERIFY(!badge->isVisibleTo(window.get()));
    // A null message pointer. The handler has to return without touching the numbers.
    auto tip = VProtoMsgPtr();
    window->onTipNumBroadcast(tip); // without a message: nothing
    QCOMPARE(window->tipNums().value(5), 0);
    QVERIFY(!badge->isVisibleTo(window.get()));
}

// The server's tips replace all; a refusal leaves them.
void TstBannerWindow::tipReplies()
{
    QVERIFY(startServer());
    loadBanners({});
    auto window = shownWindow();
    // A value that differs from the server's reply, so that the wait below can tell a replaced map
    // from an untouched one.
    window->setTipNums({ { 5, 5 } });
    window->reportShown();
    QTRY_COMPARE_WITH_TIMEOUT(window->tipNums(), VDevBannerCommands::demoTips(), kWaitMs);
    VDevBannerCommands::setTipsRefused(*m_server, true);
    // Set again after the first reply replaced it, to show that the refusal leaves exactly this
    // map in place.
    window->setTipNums({ { 5, 5 } });
    window->updateBanners(2, true);
    // The second request: one came from reportShown() above, one from this update with its flag
    // set to true. A request seen by the server does not yet mean that its reply has been handled
    // here, hence the third one below.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(QStringLiteral("ActivityCmd.getActivityBannerTip")).size(), 2,
                              kWaitMs);
    window->reportShown(); // the third request: its reply follows the second
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(QStringLiteral("ActivityCmd.getActivityBannerTip")).size(), 3,
                              kWaitMs);
    QCOMPARE(window->tipNums(), (QMap<int, int> { { 5, 5 } }));
    QCOMPARE(window->firstChargeBanner()->countdownValue(), 10); // restarted with the tips
}

// ---- Clicks ----

void TstBannerWindow::clicks_data()
{
    QTest::addColumn<int>("jumpType");
    QTest::addColumn<QString>("jumpUrl");
    QTest::addColumn<QString>("opened"); // "" for none; relative to the H5 server
    QTest::addColumn<bool>("notice");
    QTest::addColumn<bool>("brothers");
    QTest::newRow("a page of the table") << 1 << "h5/2022/starEnergyPlan/index.html"
                                         << "h5/2022/starEnergyPlan/index.html" << false << false;
    QTest::newRow("jump kind 5") << 5 << "activity/annual.html"
                                 << "activity/annual.html" << false << false;
    QTest::newRow("opens nothing: the notice") << 0 << "activity/annual.html"
                                               << "" << true << false;
    QTest::newRow("empty address: nothing") << 1 << ""
                                            << "" << false << false;
    // Here "@" follows the slash of the base address, so it belongs to the path and does not turn
    // the text before it into user info. The page remains on the configured host.
    QTest::newRow("@other.host stays on the H5 server") << 1 << "@other.host/x.html"
                                                        << "@other.host/x.html" << false << false;
    QTest::newRow("//other.host refused") << 1 << "//other.host/x.html"
                                          << "" << false << false;
    QTest::newRow("another origin refused") << 1 << "http://127.0.0.2:1/h5/x.html"
                                            << "" << false << false;
    // The host would be right, but "../" leads from "/h5/" up to "/res/x.html", outside the
    // configured folder.
    QTest::newRow("../ out of the H5 folder refused") << 1 << "../res/x.html"
                                                      << "" << false << false;
    // The brothers window opens when its page name comes after a longer front part, as with a full
    // address. In the next row the same page starts the address and opens as a normal page.
    QTest::newRow("brothers page inside the address") << 1 << "http://h5.cv.test/h5/brotherhood/index.html"
                                                      << "" << false << true;
    QTest::newRow("brothers page at the start: the browser") << 1 << "h5/brotherhood/index.html"
                                                             << "h5/brotherhood/index.html" << false << false;
    // The first-recharge page of a row, as the first page opens it: with the user's two offers.
    QTest::newRow("first-recharge page with its offers")
        << 1 << "firstRecharge/banner.html"
        << "firstRecharge/banner.html?isOneYuan=true&is98Yuan=true" << false << false;
}

// The page opened, the notice or the brothers window, and one "143" report.
void TstBannerWindow::clicks()
{
    QFETCH(int, jumpType);
    QFETCH(QString, jumpUrl);
    QFETCH(QString, opened);
    QFETCH(bool, notice);
    QFETCH(bool, brothers);
    // The server comes first because it changes H5WebServer; the address read on the next line is
    // the base of the expected page.
    QVERIFY(startServer());
    const QString h5 = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    loadBanners({ bannerRow(31, 1, 1, now - kDayMs, now + kDayMs, jumpType, jumpUrl) });
    // Stands in for the live part and records the calls made to it. It exists before the window,
    // so that openBrothersHome is recorded and opens no real window.
    CvLiveDouble live;
    auto window = shownWindow();
    // The window starts on the first-recharge page; one step brings up the row under test.
    window->onSwitchNextBanner();
    QCOMPARE(window->currentIndex(), 1);
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    QSignalSpy pages(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    // The point lies inside the content, which spans x 15 to 71 and y 0 to 32.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(30, 10));
    QCOMPARE(pages.count(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty()) {
        QCOMPARE(pages.first().at(0).toString(), h5 + opened);
        QCOMPARE(pages.first().at(1).toBool(), true); // id 31: half screen
    }
    QCOMPARE(notices.count(), notice ? 1 : 0);
    if (notice)
        QCOMPARE(notices.first().at(0).toString(), QStringLiteral("该活动不支持电脑操作，请去APP参与活动"));
    QCOMPARE(live.calls.count(QStringLiteral("openBrothersHome")), brothers ? 1 : 0);
    // A click must not leave the automatic turning stopped.
    QVERIFY(window->isSwitching());
    // The report is expected for each row, also where the address is refused or nothing opens. It
    // travels over HTTP, so it is waited for, unlike the signals above.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->httpRequests(QStringLiteral("/track")).size(), 1, kWaitMs);
    // The body is written like a query string and can be read by item name.
    const QUrlQuery report(QString::fromUtf8(m_server->httpRequests(QStringLiteral("/track")).first().body));
    QCOMPARE(report.queryItemValue(QStringLiteral("kind")), QStringLiteral("143"));
    QCOMPARE(report.queryItemValue(QStringLiteral("id")), QStringLiteral("31"));
    QVERIFY(report.queryItemValue(QStringLiteral("os")).startsWith(QStringLiteral("win ")));
}

// Presses beside the content or on the first-recharge page's side report
// nothing and open nothing.
void TstBannerWindow::clickOutsideContent()
{
    QVERIFY(startServer());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Jump type 0 makes a click on the content raise the notice, so a press wrongly taken as a hit
    // would be noticed.
    loadBanners({ bannerRow(31, 1, 1, now - kDayMs, now + kDayMs, 0, "") });
    auto window = shownWindow();
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    QSignalSpy pages(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    // x = 16 is already inside the content area, which starts at 15, but left of the centred
    // banner, which starts at 22.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(16, 5)); // first-recharge page, beside its banner
    window->onSwitchNextBanner();
    // One point in the left arrow strip (10 is below 15), one in the right strip (80 is beyond
    // 72), and one below the content (40 is beyond its height of 33).
    for (const QPoint& at : { QPoint(10, 10), QPoint(80, 10), QPoint(30, 40) })
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
    QCOMPARE(notices.count(), 0);
    QCOMPARE(pages.count(), 0);
    // A click that does report, made last: if an earlier press had sent a report, the server would
    // hold more than one. The notice count of 1 confirms that it came from this click.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(30, 10)); // a sentinel report
    QTRY_COMPARE_WITH_TIMEOUT(m_server->httpRequests(QStringLiteral("/track")).size(), 1, kWaitMs);
    QCOMPARE(notices.count(), 1);
}

// As the class is defined in this source file, its moc output is included after it; without that
// the test functions could not be found by name.
CV_TEST_MAIN(TstBannerWindow)
#include "tst_bannerwindow.moc"
