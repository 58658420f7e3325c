// The voice room's banner strip against the local server: the items and
// arrows for 0, 5 and 6 entries, scrolling one entry at a time, the tip
// numbers of "ActivityCmd.getBannerTipsByType" (an unknown id dropped, a
// refusal changing nothing) and of the tip push, the arrows' dots, and a
// click of any button opening the entry's page below the H5 server and
// reporting "829".

#include "ActivityCmd.h"
#include "BuilderCheck.h"
#include "CvResources.h"
#include "CvServerAddresses.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "KxServerResponse.h"
#include "VBannerItem.h"
#include "VBannerScrollWidget.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VDevVoiceBannerCommands.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vUiKitRelay.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// Upper bound in milliseconds for the waits on replies, pictures and reports. QTRY macros return
// as soon as the condition holds, so the full time is spent only when a test fails.
constexpr int kWaitMs = 30000;

// Everything not passed in follows from the id: 201 gives the icon
// "app/images/banner/icon_201.png" and the page "voice/201.html". The default tipNum of -1 stands
// for an entry without a tip number, as distinct from 0.
VBannerInfo stripEntry(int id, int tipNum = -1, const QString& jumpUrl = QString(), int half = 0)
{
    VBannerInfo info;
    info.id = id;
    info.title = QStringLiteral("活动%1").arg(id);
    info.iconUrl = QStringLiteral("app/images/banner/icon_%1.png").arg(id);
    info.jumpUrl = jumpUrl.isEmpty() ? QStringLiteral("voice/%1.html").arg(id) : jumpUrl;
    info.halfScreen = half;
    info.tipNum = tipNum;
    return info;
}

// Entries 201 ... 200 + n.
QVector<VBannerInfo> stripEntries(int n)
{
    QVector<VBannerInfo> list;
    for (int i = 1; i <= n; ++i)
        list << stripEntry(200 + i);
    return list;
}

// The default applies only when the variable is unset. mkpath also succeeds on a folder that
// already exists, so repeated runs can share one.
QString stripShots()
{
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    return shots;
}

} // namespace

// init() and cleanup() run around each data row, so every row gets its own server, host window and
// strip, and no tip number carries over.
class TstBannerStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void itemsAndArrows_data();
    void itemsAndArrows();
    void scrollsOneEntryAtATime();
    void tipsFromTheServer();
    void refusedTipsChangeNothing();
    void tipPushForHiddenEntry();
    void clickOpensAndReports_data();
    void clickOpensAndReports();

private:
    // Slots count from 1 to 5 and are found by object name, so renaming a widget in the form makes
    // this return null, which the callers dereference.
    VBannerItem* item(int i) const { return m_strip->findChild<VBannerItem*>(QStringLiteral("widget_item%1").arg(i)); }
    QWidget* child(const char* name) const { return m_strip->findChild<QWidget*>(QLatin1String(name)); }
    int visibleItems() const;
    QStringList visibleIds() const;
    void waitForTips(int before);

    QTemporaryDir m_dir;
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host through Qt parenting, so it is valid only between init() and cleanup() and
    // must not be deleted here.
    VBannerScrollWidget* m_strip = nullptr;
    QString m_h5;
};

void TstBannerStrip::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    // Relative paths used from here on resolve inside the temporary folder instead of the folder
    // the test was started from.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TstBannerStrip::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServerAs(*m_server, QStringLiteral("10001")));
    m_h5 = useServerPictureAndPageAddresses(*m_server);
    // The address comes from the running server, so this has to follow its start and be repeated
    // for each new server.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("TrackServer"),
                                            m_server->httpBase() + QStringLiteral("/track"));
    m_host = std::make_unique<QWidget>();
    m_host->setWindowTitle(QStringLiteral("banner strip"));
    m_host->resize(360, 70);
    // A palette, not a style sheet: the labels keep their own look.
    QPalette palette = m_host->palette();
    palette.setColor(QPalette::Window, QColor(0x2C, 0x31, 0x46));
    m_host->setPalette(palette);
    m_host->setAutoFillBackground(true);
    m_strip = new VBannerScrollWidget(m_host.get());
    m_strip->setGeometry(0, 5, 346, 60);
    // An explicitly hidden child stays hidden when its parent is shown, so each test decides when
    // the strip appears.
    m_strip->hide();
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TstBannerStrip::cleanup()
{
    // Destroying the host deletes the strip with it, so the widgets are gone before the server and
    // the shared instances are taken down.
    m_host.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// isVisible() is also false while a parent is hidden, so this returns 0 for a hidden strip
// whatever its items hold.
int TstBannerStrip::visibleItems() const
{
    int shown = 0;
    for (int i = 1; i <= 5; ++i)
        shown += item(i)->isVisible() ? 1 : 0;
    return shown;
}

QStringList TstBannerStrip::visibleIds() const
{
    QStringList ids;
    for (int i = 1; i <= 5; ++i) {
        if (item(i)->isVisible())
            ids << QString::number(item(i)->info().id);
    }
    return ids;
}

// The caller must read the count before it triggers the request. The match is exact, so a second
// request fails as well. A timeout here returns only from this helper, and the calling test goes
// on.
void TstBannerStrip::waitForTips(int before)
{
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(QStringLiteral("ActivityCmd.getBannerTipsByType")).size(), before + 1,
                              kWaitMs);
}

void TstBannerStrip::itemsAndArrows_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("arrows");
    QTest::newRow("none") << 0 << 0 << false;
    QTest::newRow("five") << 5 << 5 << false;
    QTest::newRow("six") << 6 << 5 << true;
}

void TstBannerStrip::itemsAndArrows()
{
    QFETCH(int, entries);
    QFETCH(int, items);
    QFETCH(bool, arrows);
    QVector<VBannerInfo> list = stripEntries(entries);
    if (entries > 0)
        list.last().tipNum = 4; // hidden to the right only with six
    // The test does not wait for the server's reply: showBanner() has to draw the list with the
    // tip numbers passed in.
    m_strip->requestBannerTips(list);
    m_strip->showBanner();
    QCOMPARE(visibleItems(), items);
    QCOMPARE(child("pushButton_last")->isVisible(), arrows);
    QCOMPARE(child("pushButton_next")->isVisible(), arrows);
    QCOMPARE(child("label_rightPoint")->isVisible(), arrows);
    QVERIFY(!child("label_leftPoint")->isVisible());
    if (arrows) {
        // Each dot on the outer upper corner of its arrow.
        const QWidget* next = child("pushButton_next");
        // The 8 by 8 dot is centred on the corner: an arrow at x 300, y 20 and 16 wide puts the
        // dot at 312, 16, so its centre is 316, 20.
        QCOMPARE(child("label_rightPoint")->geometry(), QRect(next->x() + next->width() - 4, next->y() - 4, 8, 8));
        const QWidget* last = child("pushButton_last");
        QCOMPARE(child("label_leftPoint")->geometry(), QRect(last->x() - 4, last->y() - 4, 8, 8));
    }
}

void TstBannerStrip::scrollsOneEntryAtATime()
{
    m_strip->requestBannerTips(stripEntries(6));
    m_strip->showBanner();
    auto* last = qobject_cast<QPushButton*>(child("pushButton_last"));
    auto* next = qobject_cast<QPushButton*>(child("pushButton_next"));
    // Six entries in five slots leave only the positions 0 and 1. A click on the left arrow at 0,
    // or on the right one at 1, must leave the position alone.
    last->click();
    QCOMPARE(m_strip->firstVisible(), 0);
    next->click();
    QCOMPARE(m_strip->firstVisible(), 1);
    // The outer parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(visibleIds(), (QStringList { "202", "203", "204", "205", "206" }));
    next->click();
    QCOMPARE(m_strip->firstVisible(), 1);
    last->click();
    QCOMPARE(visibleIds(), (QStringList { "201", "202", "203", "204", "205" }));
}

// Tips 201: 1, 202: 0, 207: 3 and 999 (no entry) from the server; the list
// is not drawn before the reply.
void TstBannerStrip::tipsFromTheServer()
{
    QVector<VBannerInfo> list = stripEntries(7);
    list << stripEntry(201, -1); // a second 201 never takes the tip
    const int before = m_server->requests(QStringLiteral("ActivityCmd.getBannerTipsByType")).size();
    // Plain show() instead of showBanner(), so that the strip is on screen while its entries still
    // wait for the reply.
    m_strip->show();
    m_strip->requestBannerTips(list);
    QCOMPARE(visibleItems(), 5); // the form's items, not yet given entries
    QCOMPARE(item(1)->info().id, 0);
    waitForTips(before);
    // The request count only proves that the server was asked; the id in the first slot shows that
    // the reply has been applied.
    QTRY_COMPARE_WITH_TIMEOUT(item(1)->info().id, 201, kWaitMs);
    QCOMPARE(m_strip->entries().at(0).tipNum, 1);
    QCOMPARE(m_strip->entries().at(1).tipNum, 0);
    QCOMPARE(m_strip->entries().at(6).tipNum, 3);
    QCOMPARE(m_strip->entries().at(7).tipNum, -1);
    QVERIFY(item(1)->findChild<QLabel*>(QStringLiteral("label_point"))->isVisible());
    QVERIFY(!item(2)->findChild<QLabel*>(QStringLiteral("label_point"))->isVisible());
    // Entry 207 has tip 3 at index 6, outside the first five, so it lights the right dot.
    QVERIFY(child("label_rightPoint")->isVisible());
    QVERIFY(!child("label_leftPoint")->isVisible());
    const QLabel* icon = item(1)->findChild<QLabel*>(QStringLiteral("label_img"));
    // The picture is loaded separately from the tips, so it needs its own wait before the
    // screenshot.
    QTRY_VERIFY_WITH_TIMEOUT(!icon->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    QVERIFY(m_host->grab().save(QDir(stripShots()).filePath(QStringLiteral("VBannerScrollWidget.png"))));

    auto* next = qobject_cast<QPushButton*>(child("pushButton_next"));
    next->click();
    next->click();
    // Two clicks move the window to indexes 2 to 6. Entry 201 with tip 1 is now hidden on the left
    // and lights that dot, while 207 shows its own dot in slot 5.
    QCOMPARE(visibleIds(), (QStringList { "203", "204", "205", "206", "207" }));
    QVERIFY(!child("label_rightPoint")->isVisible()); // the second 201 has none
    QVERIFY(child("label_leftPoint")->isVisible());
    QVERIFY(item(5)->findChild<QLabel*>(QStringLiteral("label_point"))->isVisible());
}

// Replies other than code 1 with a message change nothing; the server's
// refused mode answers with its code.
void TstBannerStrip::refusedTipsChangeNothing()
{
    m_strip->requestBannerTips(stripEntries(3));
    // Waiting for the real reply first keeps it from arriving later and overwriting the values set
    // by hand below.
    QTRY_COMPARE_WITH_TIMEOUT(item(1)->info().id, 201, kWaitMs);
    QCOMPARE(m_strip->entries().at(0).tipNum, 1);
    QString error;
    const VProtoMsgPtr tips = VDevPushBuilder::build(
        QStringLiteral("ActivityCmd.getBannerTipsByTypeReply"),
        { { QStringLiteral("list"),
            QVariantList { QVariantMap { { QStringLiteral("id"), 201 }, { QStringLiteral("tipNum"), 7 } } } } },
        &error);
    QVERIFY2(tips, qPrintable(error));
    // The tip 7 differs from the current 1, so a wrongly accepted reply would show. First the code
    // is wrong, then the message is missing.
    m_strip->onTipListReply(KxServerResponse { 2, tips, QString() });
    m_strip->onTipListReply(KxServerResponse { 1, nullptr, QString() });
    QCOMPARE(m_strip->entries().at(0).tipNum, 1);
    // The same message with code 1 is applied, which proves that the message itself was good and
    // the code alone held it back.
    m_strip->onTipListReply(KxServerResponse { 1, tips, QString() });
    QCOMPARE(m_strip->entries().at(0).tipNum, 7);

    VDevVoiceBannerCommands::setMode(*m_server, VDevVoiceBannerCommands::Mode::Refused);
    int code = 0;
    ActivityCmd_getBannerTipsByType().then([&code](const KxServerResponse& reply) { code = reply.code; });
    QTRY_COMPARE_WITH_TIMEOUT(code, VDevVoiceBannerCommands::kRefused, kWaitMs);
}

void TstBannerStrip::tipPushForHiddenEntry()
{
    m_strip->requestBannerTips(stripEntries(8));
    m_strip->showBanner();
    // This test must not wait for the server: its reply gives 207 a tip of 3, and 207 is hidden at
    // index 6, so the right dot would light without any push.
    QVERIFY(!child("label_rightPoint")->isVisible());
    QString error;
    const auto push = [&error](int id, int tipNum) {
        return VDevPushBuilder::build(QStringLiteral("ActivityResult.BannerTip"),
                                      { { QStringLiteral("id"), id }, { QStringLiteral("tipNum"), tipNum } }, &error);
    };
    m_strip->onTipNumBroadcast(push(208, 2));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(child("label_rightPoint")->isVisible());
    m_strip->onTipNumBroadcast(push(999, 2)); // no entry: dropped
    QCOMPARE(m_strip->entries().last().tipNum, 2);
    // A tip of 0 puts the dot out again, so only numbers above zero count for it.
    m_strip->onTipNumBroadcast(push(208, 0));
    QVERIFY(!child("label_rightPoint")->isVisible());
    m_strip->onTipNumBroadcast(push(201, 5));
    QVERIFY(item(1)->findChild<QLabel*>(QStringLiteral("label_point"))->isVisible());
}

void TstBannerStrip::clickOpensAndReports_data()
{
    QTest::addColumn<QString>("jumpUrl");
    QTest::addColumn<int>("half");
    QTest::addColumn<QString>("opened"); // relative to the H5 server; "" none
    QTest::addColumn<int>("button");
    QTest::newRow("relative") << "voice/rank.html?a=1" << 1 << "voice/rank.html?a=1" << int(Qt::LeftButton);
    QTest::newRow("right button") << "voice/activity.html" << 0 << "voice/activity.html" << int(Qt::RightButton);
    // An address starting with two slashes has no scheme but still names a host, so it is not
    // relative to the H5 server.
    QTest::newRow("other host") << "//evil.example/a.html" << 0 << "" << int(Qt::LeftButton);
    QTest::newRow("absolute other") << "http://evil.example/a.html" << 0 << "" << int(Qt::LeftButton);
}

void TstBannerStrip::clickOpensAndReports()
{
    QFETCH(QString, jumpUrl);
    QFETCH(int, half);
    QFETCH(QString, opened);
    QFETCH(int, button);
    m_strip->requestBannerTips({ stripEntry(205, -1, jumpUrl, half) });
    m_strip->showBanner();
    // The spy has to exist before the click, since it records only signals sent after its
    // creation.
    QSignalSpy open(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    const int before = m_server->httpRequests(QStringLiteral("/track")).size();
    QTest::mouseClick(item(1)->findChild<QLabel*>(QStringLiteral("label_img")), Qt::MouseButton(button));
    // The report is expected in every row, including those that open nothing, so it also marks the
    // point at which the click has been handled.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->httpRequests(QStringLiteral("/track")).size(), before + 1, kWaitMs);
    const QUrlQuery form(QString::fromUtf8(m_server->httpRequests(QStringLiteral("/track")).last().body));
    QCOMPARE(form.queryItemValue(QStringLiteral("kind")), QStringLiteral("829"));
    QCOMPARE(form.queryItemValue(QStringLiteral("id")), QStringLiteral("205"));
    // Only the start is compared, as the rest depends on the machine. QUrlQuery does not turn a
    // plus into a space, so the space must arrive percent-encoded.
    QVERIFY(form.queryItemValue(QStringLiteral("os")).startsWith(QStringLiteral("win ")));
    if (opened.isEmpty()) {
        QCOMPARE(open.size(), 0);
        return;
    }
    QCOMPARE(open.size(), 1);
    // The expected address is plain joining, so m_h5 has to end with a slash. The query "?a=1"
    // must survive unchanged.
    QCOMPARE(open.at(0).at(0).toString(), m_h5 + opened);
    QCOMPARE(open.at(0).at(1).toBool(), half != 0);
    QCOMPARE(open.at(0).at(2).toBool(), false);
}

// The class is declared in this .cpp, so the moc output has to be included below for its Q_OBJECT
// code to be built.
CV_TEST_MAIN(TstBannerStrip)
#include "tst_bannerstrip.moc"
