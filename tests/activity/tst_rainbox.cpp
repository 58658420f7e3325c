// The room's red-envelope-rain box and its explanation list against the
// local server: the countdowns (one rain of 30 s, three with 125 s to the
// first), the rain-data requests every ten seconds, the badge, the records
// of both rains, the skin icon and animations, the presses on the icon and
// beside it, the page only below the H5 server; the list's rows from
// "HongBaoRainCmd.getRoomHongBaoList", refusals, a reply without message and
// only the latest of two overlapping requests filling it.

#include "ActivityInfo.h"
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvServerAddresses.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "HongBaoRainCmd.h"
#include "PromiseOutcome.h"
#include "VDevRainBoxCommands.h"
#include "VDevServer.h"
#include "vExplainItem.h"
#include "VFlashConfigMgr.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "vRedEnveLopeBox.h"
#include "vRedEnvelopeExplain.h"
#include "vSignalsMgr.h"
#include "WidgetFlash.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kRoom = QStringLiteral("880001");
const QString kRoomWithoutRains = QStringLiteral("880002");
const QString kList = QStringLiteral("HongBaoRainCmd.getRoomHongBaoList");
constexpr int kWaitMs = 30000;
constexpr int kNoTickMs = 3600 * 1000;

ActivityInfo rainRecord(int boxNum, qint64 leftTime, const QString& icon = QString(),
                        const QString& animation = QString(), const QString& page = QString())
{
    ActivityInfo info;
    info.boxNum = boxNum;
    info.leftTime = leftTime;
    info.pcRainIcon = icon;
    info.animation = animation;
    info.currentRainH5Url = page;
    return info;
}

void activityRain(const ActivityInfo& info)
{
    emit vSignalsMgr::getInstance()->sigRequestActivityRainInfoUpdate(info);
}

void hongBaoRain(const ActivityInfo& info)
{
    emit vSignalsMgr::getInstance()->sigRequestHongBaoRainInfoUpdate(info);
}

// Keeps the box's timer text at each rain-data request.
class RainRequests : public CvLiveDouble
{
public:
    void updateActivityRainInfo() override
    {
        CvLiveDouble::updateActivityRainInfo();
        asked << (box ? box->findChild<QLabel*>(QStringLiteral("label_timerNum"))->text() : QString());
    }

    QPointer<QWidget> box;
    QStringList asked;
};

QString shotsFolder()
{
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    return shots;
}

} // namespace

class TstRainBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oneRainOfThirtySeconds();
    void threeRainsFromAHundredTwentyFive();
    void recordsOfBothRains();
    void skinIconAndAnimation();
    void pressesOnTheBox();
    void pageOnlyBelowTheH5Server_data();
    void pageOnlyBelowTheH5Server();
    void closeAndEmptyRecords();

    void listRowsFromTheServer();
    void emptyListAndFailures();
    void onlyTheLatestRequestFills();

private:
    QLabel* label(const char* name) const { return m_box->findChild<QLabel*>(QLatin1String(name)); }
    void tick() { QVERIFY(QMetaObject::invokeMethod(m_box, "sltUpdateTime")); }
    vRedEnvelopeExplain* explainList();

    QTemporaryDir m_dir;
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QWidget> m_host;
    QPointer<vRedEnveLopeBox> m_box;
    std::unique_ptr<RainRequests> m_live;
};

void TstRainBox::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TstRainBox::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    m_server->setSessionRequired(kList, false);
    useServerPictureAndPageAddresses(*m_server);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    m_live = std::make_unique<RainRequests>();
    m_host = std::make_unique<QWidget>();
    m_host->setWindowTitle(QStringLiteral("rain box"));
    m_host->resize(320, 200);
    // A palette, not a style sheet: the rows' labels keep their own look.
    QPalette palette = m_host->palette();
    palette.setColor(QPalette::Window, QColor(0x2C, 0x31, 0x46));
    m_host->setPalette(palette);
    m_host->setAutoFillBackground(true);
    m_box = new vRedEnveLopeBox;
    m_box->setParent(m_host.get());
    m_live->box = m_box;
    m_box->move(6, 80);
    m_box->setTickMs(kNoTickMs);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TstRainBox::cleanup()
{
    m_host.reset();
    closeShownWindows();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    m_server.reset();
    VInstanceOwner::resetAll();
    m_live.reset();
}

void TstRainBox::oneRainOfThirtySeconds()
{
    QVERIFY(!m_box->isVisible());
    QCOMPARE(m_box->size(), QSize(60, 60));
    activityRain(rainRecord(1, 30000));
    QVERIFY(m_box->isVisible());
    QVERIFY(m_box->flash()->isVisible());
    QVERIFY(m_box->counting());
    QCOMPARE(label("label_timerNum")->text(), QStringLiteral("30S"));
    QVERIFY(label("label_redEnvelopeNum")->isHidden());
    for (int i = 29; i >= 1; --i) {
        tick();
        QCOMPARE(label("label_timerNum")->text(), QStringLiteral("%1S").arg(i));
        QVERIFY(m_box->isVisible());
    }
    tick();
    QCOMPARE(label("label_timerNum")->text(), QStringLiteral("0S"));
    QVERIFY(!m_box->isVisible());
    QVERIFY(!m_box->counting());
    QCOMPARE(m_box->rainsLeft(), 0);
    QCOMPARE(m_live->asked, (QStringList { "20S", "10S", "0S" }));
}

void TstRainBox::threeRainsFromAHundredTwentyFive()
{
    activityRain(rainRecord(3, 125000));
    QCOMPARE(label("label_timerNum")->text(), QStringLiteral("125S"));
    QCOMPARE(label("label_redEnvelopeNum")->text(), QStringLiteral("3"));
    QVERIFY(label("label_redEnvelopeNum")->isVisible());
    tick();
    QCOMPARE(label("label_timerNum")->text(), QStringLiteral("59S"));
    for (int i = 58; i >= 1; --i)
        tick();
    QCOMPARE(label("label_redEnvelopeNum")->text(), QStringLiteral("3"));
    tick(); // 0S: the first rain starts
    QCOMPARE(label("label_timerNum")->text(), QStringLiteral("0S"));
    QCOMPARE(label("label_redEnvelopeNum")->text(), QStringLiteral("2"));
    QCOMPARE(m_box->secondsLeft(), 60);
    tick();
    QCOMPARE(label("label_timerNum")->text(), QStringLiteral("59S"));
    for (int i = 0; i < 59; ++i)
        tick();
    // One left: no badge, the box stays until its countdown ends.
    QCOMPARE(m_box->rainsLeft(), 1);
    QVERIFY(label("label_redEnvelopeNum")->isHidden());
    QVERIFY(m_box->isVisible());
    for (int i = 0; i < 60; ++i)
        tick();
    QVERIFY(!m_box->isVisible());
    // 50S .. 10S and 0S of each minute (the 0S of a rain reads 0S, then 60).
    QCOMPARE(m_live->asked.size(), 18);
    QCOMPARE(m_live->asked.mid(0, 6), (QStringList { "50S", "40S", "30S", "20S", "10S", "0S" }));
    // Another record resets count and seconds without restarting the count.
    activityRain(rainRecord(2, 15000));
    QCOMPARE(label("label_timerNum")->text(), QStringLiteral("15S"));
    QCOMPARE(label("label_redEnvelopeNum")->text(), QStringLiteral("2"));
    QVERIFY(m_box->isVisible());
}

void TstRainBox::recordsOfBothRains()
{
    hongBaoRain(rainRecord(2, 40000, QString(), QString(), QStringLiteral("rain/page.html")));
    QVERIFY(m_box->isVisible());
    QCOMPARE(m_box->pageUrl(), QStringLiteral("rain/page.html"));
    QCOMPARE(label("label_redEnvelopeNum")->text(), QStringLiteral("2"));
    // The red-envelope rain's sources carry no page.
    hongBaoRain(rainRecord(2, 40000));
    QVERIFY(m_box->pageUrl().isEmpty());
    // The activity-rain answer for the room hides it.
    activityRain(rainRecord(0, 0));
    QVERIFY(!m_box->isVisible());
    QVERIFY(!m_box->flash()->isVisible());
    QVERIFY(!m_box->counting());
    QCOMPARE(label("label_timerNum")->text(), QStringLiteral("0S"));
    QVERIFY(label("label_redEnvelopeNum")->text().isEmpty());
    hongBaoRain(rainRecord(1, 5000));
    QVERIFY(m_box->isVisible());
    hongBaoRain(rainRecord(-1, 5000));
    QVERIFY(!m_box->isVisible());
}

void TstRainBox::skinIconAndAnimation()
{
    VFlashConfigMgr* table = VFlashConfigMgr::getInstance();
    QVERIFY(table->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                 + QStringLiteral("/config/dataTable/FlashConfig.json")));
    const QString rainFlash = table->getFlashPath(QStringLiteral("bxll_fjjb"));
    QVERIFY(!rainFlash.isEmpty());
    hongBaoRain(rainRecord(1, 20000));
    QTRY_COMPARE_WITH_TIMEOUT(m_box->flash()->currentPath(), rainFlash, kWaitMs);
    QVERIFY(m_server->httpRequests(QStringLiteral("/res/pc/activityRainSkin/a150_icon.png")).isEmpty());

    // An activity rain without an icon keeps the animation and loads nothing.
    activityRain(rainRecord(2, 20000, QString(), QStringLiteral("hb_cj")));
    QCOMPARE(m_box->flash()->currentPath(), rainFlash);
    QCOMPARE(label("label_redEnvelopeNum")->text(), QStringLiteral("2"));

    activityRain(rainRecord(2, 20000, QStringLiteral("a150_icon.png"), QStringLiteral("hb_cj")));
    QLabel* icon = label("label_Icon");
    QTRY_VERIFY_WITH_TIMEOUT(!icon->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    QVERIFY(icon->pixmap(Qt::ReturnByValue).width() <= 42 && icon->pixmap(Qt::ReturnByValue).height() <= 42);
    QCOMPARE(m_server->httpRequests(QStringLiteral("/res/pc/activityRainSkin/a150_icon.png")).size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_box->flash()->currentPath(), table->getFlashPath(QStringLiteral("hb_cj")), kWaitMs);
    QVERIFY(m_host->grab().save(QDir(shotsFolder()).filePath(QStringLiteral("vRedEnveLopeBox.png"))));
}

void TstRainBox::pressesOnTheBox()
{
    activityRain(rainRecord(1, 20000));
    QSignalSpy explain(m_box, &vRedEnveLopeBox::sigMouseClicked);
    QSignalSpy icon(m_box, &vRedEnveLopeBox::sigIconMouseClicked);
    QTest::mousePress(label("label_Icon"), Qt::LeftButton);
    QCOMPARE(icon.size(), 1);
    QCOMPARE(explain.size(), 0);
    // Beside the icon the user asks what the rain is.
    QTest::mousePress(m_box->flash(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(explain.size(), 1);
    QTest::mousePress(m_box, Qt::LeftButton, {}, QPoint(58, 58));
    QCOMPARE(explain.size(), 2);
    QCOMPARE(icon.size(), 1);
}

void TstRainBox::pageOnlyBelowTheH5Server_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("opened");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("relative path") << "a/b.html" << true;
    QTest::newRow("server's folder") << "/h5/x.html" << true;
    QTest::newRow("at sign stays a path") << "@x/" << true;
    QTest::newRow("another host") << "//x" << false;
    QTest::newRow("absolute foreign address") << "https://x" << false;
    QTest::newRow("script") << "javascript:1" << false;
}

void TstRainBox::pageOnlyBelowTheH5Server()
{
    QFETCH(QString, page);
    QFETCH(bool, opened);
    activityRain(rainRecord(1, 20000, QString(), QString(), page));
    CvLogCapture log;
    QTest::mousePress(label("label_Icon"), Qt::LeftButton);
    const QString lines = log.joined();
    QCOMPARE(lines.contains(QStringLiteral("openActivityWeb")), opened);
    QCOMPARE(lines.contains(QStringLiteral("rain page refused")), !opened && !page.isEmpty());
    if (opened)
        QVERIFY(lines.contains(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))));
    closeShownWindows();
}

void TstRainBox::closeAndEmptyRecords()
{
    // An idle box stays idle.
    m_box->closeBox();
    QVERIFY(!m_box->isVisible());
    QVERIFY(!m_box->counting());
    activityRain(rainRecord(3, 90000));
    QVERIFY(m_box->isVisible());
    m_box->closeBox();
    QVERIFY(!m_box->isVisible());
    QVERIFY(!m_box->flash()->isVisible());
    QVERIFY(!m_box->counting());
    QCOMPARE(m_box->rainsLeft(), 0);
    QCOMPARE(label("label_timerNum")->text(), QStringLiteral("0S"));
}

vRedEnvelopeExplain* TstRainBox::explainList()
{
    auto* list = new vRedEnvelopeExplain;
    list->setParent(m_host.get());
    list->move(17, 97);
    list->resize(10, 10); // as a child placed by its window's layout pass
    list->hide();
    return list;
}

void TstRainBox::listRowsFromTheServer()
{
    vRedEnvelopeExplain* list = explainList();
    QVERIFY(list->items().isEmpty());
    list->requestHongBaoList(3);
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), kWaitMs);
    const QList<VDevRequest> asked = m_server->requests(kList);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().message->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(asked.first().message->intValue(QStringLiteral("before")), 3);
    const QList<vExplainItem*> rows = list->items();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(list->size(), QSize(292, 3 * 28));
    // The wide title widens its row; the badge moves to its end.
    // The newest rain's sender wears the cloak: she goes by its name, cut at 70 px.
    QVERIFY(rows.at(0)->userText().startsWith(QStringLiteral("身披")));
    QVERIFY(rows.at(0)->userText().endsWith(QChar(0x2026)));
    QCOMPARE(rows.at(0)->anchorText(), QStringLiteral("演示主播"));
    QCOMPARE(rows.at(0)->titleText(), QStringLiteral("快乐星球孩子王"));
    QCOMPARE(rows.at(0)->width(), 292);
    QCOMPARE(rows.at(0)->badge()->x(), 257);
    QCOMPARE(rows.at(0)->badgeStyle(), QStringLiteral("border-image: url(:/Activity/Annual/61Top4n.png);"));
    QCOMPARE(rows.at(1)->titleText(), QStringLiteral("精灵孩子王"));
    QCOMPARE(rows.at(1)->badge()->x(), 233);
    QCOMPARE(rows.at(1)->badgeStyle(), QStringLiteral("border-image: url(:/Activity/Annual/61Top3n.png);"));
    // A long name is cut at 70 px.
    QVERIFY(rows.at(2)->userText().endsWith(QChar(0x2026)));
    for (int level = 1; level <= 4; ++level)
        QVERIFY(!QPixmap(QStringLiteral(":/Activity/Annual/61Top%1n.png").arg(level)).isNull());
    QVERIFY(m_host->grab().save(QDir(shotsFolder()).filePath(QStringLiteral("vRedEnvelopeExplain.png"))));
}

void TstRainBox::emptyListAndFailures()
{
    vRedEnvelopeExplain* list = explainList();
    list->requestHongBaoList(3);
    QTRY_COMPARE_WITH_TIMEOUT(list->items().size(), 3, kWaitMs);
    {
        // A refusal empties the list at once; it stays shown.
        CvLogCapture log;
        VDevRainBoxCommands::setMode(*m_server, VDevRainBoxCommands::Mode::Refused);
        list->requestHongBaoList(3);
        QVERIFY(list->items().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("HongBaoRainCmd_getRoomHongBaoList fail")),
                                 kWaitMs);
        QVERIFY(log.joined().contains(QString::number(VDevRainBoxCommands::kRefused)));
        QVERIFY(list->isVisible());
        QVERIFY(list->items().isEmpty());
    }
    {
        CvLogCapture log;
        VDevRainBoxCommands::setMode(*m_server, VDevRainBoxCommands::Mode::WithoutMessage);
        list->requestHongBaoList(3);
        QTRY_VERIFY_WITH_TIMEOUT(
            log.joined().contains(QStringLiteral("HongBaoRainCmd_getRoomHongBaoList失败: Message is null, state = 1")),
            kWaitMs);
        QVERIFY(list->items().isEmpty());
    }
    // A room without rains: an empty list, shown.
    VDevRainBoxCommands::setMode(*m_server, VDevRainBoxCommands::Mode::Normal);
    list->hide();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoomWithoutRains);
    list->requestHongBaoList(3);
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), kWaitMs);
    QVERIFY(list->items().isEmpty());
}

void TstRainBox::onlyTheLatestRequestFills()
{
    vRedEnvelopeExplain* list = explainList();
    VDevRainBoxCommands::setMode(*m_server, VDevRainBoxCommands::Mode::ReverseOrder);
    list->requestHongBaoList(3);
    list->requestHongBaoList(2);
    // The second reply comes first and fills; the first, later, is dropped.
    QTRY_COMPARE_WITH_TIMEOUT(list->items().size(), 2, kWaitMs);
    // The probe's answer waits as long as the first and leaves after it.
    const auto probe = trackPromise(HongBaoRainCmd_getRoomHongBaoList(kRoom, 3));
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
    QCOMPARE(m_server->requests(kList).size(), 3);
    QCOMPARE(list->items().size(), 2);
    QVERIFY(list->isVisible());
}

CV_TEST_MAIN(TstRainBox)
#include "tst_rainbox.moc"
