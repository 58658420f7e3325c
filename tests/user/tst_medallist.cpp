// The medal strip over the local server's user data, and the badges' hover
// tip over its level-progress answers.
#include "BadgeFolder.h"
#include "BuilderCheck.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "vAchieveLeveIIcon.h"
#include "VAsynLabel.h"
#include "VCharmLevel.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VFunLevelIcon.h"
#include "VFunLevelIconDynamic.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vMedalList.h"
#include "VPkLevel.h"
#include "VPlatformLevelIcon.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <memory>

namespace {
// Waits end as soon as their condition holds, so only a failing test takes the full ten seconds.
constexpr int kWaitMs = 10000;
const QString kViewer = QStringLiteral("10001");
const QString kNoble = QStringLiteral("10005");
const QString kLevelCommand = QStringLiteral("MyCmd.getMyLevelInfo");

// sendEvent() delivers before it returns, so the widget's handler has run when the caller goes on.
// The event carries its type alone, and the real pointer does not move.
void sendPlain(QWidget* widget, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

// A marker text: reading it back means the hover tip left the event to the widget.
const QString kOwnTip = QStringLiteral("own");

// The text a tool-tip event over the widget shows: its own tool tip unless
// the hover tip takes the event.
QString sendToolTip(QWidget* widget)
{
    // Set before the event, because QWidget's own handling shows whatever tool tip is stored at
    // that moment. It stays on the widget afterwards.
    widget->setToolTip(kOwnTip);
    QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(widget, &event);
    // The tip is shared by the whole application, and the text is empty when none is showing.
    return QToolTip::text();
}
} // namespace

// Every test function, and every data row, gets a new server from init() and loses it in
// cleanup(), together with the shared instances. The folder alone lasts for the whole run, so
// files written by one test can still be there for the next.
class TstMedalList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hoverTip_data();
    void hoverTip();
    void hoverTipOffAsksNothing();
    void stripOrderAndFilter();
    void lateMedalPictureAfterRebuild();
    void wheelPages_data();
    void wheelPages();

private:
    void logIn(const QString& userId);
    QSharedPointer<vUserInfo> loadedUser(const QString& userId);
    // Counts from the last clearRequests(), which logIn() calls, so tests compare against small
    // fixed numbers.
    int levelRequests() const { return m_server->requests(kLevelCommand).size(); }

    QTemporaryDir m_folder;
    std::unique_ptr<VDevServer> m_server;
};

void TstMedalList::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    // A failure in initTestCase() keeps Qt Test from running any test function.
    QVERIFY(CvBadgeTest::enterBadgeFolder(m_folder));
}

void TstMedalList::init()
{
    // A new server per test, so that reply delays and recorded requests do not carry over.
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // The address belongs to this test's server and has to be set again each time. It ends in a
    // slash, which matters for the picture paths counted in stripOrderAndFilter().
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            m_server->httpBase() + QStringLiteral("/res/"));
    // CV_SOURCE_DIR must name the source tree. If it is unset, the path begins at /config.
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/FunLevel.json");
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(table));
}

void TstMedalList::cleanup()
{
    // No server exists from here until the next init().
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstMedalList::logIn(const QString& userId)
{
    // The session is opened directly in the server's accounts, and its id is then put into the
    // configuration the client reads, so no login dialogue is needed.
    const VDevAccounts::Session* session = m_server->accounts().openSession(userId);
    QVERIFY(session);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), userId);
    // Cleared last, so that a test counts only the requests it causes itself.
    m_server->clearRequests();
}

QSharedPointer<vUserInfo> TstMedalList::loadedUser(const QString& userId)
{
    // The record's defaults until the server's answer brings the user's record.
    const auto loaded = [userId] {
        const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
        // A level above 1 is the sign that the answer has arrived. This helper therefore suits
        // only users whose level is above 1; for others the wait would run out.
        return user && user->getFunLevel() > 1;
    };
    // The caller gets a null pointer after a timeout and has to check for it.
    if (!QTest::qWaitFor(loaded, kWaitMs))
        return {};
    return vUserInfoManager::getInstance()->getUserInfo(userId);
}

void TstMedalList::hoverTip_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("funTip");
    QTest::addColumn<QString>("platformTip");
    QTest::newRow("on the way") << kViewer << "一富，升级到下个段位还需要3000点财富"
                                << "LV平民，升级到下个段位还需要120点经验";
    QTest::newRow("at the top") << kNoble << "帝王，已满级"
                                << "LV30，已满级";
}

// The tip is asked on entering, one request at a time, and shows only once
// the answer is in and the pointer is still inside.
void TstMedalList::hoverTip()
{
    QFETCH(QString, userId);
    QFETCH(QString, funTip);
    QFETCH(QString, platformTip);
    logIn(userId);
    VFunLevelIcon fun;
    VFunLevelIconDynamic animated;
    VPlatformLevelIcon platform;
    fun.setTipEnabled(true);
    animated.setTipEnabled(true);
    platform.setTipEnabled(true);
    // The delay holds the answer back while Enter, Leave, Enter and the first tool-tip event are
    // sent. The second Enter then meets a request still under way, and the count below must be 1,
    // not 2.
    m_server->setReplyDelay(kLevelCommand, 300);
    sendPlain(&fun, QEvent::Enter);
    sendPlain(&fun, QEvent::Leave);
    sendPlain(&fun, QEvent::Enter);
    // The pointer is inside but no answer is in yet, so the widget's own tip shows.
    QCOMPARE(sendToolTip(&fun), kOwnTip);
    QTRY_COMPARE_WITH_TIMEOUT(fun.tipText(), funTip, kWaitMs);
    QCOMPARE(levelRequests(), 1);
    // One answer serves every badge on screen.
    QCOMPARE(animated.tipText(), funTip);
    QCOMPARE(platform.tipText(), platformTip);
    // The macro evaluates its expression on each try, so a new tool-tip event is sent every time.
    QTRY_COMPARE_WITH_TIMEOUT(sendToolTip(&fun), funTip, kWaitMs);
    sendPlain(&fun, QEvent::Leave);
    // The answer is still held; leaving alone is enough to bring back the widget's own tip.
    QCOMPARE(sendToolTip(&fun), kOwnTip);
    // Entering again asks again.
    m_server->setReplyDelay(kLevelCommand, 0);
    sendPlain(&platform, QEvent::Enter);
    QTRY_COMPARE_WITH_TIMEOUT(levelRequests(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(sendToolTip(&platform), platformTip, kWaitMs);
}

void TstMedalList::hoverTipOffAsksNothing()
{
    logIn(kViewer);
    VFunLevelIcon fun;
    VPlatformLevelIcon platform;
    sendPlain(&fun, QEvent::Enter);
    sendPlain(&platform, QEvent::Enter);
    QCOMPARE(sendToolTip(&fun), kOwnTip);
    // A request of the enabled badge shows that the others asked nothing.
    VFunLevelIcon enabled;
    enabled.setTipEnabled(true);
    sendPlain(&enabled, QEvent::Enter);
    QTRY_VERIFY_WITH_TIMEOUT(!enabled.tipText().isEmpty(), kWaitMs);
    QCOMPARE(levelRequests(), 1);
    // In hoverTip() an enabled badge gets its text without being entered. With tips off the text
    // stays empty even though the answer is in.
    QCOMPARE(fun.tipText(), QString());
}

// 10005: noble 5, wealth 150, achievement 50, charm 26, anchor level 15,
// platform 30 and medals of types 4 ("20.7"), 2, 1 (for 10001 only) and 4 ("abc").
void TstMedalList::stripOrderAndFilter()
{
    logIn(kViewer);
    const QSharedPointer<vUserInfo> user = loadedUser(kNoble);
    QVERIFY(user);
    // Set on the shared record before the strip is built, because the strip's entries are read
    // straight after setUserMedals().
    user->setPkLevel(6);
    vMedalList strip;
    strip.resize(620, 40);
    strip.show();
    strip.setUserMedals(kNoble);
    const QList<QWidget*> entries = strip.entries();
    QStringList kinds;
    for (QWidget* entry : entries)
        kinds.append(QString::fromLatin1(entry->metaObject()->className()));
    const QStringList expected { "WidgetFlash", "VFunLevelIconDynamic", "vAchieveLeveIIcon", "VCharmLevel", "VPkLevel",
                                 "QLabel",      "VPlatformLevelIcon",   "VAsynLabel",        "VAsynLabel" };
    // This comparison has to come first: it ends the test on a mismatch, and the indices and
    // static casts below rely on the number and types of entries it checks.
    QCOMPARE(kinds, expected);
    QCOMPARE(entries.at(1)->toolTip(), static_cast<VFunLevelIconDynamic*>(entries.at(1))->levelName());
    QCOMPARE(entries.at(3)->toolTip(), QStringLiteral("魅力等级，星途璀璨6级"));
    QCOMPARE(entries.at(4)->toolTip(), QStringLiteral("王者段位"));
    // Anchor level 15 is named as 10 here, whereas the platform tip below gives its level 30
    // unchanged.
    QCOMPARE(entries.at(5)->toolTip(), QStringLiteral("主播等级10级"));
    QVERIFY(static_cast<QLabel*>(entries.at(5))->pixmap() && !static_cast<QLabel*>(entries.at(5))->pixmap()->isNull());
    QCOMPARE(entries.at(6)->toolTip(), QStringLiteral("平台等级30级"));
    // The marked medal for this viewer first, then the activity medal 20 px wide.
    QCOMPARE(entries.at(7)->width(), 20);
    QCOMPARE(entries.at(8)->width(), 20);
    QCOMPARE(entries.at(8)->height(), 18);
    // The medal pictures come from the image server, each once.
    const auto shown = [&entries] {
        const auto* label = static_cast<QLabel*>(entries.at(8));
        return label->pixmap() && !label->pixmap()->isNull();
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown(), kWaitMs);
    // The server base ends in a slash, so a picture path that starts with one gives "/res//app".
    // Either spelling will do, but both together must add up to one request.
    QVERIFY(m_server->httpRequests(QStringLiteral("/res/app/images/activity/tags/medal_11.png")).size()
                + m_server->httpRequests(QStringLiteral("/res//app/images/activity/tags/medal_11.png")).size()
            == 1);
    QVERIFY(CvBadgeTest::saveShot(&strip, QStringLiteral("vMedalList")));

    // Another viewer does not see the medal marked for 10001.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10003"));
    // The viewer's id takes effect through this rebuild. The widgets in the earlier entries list
    // belong to the old build and must not be touched from here on.
    strip.setUserMedals(kNoble);
    QCOMPARE(strip.entries().size(), expected.size() - 1);
    // An empty id leaves the strip empty.
    strip.setUserMedals(QString());
    QVERIFY(strip.entries().isEmpty());
}

// A rebuild while a medal picture is still coming: the old label is gone and
// the late picture changes nothing.
void TstMedalList::lateMedalPictureAfterRebuild()
{
    logIn(kViewer);
    // The record must be loaded first: without its medals the last entry would not be a medal
    // label.
    QVERIFY(loadedUser(kNoble));
    // Pictures kept by an earlier test would make a download unnecessary, and then nothing could
    // arrive late. Removing a folder that does not exist also succeeds.
    QVERIFY(QDir(QStringLiteral("res/medal")).removeRecursively());
    m_server->clearRequests();
    vMedalList strip;
    strip.show();
    strip.setUserMedals(kNoble);
    // QPointer turns null once the widget is deleted. No event loop runs between the two builds,
    // so the check below also requires deletion at once; deleteLater() would leave the pointer
    // set.
    QPointer<QWidget> medal = strip.entries().last();
    strip.setUserMedals(kNoble);
    QVERIFY(!medal);
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->httpRequests().isEmpty(), kWaitMs);
    // Taken from the rebuilt strip, whose own label must still receive its picture.
    const auto* label = static_cast<QLabel*>(strip.entries().last());
    QTRY_VERIFY_WITH_TIMEOUT(label->pixmap() && !label->pixmap()->isNull(), kWaitMs);
}

void TstMedalList::wheelPages_data()
{
    QTest::addColumn<QPoint>("delta");
    // The page expected after one wheel event, counted from 0. The test starts on page 1, so 0 is
    // one page left and 2 one page right.
    QTest::addColumn<int>("page");
    QTest::newRow("up pages left") << QPoint(0, 120) << 0;
    QTest::newRow("down pages right") << QPoint(0, -120) << 2;
    QTest::newRow("zero pages right") << QPoint(0, 0) << 2;
    // A sideways wheel counts by its own turn.
    QTest::newRow("sideways positive pages left") << QPoint(120, 0) << 0;
    // The two axes disagree here: the vertical 30 alone would page left, so the horizontal turn
    // must decide.
    QTest::newRow("sideways negative pages right") << QPoint(-120, 30) << 2;
}

void TstMedalList::wheelPages()
{
    QFETCH(QPoint, delta);
    QFETCH(int, page);
    vMedalList strip;
    // Narrow on purpose: twelve entries in 120 pixels must overflow by more than two pages.
    strip.resize(120, 40);
    for (int i = 0; i < 12; ++i)
        strip.addPkLevel(1 + i % 6);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    QScrollBar* bar = strip.findChild<QScrollArea*>(QStringLiteral("scrollArea"))->horizontalScrollBar();
    // The range is known only after layout. It must exceed two pages, or the bar would clamp the
    // value expected for page 2.
    QTRY_VERIFY(bar->maximum() > 2 * bar->pageStep());
    bar->setValue(bar->pageStep());
    // The pixel delta is left null and the turn is passed as the angle delta.
    QWheelEvent wheel(QPointF(5, 5), QPointF(strip.mapToGlobal(QPoint(5, 5))), QPoint(), delta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&strip, &wheel);
    QCOMPARE(bar->value(), page * bar->pageStep());
}

CV_TEST_MAIN(TstMedalList)
#include "tst_medallist.moc"
