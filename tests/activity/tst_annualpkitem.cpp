/*
 * Tests the PK badge that lies over the video: its texts and colours, pictures, hint bubble,
 * clicks and drags, and the standing fetched from the server. Tests hand the badge an
 * AnnualPkInfo, mostly made by standing(), then read its labels, size and place back, or send it
 * mouse events and watch the relay's browser signal. The server test goes the whole way from
 * command through reply and fromMessage() to the badge. The hint flag is kept per user in the
 * working folder, so init() sets folder and user before a badge exists, and cleanup() waits for
 * pending writes before removing the folder.
 */
#include "ActivityCmd.h"
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "IniSettings.h"
#include "PromiseOutcome.h"
#include "vActivityWebResultManager.h"
#include "vBrowser.h"
#include "VDevAccounts.h"
#include "VDevPkCloakCommands.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VPkMoveItem.h"
#include "vUiKitRelay.h"
#include "WebEngineTestMain.h"
#include "WidgetFlash.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <memory>

namespace {

// Longest wait in ms for downloads, replies and the bubble's end; a condition that holds earlier
// ends the wait.
constexpr int kWaitMs = 15000;

// Start shared by all the bar styles. They are compared with the badge's style sheet as whole
// strings, so every blank and semicolon counts.
const QString kHead = QStringLiteral("color: white;font: 9px;font: \"微软雅黑\";border-radius: 5px; ");
// Two colour runs that meet in the middle. The stops at 0.5 and 0.5001 lie so close that the
// change looks like an edge and not a blend.
const QString kTied = kHead
    + QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 "
                     "#B75BFD, stop:0.5 #6F52ED, stop:0.5001 #FF4ABF, stop:1 #FF4A65);");
const QString kOwnOnly = kHead
    + QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                     "stop:0 #B75BFD, stop:1 #6F52ED);");
// The two blanks after "stop:0" belong to the expected text; tidying them here alone would break
// the comparison.
const QString kOtherOnly = kHead
    + QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                     "stop:0  #FF4ABF, stop:1 #FF4A65);");

// Style of a bar split at the member's share, with the second stop 0.001 after the first for a
// sharp edge. The stops are passed as text because the number's written form is under test: a
// third must appear as "0.333333".
QString shareStyle(const char* first, const char* second)
{
    return kHead
        + QStringLiteral("background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #B75BFD, "
                         "stop:%1 #6F52ED, stop:%2 #FF4ABF, stop:1 #FF4A65);")
              .arg(QLatin1String(first), QLatin1String(second));
}

// The gap is given on its own and not worked out from the scores, so a test can pass values that
// disagree, such as a gap of 0 with scores 30 and 90.
AnnualPkInfo standing(qint64 gap, qint64 member, qint64 target)
{
    AnnualPkInfo info;
    info.isInPK = true;
    info.isUnionPK = false;
    info.highScoreRate = QStringLiteral("1.09:1");
    info.scoreGap = gap;
    info.memberScore = member;
    info.targetScore = target;
    return info;
}

// One point serves as local, window and screen position, so the expected places follow from
// badge-relative points alone. A move carries no button of its own, and only the held buttons tell
// that it is a drag.
QMouseEvent mouseAt(QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, pos, pos, pos, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                       Qt::NoModifier);
}

// A grab for a person to look at, when CV_PKCLOAK_SHOT names a folder.
void saveShot(QWidget* widget, const char* name)
{
    const QString folder = qEnvironmentVariable("CV_PKCLOAK_SHOT");
    if (!folder.isEmpty())
        widget->grab().save(QDir(folder).filePath(QLatin1String(name)));
}

} // namespace

// The video widget is the badge's parent and deletes it, while the tests reach the badge through
// the plain pointer m_item. Most tests never show the video and therefore ask isVisibleTo(), which
// tells whether the badge would show along with its parent.
class TstAnnualPkItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gapTextAndBar_data();
    void gapTextAndBar();
    void notInPkHidesTheBadge();
    void unionPkPictures_data();
    void unionPkPictures();
    void hintCollapses();
    void hintOnceAUser();
    void earlySecondShowStillMovesDown();
    void clickOpensThePage_data();
    void clickOpensThePage();
    void dragStaysInsideTheVideo();
    void pageAddressesOnlyOfTheH5Server_data();
    void pageAddressesOnlyOfTheH5Server();
    void animationFramesLoad();
    void standingOfTheRoom_data();
    void standingOfTheRoom();

private:
    QLabel* label(const char* name) const { return m_item->findChild<QLabel*>(QLatin1String(name)); }
    void press(const QPoint& pos) { send(mouseAt(QEvent::MouseButtonPress, pos, Qt::LeftButton)); }
    void moveTo(const QPoint& pos) { send(mouseAt(QEvent::MouseMove, pos, Qt::LeftButton)); }
    void release(const QPoint& pos) { send(mouseAt(QEvent::MouseButtonRelease, pos, Qt::NoButton)); }
    // Delivers the event at once and without the event loop, so the next line can check its
    // effect. It goes straight to the badge and not to whichever child lies under the point.
    void send(QMouseEvent event) { QCoreApplication::sendEvent(m_item, &event); }
    void showInVideo();

    // Held by pointer so that each test gets a new folder, and with it no hint flag from the test
    // before.
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_oldFolder;
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QWidget> m_video;
    // Owned by m_video. It is invalid from the video's reset in cleanup() until the next init(),
    // and a test that deletes it must put a new badge in its place.
    VPkMoveItem* m_item = nullptr;
};

void TstAnnualPkItem::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the pictures are embedded resources
}

void TstAnnualPkItem::init()
{
    // The hint flags go to "CvsettingTemp.ini" of the working folder.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_oldFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_folder->path()));
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // The hint flag is kept under this user, and standingOfTheRoom() opens its session for the
    // same one.
    config->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    // Both addresses end in a slash because relative picture and page paths are placed right
    // behind them.
    config->setConfig(QStringLiteral("ImageResServer"), m_server->httpBase() + QStringLiteral("/res/"));
    config->setConfig(QStringLiteral("H5WebServer"), m_server->httpBase() + QStringLiteral("/h5/"));
    // Shortens the bubble's time to 200 ms. The setting is static and outlives the badge, so
    // cleanup() puts 5000 back.
    VPkMoveItem::setHintCloseMs(200);
    m_video = std::make_unique<QWidget>();
    // The 400 pixels of width are the limit that the drag test works out its last allowed place
    // from.
    m_video->resize(400, 300);
    m_item = new VPkMoveItem(m_video.get());
}

void TstAnnualPkItem::cleanup()
{
    // Deletes the badge along with its parent, before the server and the shared instances go.
    m_video.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
    VPkMoveItem::setHintCloseMs(5000);
    // The process leaves the folder before it is deleted, since Windows does not remove a current
    // folder.
    QDir::setCurrent(m_oldFolder);
    // Settings may still be on their way to the ini file in the test's folder, so they have to
    // land before that folder goes.
    IniSettings::waitForWrites();
    m_folder.reset();
}

// Call it after setPkInfo(), which decides whether the badge appears with its parent. The place
// (10, 0) is where the badge stands with its bubble.
void TstAnnualPkItem::showInVideo()
{
    m_item->move(10, 0);
    m_video->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_video.get()));
}

void TstAnnualPkItem::gapTextAndBar_data()
{
    QTest::addColumn<qint64>("gap");
    QTest::addColumn<qint64>("member");
    QTest::addColumn<qint64>("target");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style"); // empty: the one before stays
    // Style left by the sample standing that gapTextAndBar() sets first. A row expecting it says
    // that the bar was not touched.
    const QString before = shareStyle("0.75", "0.751");
    // The gap alone decides a tie. By the scores, 30 of 120, the bar would be split at 0.25.
    QTest::newRow("tie, whatever the scores") << qint64(0) << qint64(30) << qint64(90) << "暂时持平" << kTied;
    QTest::newRow("tie at 0 : 0") << qint64(0) << qint64(0) << qint64(0) << "暂时持平" << kTied;
    // 10000 is the first gap written in w. The share is 10000 / 30000 = 0.333333, and the second
    // stop adds 0.001.
    QTest::newRow("behind 10000") << qint64(-10000) << qint64(10000) << qint64(20000) << "暂差1.00w"
                                  << shareStyle("0.333333", "0.334333");
    QTest::newRow("ahead 150") << qint64(150) << qint64(150) << qint64(0) << "领先150" << kOwnOnly;
    QTest::newRow("ahead 9999 stays digits") << qint64(9999) << qint64(9999) << qint64(0) << "领先9999" << kOwnOnly;
    // 1234567 / 10000 is 123.4567; rounding would show 123.46, cutting shows 123.45.
    QTest::newRow("123.45w cut, not rounded")
        << qint64(1234567) << qint64(1234567) << qint64(0) << "领先123.45w" << kOwnOnly;
    // 100500 is 10 w and 500 over, which is 5 hundredths; without the padding it would read 10.5w.
    // The member's score is 0, so only the other side's colours remain.
    QTest::newRow("cents zero-padded") << qint64(-100500) << qint64(0) << qint64(100500) << "暂差10.05w" << kOtherOnly;
    QTest::newRow("share 0.25") << qint64(-60) << qint64(30) << qint64(90) << "暂差60" << shareStyle("0.25", "0.251");
    // The scores add up to 0, so there is no share to work out. The text still changes while the
    // bar keeps its last style.
    QTest::newRow("no scores keep the bar") << qint64(5) << qint64(0) << qint64(0) << "领先5" << before;
}

// The lead as text, the bar split by the shares (the sample before: 0.75).
void TstAnnualPkItem::gapTextAndBar()
{
    QFETCH(qint64, gap);
    QFETCH(qint64, member);
    QFETCH(qint64, target);
    QFETCH(QString, text);
    QFETCH(QString, style);
    // 30 of 40 gives the share 0.75. This known bar comes first so that a row can tell a kept
    // style from a new one.
    m_item->setPkInfo(standing(-20, 30, 10));
    QCOMPARE(label("label_process")->styleSheet(), shareStyle("0.75", "0.751"));
    m_item->setPkInfo(standing(gap, member, target));
    QCOMPARE(label("label_process")->text(), text);
    QCOMPARE(label("label_process")->styleSheet(), style);
    QCOMPARE(label("label_rate")->text(), QStringLiteral("1.09:1"));
    QVERIFY(m_item->isVisibleTo(m_video.get()));
    QCOMPARE(m_item->pkInfo().scoreGap, gap);
}

void TstAnnualPkItem::notInPkHidesTheBadge()
{
    m_item->setPkInfo(standing(150, 150, 0));
    QVERIFY(m_item->isVisibleTo(m_video.get()));
    // A default AnnualPkInfo is not in a PK. The badge hides, but its rate label still takes the
    // new text.
    AnnualPkInfo none;
    none.highScoreRate = QStringLiteral("0:0");
    m_item->setPkInfo(none);
    QVERIFY(!m_item->isVisibleTo(m_video.get()));
    QCOMPARE(label("label_rate")->text(), QStringLiteral("0:0"));
    QVERIFY(!m_item->pkInfo().isInPK);
}

void TstAnnualPkItem::unionPkPictures_data()
{
    QTest::addColumn<bool>("unionPk");
    QTest::addColumn<QString>("memberIcon");
    QTest::addColumn<QString>("targetIcon");
    // The guild columns tell what each label holds right after setPkInfo(), the loaded columns
    // what a download brings later.
    QTest::addColumn<bool>("memberGuild"); // the guild picture at once
    QTest::addColumn<bool>("targetGuild");
    QTest::addColumn<bool>("memberLoaded"); // a downloaded picture later
    QTest::addColumn<bool>("targetLoaded");
    QTest::newRow("union PK without icons") << true << ""
                                            << "" << true << true << false << false;
    // An icon address rules out the guild picture for that side only: the member's label waits
    // empty while the target, without an address, gets the guild picture at once.
    QTest::newRow("union PK, own icon downloaded") << true << "pk/member.png"
                                                   << "" << false << true << true << false;
    QTest::newRow("PK without icons: none") << false << ""
                                            << "" << false << false << false << false;
    QTest::newRow("PK, both downloaded") << false << "pk/member.png"
                                         << "pk/target.png" << false << false << true << true;
    QTest::newRow("a failed download leaves the label") << false << "test/missing.png"
                                                        << "pk/target.png" << false << false << false << true;
}

void TstAnnualPkItem::unionPkPictures()
{
    QFETCH(bool, unionPk);
    QFETCH(QString, memberIcon);
    QFETCH(QString, targetIcon);
    QFETCH(bool, memberGuild);
    QFETCH(bool, targetGuild);
    QFETCH(bool, memberLoaded);
    QFETCH(bool, targetLoaded);
    // An empty path must stay empty, since turning it into the bare server address would make a
    // missing icon look like a given one.
    const auto address = [this](const QString& path) {
        return path.isEmpty() ? QString() : m_server->httpBase() + QStringLiteral("/res/") + path;
    };
    AnnualPkInfo info = standing(0, 1, 1);
    info.isUnionPK = unionPk;
    info.memberIcon = address(memberIcon);
    info.targetIcon = address(targetIcon);
    m_item->setPkInfo(info);
    // Gives the picture's cache key, or 0 when the label has none. A changed key means that
    // another picture was set, which a plain check for null would miss.
    const auto picture = [this](const char* name) {
        const QPixmap* shown = label(name)->pixmap();
        return shown && !shown->isNull() ? shown->cacheKey() : qint64(0);
    };
    // Read before the event loop runs again, so no download can have arrived and only pictures set
    // by setPkInfo() itself count.
    const qint64 guild1 = picture("label_img1");
    const qint64 guild2 = picture("label_img2");
    QCOMPARE(guild1 != 0, memberGuild);
    QCOMPARE(guild2 != 0, targetGuild);
    if (targetLoaded)
        QTRY_VERIFY_WITH_TIMEOUT(picture("label_img2") != 0, kWaitMs);
    if (memberLoaded) {
        QTRY_VERIFY_WITH_TIMEOUT(picture("label_img1") != 0, kWaitMs);
        // The downloaded icon is scaled to 20 x 20 before it goes into the label.
        QCOMPARE(label("label_img1")->pixmap()->size(), QSize(20, 20));
    } else if (!memberIcon.isEmpty()) {
        // Waits until the server has been asked for the icon, so that the empty label is not just
        // a download that has yet to start.
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->httpRequests(QStringLiteral("/res/") + memberIcon).isEmpty(), kWaitMs);
        QCOMPARE(picture("label_img1"), qint64(0));
    }
    // The target's key may change only when a download was expected; a guild picture or an empty
    // label has to stay as it was.
    QCOMPARE(picture("label_img2") == guild2, !targetLoaded);
}

// The first show for a user: the bubble, then the badge shrinks and moves
// down by the bubble's height, so that the item stays where it was.
void TstAnnualPkItem::hintCollapses()
{
    // The folder is new, so this user has no flag yet and the first show has to bring the bubble.
    QVERIFY(VPkMoveItem::isHintPending());
    m_item->setPkInfo(standing(150, 150, 0));
    m_item->move(10, 0);
    // The show itself writes the flag and starts the period: no event has run since.
    m_video->show();
    QVERIFY(!VPkMoveItem::isHintPending());
    // Size with the bubble; without it the badge measures 112 x 48.
    QCOMPARE(m_item->size(), QSize(113, 91));
    QVERIFY(label("label_hint")->isVisible());
    saveShot(m_video.get(), "pk-badge-hint.png");
    QTRY_COMPARE_WITH_TIMEOUT(m_item->size(), QSize(112, 48), kWaitMs);
    saveShot(m_video.get(), "pk-badge.png");
    // The badge was put at y 0 and ends at y 40, while widget_pk goes to the top of the smaller
    // item. Together the two steps keep the picture in place on the screen.
    QCOMPARE(m_item->pos(), QPoint(10, 40));
    QVERIFY(!label("label_hint")->isVisible());
    QCOMPARE(m_item->findChild<QWidget*>(QStringLiteral("widget_pk"))->pos(), QPoint(0, 0));
}

// The flag is kept per user in the ini file: a later badge collapses at once.
void TstAnnualPkItem::hintOnceAUser()
{
    m_item->setPkInfo(standing(150, 150, 0));
    showInVideo();
    QVERIFY(!VPkMoveItem::isHintPending());
    // Deleting the child also takes it out of the video. The new badge can know of the earlier
    // hint only through the stored flag.
    delete m_item;
    m_item = new VPkMoveItem(m_video.get());
    m_item->move(10, 32);
    m_item->setPkInfo(standing(150, 150, 0));
    QCOMPARE(m_item->size(), QSize(112, 48));
    // No bubble was shown this time, so there is no move down and y stays 32.
    QCOMPARE(m_item->pos(), QPoint(10, 32));
    QVERIFY(!label("label_hint")->isVisibleTo(m_item));
    // Another user has a hint of their own.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10010"));
    QVERIFY(VPkMoveItem::isHintPending());
}

// Kept: a second show before the bubble went collapses at once, and the
// first show's single shot still moves the badge down.
void TstAnnualPkItem::earlySecondShowStillMovesDown()
{
    m_item->setPkInfo(standing(150, 150, 0));
    m_item->move(10, 0);
    m_video->show();
    // Hides the badge before the 200 ms are over, so the next setPkInfo() shows it a second time
    // with the first show's timer still running.
    m_item->hide();
    m_item->setPkInfo(standing(150, 150, 0));
    QCOMPARE(m_item->size(), QSize(112, 48));
    // The size shrinks at once but the place does not change yet; the pending timer adds the 40
    // pixels afterwards.
    QCOMPARE(m_item->pos(), QPoint(10, 0));
    QTRY_COMPARE_WITH_TIMEOUT(m_item->pos(), QPoint(10, 40), kWaitMs);
}

void TstAnnualPkItem::clickOpensThePage_data()
{
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("opened");
    QTest::newRow("press and release in place") << QPoint(30, 50) << true;
    QTest::newRow("one pixel of movement is a drag") << QPoint(31, 50) << false;
}

void TstAnnualPkItem::clickOpensThePage()
{
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, opened);
    AnnualPkInfo info = standing(150, 150, 0);
    info.jumpUrl = QStringLiteral("2022/annualPk/index.html?roomId=880001");
    // Capturing starts before the standing is set, because the check at the end covers lines
    // written by setPkInfo() as well as by the click.
    CvLogCapture log;
    m_item->setPkInfo(info);
    showInVideo();
    QSignalSpy pages(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    press(QPoint(30, 50));
    // A move is sent only when the points differ, so the first row is a pure press and release.
    if (releaseAt != QPoint(30, 50))
        moveTo(releaseAt);
    release(releaseAt);
    QCOMPARE(pages.size(), opened ? 1 : 0);
    if (opened) {
        // The relative jumpUrl is resolved below the H5 server's address with its query kept.
        QCOMPARE(pages.first().at(0).toString(),
                 m_server->httpBase() + QStringLiteral("/h5/2022/annualPk/index.html?roomId=880001"));
        QCOMPARE(pages.first().at(1).toBool(), false);
        QCOMPARE(pages.first().at(2).toBool(), false);
    }
    // A release alone, after the drag, opens nothing either.
    release(releaseAt);
    QCOMPARE(pages.size(), opened ? 1 : 0);
    // Neither the standing nor the click writes a line of the badge's.
    QCOMPARE(log.takeLines().filter(QStringLiteral("VPkMoveItem")), QStringList());
}

// The badge follows the pointer while its far corner stays inside the video.
void TstAnnualPkItem::dragStaysInsideTheVideo()
{
    // Ten minutes keep the show's timer from firing in the middle of the drag, where its move down
    // would spoil the places checked below.
    VPkMoveItem::setHintCloseMs(600000);
    m_item->setPkInfo(standing(150, 150, 0));
    showInVideo();
    // Collapses the bubble by hand; the badge is placed afterwards, so any move made by the
    // collapse does not matter.
    m_item->closeHint(false);
    m_item->move(10, 32);
    QCOMPARE(m_item->size(), QSize(112, 48));
    press(QPoint(5, 5));
    moveTo(QPoint(105, 25));
    // The pointer moved by (100, 20) from the press at (5, 5), so (10, 32) becomes (110, 52).
    QCOMPARE(m_item->pos(), QPoint(110, 52));
    // Far corner at x 399 is the last place inside the 400-pixel video.
    moveTo(QPoint(5 + 399 - 112 - 110, 5));
    // The pointer's x is 182, which is 177 past the press point: 110 + 177 = 287, and 287 + 112 =
    // 399.
    QCOMPARE(m_item->pos(), QPoint(287, 52));
    // One pixel more would put the far corner at 400, so the whole move is ignored and the badge
    // stays.
    moveTo(QPoint(6, 5));
    QCOMPARE(m_item->pos(), QPoint(287, 52));
    // This would lift the badge to 52 - 105 = -53, above the video, and is ignored in the same
    // way.
    moveTo(QPoint(5, -100));
    QCOMPARE(m_item->pos(), QPoint(287, 52));
    release(QPoint(5, 5));
    QCOMPARE(m_item->pos(), QPoint(287, 52));
}

void TstAnnualPkItem::pageAddressesOnlyOfTheH5Server_data()
{
    QTest::addColumn<QString>("jumpUrl");
    QTest::addColumn<QString>("opened"); // below the server's address; empty: refused
    QTest::newRow("page path") << "2022/annualPk/index.html?roomId=880001"
                               << "/h5/2022/annualPk/index.html?roomId=880001";
    QTest::newRow("empty: the bare H5 server") << ""
                                               << "/h5/";
    QTest::newRow("foreign address") << "https://pk.example.invalid/steal"
                                     << "";
    // Starts with two slashes and so names a host of its own; it must be refused and not be joined
    // to the server's address.
    QTest::newRow("network path is not appended") << "//pk.example.invalid/h5/x"
                                                  << "";
    // Behind the server's "/h5/" the at sign is an ordinary path character. Joined to an address
    // without that slash, it would turn the server's name into a user part.
    QTest::newRow("user part is not appended") << "@pk.example.invalid/x"
                                               << "/h5/@pk.example.invalid/x";
}

// The badge's address goes through the activity browser, which opens only
// pages of the H5 server: a foreign address opens nothing.
void TstAnnualPkItem::pageAddressesOnlyOfTheH5Server()
{
    QFETCH(QString, jumpUrl);
    QFETCH(QString, opened);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    results->setBrowserMaker([] { return new vBrowser; });
    // Connects the relay to the manager, so that a click runs from badge through relay and manager
    // to a real browser window. qOverload picks the slot with three arguments.
    connect(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser, results,
            qOverload<const QString&, bool, bool>(&vActivityWebResultManager::sltOpenBrowser));
    AnnualPkInfo info = standing(150, 150, 0);
    info.jumpUrl = jumpUrl;
    m_item->setPkInfo(info);
    showInVideo();
    // Address the view had asked for before the click, or an empty one when no browser exists yet.
    // A refused address must leave it unchanged.
    const QUrl requestedBefore = [results] {
        VH5PageWindow* browser = results->browser();
        auto* view = browser ? browser->findChild<QWebEngineView*>() : nullptr;
        return view ? view->page()->requestedUrl() : QUrl();
    }();
    CvLogCapture log;
    press(QPoint(30, 50));
    release(QPoint(30, 50));
    // The browser is there even for a refused address, so its existence says nothing about an
    // opened page.
    QVERIFY(results->browser());
    if (opened.isEmpty()) {
        // Refused: the view is asked for nothing and the window stays hidden.
        auto* view = results->browser()->findChild<QWebEngineView*>();
        QVERIFY(view);
        QCOMPARE(view->page()->requestedUrl(), requestedBefore);
        QVERIFY(!results->browser()->isVisible());
        return;
    }
    // The requests are looked up by path alone, so the query with the room is cut off here.
    const QString path = QUrl(m_server->httpBase() + opened).path();
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->httpRequests(path).isEmpty(), kWaitMs);
    QVERIFY(!log.joined().contains(QStringLiteral("dropped")));
}

// The badge's animation plays from the run folder's frames of its name.
void TstAnnualPkItem::animationFramesLoad()
{
    const QString frames = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/resources/flash/kj_ndsd_pk_sp");
    QVERIFY(QDir(frames).exists());
    // The badge looks for its frames relative to the working folder, which is new and empty, so
    // they are copied there from the source folder.
    QVERIFY(QDir().mkpath(QStringLiteral("ui/flash/kj_ndsd_pk_sp")));
    const QStringList names = QDir(frames).entryList({ QStringLiteral("*.png") });
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QVERIFY(QFile::copy(frames + QLatin1Char('/') + name, QStringLiteral("ui/flash/kj_ndsd_pk_sp/") + name));
    // A second badge is needed: init() built m_item before the frames were in the folder.
    VPkMoveItem item;
    auto* flash = item.findChild<WidgetFlash*>(QStringLiteral("widget_pk"));
    QVERIFY(flash);
    // The double slash is part of the path as the widget reports it, and the comparison is by
    // text.
    QCOMPARE(flash->currentPath(), QStringLiteral("ui//flash/kj_ndsd_pk_sp"));
}

void TstAnnualPkItem::standingOfTheRoom_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("mode"); // -1: the demo's
    QTest::addColumn<bool>("pushed");
    QTest::addColumn<bool>("unionPk");
    QTest::addColumn<QString>("standing"); // empty: no PK
    QTest::addColumn<bool>("pictures");
    using Mode = VDevPkCloakCommands::Mode;
    QTest::newRow("880003: a PK") << "880003" << -1 << false << false << "领先1.20w" << true;
    QTest::newRow("880002: union PK, no pictures") << "880002" << -1 << false << true << "暂时持平" << false;
    QTest::newRow("880001: none") << "880001" << -1 << false << false << "" << false;
    // A mode set for the room wins over the demo's own standing: 880001 has no PK by itself and
    // shows a union PK here.
    QTest::newRow("mode set: union PK") << "880001" << int(Mode::UnionPk) << false << true << "暂时持平" << false;
    QTest::newRow("mode set: none") << "880003" << int(Mode::NoPk) << false << false << "" << false;
    // The push leaves out isInPK and isUnionPK, and both are expected as true. With scores 100 and
    // 600 the member is 500 behind.
    QTest::newRow("pushed standing, absent flags true") << "880001" << -1 << true << true << "暂差500" << false;
}

// The server answers the room's standing as its mode or its last push say.
void TstAnnualPkItem::standingOfTheRoom()
{
    QFETCH(QString, roomId);
    QFETCH(int, mode);
    QFETCH(bool, pushed);
    QFETCH(bool, unionPk);
    QFETCH(QString, standing);
    QFETCH(bool, pictures);
    // The session is opened and its id put in the config before the command is sent, so that the
    // request goes out as a signed-in user's.
    const VDevAccounts::Session* session = m_server->accounts().openSession(QStringLiteral("10001"));
    QVERIFY(session);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    if (mode >= 0)
        VDevPkCloakCommands::setMode(*m_server, roomId, VDevPkCloakCommands::Mode(mode));
    if (pushed) {
        VDevPkCloakCommands::notePush(*m_server, roomId, QStringLiteral("ActivityResult.AnnualPKInfos"),
                                      { { QStringLiteral("scoreGap"), qint64(-500) },
                                        { QStringLiteral("memberScore"), qint64(100) },
                                        { QStringLiteral("targetScore"), qint64(600) } });
    }
    const auto reply = trackPromise(ActivityCmd_getAnnualPKInfos(roomId));
    QTRY_VERIFY_WITH_TIMEOUT(reply->settled, kWaitMs);
    QCOMPARE(reply->value.code, 1);
    QVERIFY(reply->value.pbMsg);
    // Both flags are always sent.
    for (const char* flag : { "isInPK", "isUnionPK" })
        QVERIFY2(reply->value.pbMsg->hasField(QLatin1String(flag)), flag);
    // Runs the real reply through the same conversion that fills the badge, so field names and the
    // badge's text are tested together.
    const AnnualPkInfo info = AnnualPkInfo::fromMessage(*reply->value.pbMsg);
    QCOMPARE(info.isInPK, !standing.isEmpty());
    m_item->setPkInfo(info);
    QCOMPARE(m_item->isVisibleTo(m_video.get()), !standing.isEmpty());
    if (standing.isEmpty())
        return;
    QCOMPARE(info.isUnionPK, unionPk);
    QCOMPARE(m_item->standingText(), standing);
    // True only when both sides have an icon address; the pictures themselves are not fetched
    // here.
    QCOMPARE(!info.memberIcon.isEmpty() && !info.targetIcon.isEmpty(), pictures);
    // The pushed fields above hold no page address, so the address is compared only for the
    // server's own standings.
    if (!pushed)
        QCOMPARE(info.jumpUrl, QStringLiteral("2022/annualPk/index.html?roomId=") + roomId);
}

// Needs the WebEngine main because a test here creates a browser window with a QWebEngineView in
// it.
CV_WEBENGINE_TEST_MAIN(TstAnnualPkItem)
#include "tst_annualpkitem.moc"
