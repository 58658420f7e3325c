#include "BuilderCheck.h"
#include "Comlane.h"
#include "CvFakeRoomHost.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "FlashEffectItem.h"
#include "LiveRoomCmd.h"
#include "PromiseOutcome.h"
#include "vBonusResult.h"
#include "vBonusResultTigger.h"
#include "VDevServer.h"
#include "vFlashManager.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "VRoomActivities.h"
#include "VScrollAnimation.h"
#include "WidgetFlash.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kGodPush = QStringLiteral("ActivityResult.ActivityHoldingTimeNotifyBroadcast");
const QString kGodWrapper = QStringLiteral("<font style = 'font-size: 12px; color: #FFFFFF;'>%1</font>");

struct GodNotice
{
    QString userId;
    int seconds = 100;
    int scene = 1;
    QString text;
    QStringList params;
    QStringList colors;
    QString bgCoordinate;
    QString textCoordinate;
    bool withInfo = true;
};

VProtoMsgPtr godPush(const QVector<GodNotice>& notices)
{
    VProtoMsgPtr push = VProtoBufMessage::createByTypeName(kGodPush);
    for (const GodNotice& notice : notices) {
        VProtoMsgPtr element = push->addRepeatedMessage(QStringLiteral("notifies"));
        element->setInt32(QStringLiteral("surplusSeconds"), notice.seconds);
        element->setString(QStringLiteral("headUrl"), QStringLiteral("/head/%1.png").arg(notice.userId));
        if (!notice.withInfo)
            continue;
        VProtoMsgPtr info = element->getMutableMessage(QStringLiteral("notifyInfo"));
        info->setString(QStringLiteral("userId"), notice.userId);
        info->setInt32(QStringLiteral("notifyScene"), notice.scene);
        info->setString(QStringLiteral("notifyText"),
                        notice.text.isEmpty() ? QStringLiteral("恭喜%1成神").arg(notice.userId) : notice.text);
        info->setString(QStringLiteral("activityId"), QStringLiteral("A1"));
        info->setString(QStringLiteral("animation"), QStringLiteral("god_anim"));
        info->setString(QStringLiteral("roomId"), QStringLiteral("880001"));
        if (!notice.params.isEmpty())
            info->addString(QStringLiteral("params"), notice.params);
        if (!notice.colors.isEmpty())
            info->addString(QStringLiteral("colors"), notice.colors);
        if (!notice.bgCoordinate.isEmpty())
            info->setString(QStringLiteral("bgImgCoordinate"), notice.bgCoordinate);
        if (!notice.textCoordinate.isEmpty())
            info->setString(QStringLiteral("notifyTextCoordinate"), notice.textCoordinate);
    }
    return push;
}

QVector<GodNotice> usersWithSeconds(const QList<int>& seconds)
{
    QVector<GodNotice> notices;
    for (int i = 0; i < seconds.size(); ++i) {
        GodNotice notice;
        notice.userId = QStringLiteral("U%1").arg(i + 1);
        notice.seconds = seconds.at(i);
        notices.append(notice);
    }
    return notices;
}

// The banners handed to the scrolling banner, by the text its log line names.
QStringList bannersAdded(CvLogCapture& log)
{
    QStringList added;
    for (const QString& line : log.takeLines()) {
        if (line.startsWith(QStringLiteral("添加横幅:")))
            added << line;
    }
    return added;
}

int linesWith(const QStringList& lines, const QString& text)
{
    return int(
        std::count_if(lines.cbegin(), lines.cend(), [&text](const QString& line) { return line.contains(text); }));
}

QStringList queuedUsers(const VRoomActivities& part)
{
    QStringList users;
    for (const GodNoticeItem& item : part.godQueue())
        users << item.userId;
    return users;
}

VProtoMsgPtr redPacketNotice(int type, const QString& sender, int userNum, int rows)
{
    VProtoMsgPtr notice = VProtoBufMessage::createByTypeName(QStringLiteral("RedPacketResult.RedPacketNotice"));
    notice->setInt32(QStringLiteral("type"), type);
    notice->setInt32(QStringLiteral("totalNum"), 10);
    notice->setInt32(QStringLiteral("totalValue"), 500);
    notice->setInt32(QStringLiteral("num"), 4);
    notice->setInt32(QStringLiteral("value"), 200);
    notice->setInt32(QStringLiteral("time"), 3);
    notice->setInt32(QStringLiteral("userNum"), userNum);
    notice->setString(QStringLiteral("sender"), sender);
    notice->setString(QStringLiteral("moral"), QStringLiteral("<i>恭喜发财</i>"));
    for (int i = 0; i < rows; ++i) {
        VProtoMsgPtr winner = notice->addRepeatedMessage(QStringLiteral("userList"));
        winner->setString(QStringLiteral("userId"), QString::number(20001 + i));
        winner->setString(QStringLiteral("name"), QStringLiteral("<b>赢家%1</b>").arg(i + 1));
        winner->setInt32(QStringLiteral("value"), 50 + i);
        winner->setString(QStringLiteral("createTime"), QStringLiteral("2021-10-05 19:12:1%1").arg(i));
    }
    return notice;
}

QString labelText(QWidget* popup, const char* name)
{
    auto* label = popup->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

} // namespace

class TstRoomActivities : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noticeText_data();
    void noticeText();
    void coordinates_data();
    void coordinates();
    void noticeScenes_data();
    void noticeScenes();
    void noticeFillsTheBanner();
    void duplicateUserIsNotQueued();
    void noticeWithoutInfoEndsTheMessage();
    void countdownRotatesEvery11Ticks();
    void expiryReplacesTheShownUser_data();
    void expiryReplacesTheShownUser();
    void lastExpiryClearsTheBanner();
    void clearGodInfoKeepsTheQueue();
    void godTestTwiceQueuesDuplicates();
    void scrollBannerTestQueuesTheSample();

    void animationsQueueCheckedEntries_data();
    void animationsQueueCheckedEntries();

    void anchorLevel_data();
    void anchorLevel();
    void topFlashSitsBelowTheKillReminder();
    void anchorLevelRequest_data();
    void anchorLevelRequest();
    void buttonFlashRunsOnceAtATime();
    void closingCutsTheButtonFlashShort();

    void levelUpLines();

    void redEnvelopeSkins_data();
    void redEnvelopeSkins();
    void redEnvelopeSummary_data();
    void redEnvelopeSummary();
    void redEnvelopeShowsUserTextsAsText();
    void redEnvelopeReplacedSafely();

    void recordingDropsItsPushes_data();
    void recordingDropsItsPushes();

private:
    void loadPublicConfig(const QString& limit, const QString& skin);
    void tick(int count);
    void stepButtonFlash(int count);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CvFakeRoomHost> m_host;
    QPointer<VScrollAnimation> m_banner;
    QPointer<vFlashManager> m_layer;
    std::unique_ptr<VRoomActivities> m_part;
};

void TstRoomActivities::initTestCase()
{
    initComlane();
}

void TstRoomActivities::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://127.0.0.1:9"));
    m_host = std::make_unique<CvFakeRoomHost>();
    m_banner = new VScrollAnimation(&m_host->window);
    m_layer = new vFlashManager(m_host->mid);
    m_part = std::make_unique<VRoomActivities>(*m_host);
    m_part->setScrollBanner(m_banner);
    m_part->setEffectLayer(m_layer);
}

void TstRoomActivities::cleanup()
{
    m_part.reset();
    m_host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VInstanceOwner::resetAll();
    m_folder.reset();
}

void TstRoomActivities::loadPublicConfig(const QString& limit, const QString& skin)
{
    const auto row = [](const char* id, const QString& value) {
        return QJsonObject { { QStringLiteral("id"), QLatin1String(id) }, { QStringLiteral("value"), value } };
    };
    const QJsonObject table { { QStringLiteral("type"), 0 },
                              { QStringLiteral("name"), QStringLiteral("PublicConfig") },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"), QJsonArray { row("414", limit), row("386", skin) } } };
    QFile file(QDir(m_folder->path()).filePath(QStringLiteral("PublicConfig.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(table).toJson());
    file.close();
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(file.fileName()));
}

void TstRoomActivities::tick(int count)
{
    for (int i = 0; i < count; ++i)
        m_part->sltGodCountdownHandle();
}

void TstRoomActivities::stepButtonFlash(int count)
{
    for (int i = 0; i < count; ++i)
        QVERIFY(QMetaObject::invokeMethod(m_part->buttonFlashTimer(), "timeout", Qt::DirectConnection));
}

// ---- God notices ----

void TstRoomActivities::noticeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QStringList>("colors");
    QTest::addColumn<QString>("plain");

    QTest::newRow("two params, one colour, a third dropped")
        << QStringLiteral("恭喜[]获得[]") << QStringList { "甲", "乙", "丙" } << QStringList { "#12ab34" }
        << QStringLiteral("恭喜<font color=#12ab34>甲</font>获得<font color=#FCEE68>乙</font>");
    QTest::newRow("param holding markup")
        << QStringLiteral("[]来了") << QStringList { "<img src=x onerror=y>" } << QStringList { "#FFFFFF" }
        << QStringLiteral("<font color=#FFFFFF>&lt;img src=x onerror=y&gt;</font>来了");
    QTest::newRow("bad colour") << QStringLiteral("[]") << QStringList { "甲" } << QStringList { "red style=x" }
                                << QStringLiteral("<font color=#FCEE68>甲</font>");
    QTest::newRow("colour with more after it")
        << QStringLiteral("[]") << QStringList { "甲" } << QStringList { "#123456><b" }
        << QStringLiteral("<font color=#FCEE68>甲</font>");
    QTest::newRow("text markup escaped") << QStringLiteral("<b>[]</b>") << QStringList { "甲" } << QStringList()
                                         << QStringLiteral("&lt;b&gt;<font color=#FCEE68>甲</font>&lt;/b&gt;");
    QTest::newRow("more placeholders than params") << QStringLiteral("[]和[]") << QStringList { "甲" } << QStringList()
                                                   << QStringLiteral("<font color=#FCEE68>甲</font>和[]");
    QTest::newRow("a param's own [] is no placeholder")
        << QStringLiteral("[]与[]") << QStringList { "[]", "乙" } << QStringList()
        << QStringLiteral("<font color=#FCEE68>[]</font>与<font color=#FCEE68>乙</font>");
    QTest::newRow("no placeholder") << QStringLiteral("你好") << QStringList { "甲" } << QStringList { "#FFFFFF" }
                                    << QStringLiteral("你好");
}

void TstRoomActivities::noticeText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, params);
    QFETCH(QStringList, colors);
    QFETCH(QString, plain);
    QString gotPlain;
    const QString shown = VRoomActivities::godNoticeText(text, params, colors, &gotPlain);
    QCOMPARE(gotPlain, plain);
    QCOMPARE(shown, kGodWrapper.arg(plain));
}

void TstRoomActivities::coordinates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");
    const QRect fallback(1, 20, 350, 80);
    QTest::newRow("empty gives the fallback") << QString() << fallback;
    QTest::newRow("four parts") << QStringLiteral("5,6,70,80") << QRect(5, 6, 70, 80);
    QTest::newRow("non-numeric parts are 0") << QStringLiteral("a,6,x,80") << QRect(0, 6, 0, 80);
    QTest::newRow("three parts") << QStringLiteral("5,6,70") << QRect();
    QTest::newRow("five parts") << QStringLiteral("5,6,70,80,9") << QRect();
    QTest::newRow("no comma") << QStringLiteral("5") << QRect();
}

void TstRoomActivities::coordinates()
{
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    QCOMPARE(VRoomActivities::coordinateRect(text, QRect(1, 20, 350, 80)), rect);
}

void TstRoomActivities::noticeScenes_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<bool>("queued");
    QTest::newRow("scene 1") << 1 << true;
    QTest::newRow("scene 3") << 3 << true;
    QTest::newRow("scene 2") << 2 << false;
    QTest::newRow("scene 0") << 0 << false;
}

void TstRoomActivities::noticeScenes()
{
    QFETCH(int, scene);
    QFETCH(bool, queued);
    GodNotice notice;
    notice.userId = QStringLiteral("U1");
    notice.scene = scene;
    CvLogCapture log;
    m_part->showGodActivityNotice(godPush({ notice }));
    const QStringList lines = log.takeLines();
    QCOMPARE(linesWith(lines, QStringLiteral("神贵族活动广播：")), 1);
    QCOMPARE(m_part->godQueue().size(), queued ? 1 : 0);
    QCOMPARE(m_banner->queueSize(), queued ? 1 : 0);
    QCOMPARE(m_part->godTimer() != nullptr, queued);
    if (queued) {
        QVERIFY(m_part->godTimer()->isActive());
        QCOMPARE(m_part->godTimer()->interval(), 1000);
    }
}

void TstRoomActivities::noticeFillsTheBanner()
{
    GodNotice notice;
    notice.userId = QStringLiteral("U7");
    notice.seconds = 42;
    notice.text = QStringLiteral("恭喜[]成为[]");
    notice.params = QStringList { "<甲>", "守护" };
    notice.colors = QStringList { "#FF0000" };
    notice.textCoordinate = QStringLiteral("10,20,30,40");
    m_part->showGodActivityNotice(godPush({ notice }));
    QCOMPARE(m_part->godQueue().size(), 1);
    const GodNoticeItem& item = m_part->godQueue().first();
    QCOMPARE(item.userId, QStringLiteral("U7"));
    QCOMPARE(item.surplusSeconds, 42);
    QCOMPARE(item.headUrl, QStringLiteral("/head/U7.png"));
    QCOMPARE(item.banner.text,
             kGodWrapper.arg(
                 QStringLiteral("恭喜<font color=#FF0000>&lt;甲&gt;</font>成为<font color=#FCEE68>守护</font>")));
    QCOMPARE(item.banner.roomId, QStringLiteral("880001"));
    QCOMPARE(item.banner.animationName, QStringLiteral("god_anim"));
    QCOMPARE(item.banner.avatarKind, 2);
    QCOMPARE(item.banner.avatarPath, QStringLiteral("/head/U7.png"));
    QCOMPARE(item.banner.avatarRect, QRect(40, 40, 42, 42));
    QVERIFY(item.banner.persistent);
    QVERIFY(item.banner.exclusive);
    QCOMPARE(item.banner.imageRect, QRect(1, 20, 350, 80));
    QCOMPARE(item.banner.textRect, QRect(10, 20, 30, 40));
    QVERIFY(item.banner.imageUrl.isEmpty());
}

void TstRoomActivities::duplicateUserIsNotQueued()
{
    CvLogCapture log;
    m_part->showGodActivityNotice(godPush(usersWithSeconds({ 100, 50 })));
    GodNotice again;
    again.userId = QStringLiteral("U1");
    again.seconds = 5;
    m_part->showGodActivityNotice(godPush({ again, again }));
    QCOMPARE(queuedUsers(*m_part), (QStringList { "U1", "U2" }));
    QCOMPARE(m_part->godQueue().first().surplusSeconds, 100);
    QCOMPARE(linesWith(log.takeLines(), QStringLiteral("添加成神用户信息")), 2);
    // The banner is handed only while no exclusive banner waits.
    QCOMPARE(m_banner->queueSize(), 1);
    m_banner->clearBanner();
    m_part->showGodActivityNotice(godPush({ again }));
    QCOMPARE(m_part->godQueue().size(), 2);
    QCOMPARE(m_banner->queueSize(), 1);
}

void TstRoomActivities::noticeWithoutInfoEndsTheMessage()
{
    QVector<GodNotice> notices = usersWithSeconds({ 10, 10, 10 });
    notices[1].withInfo = false;
    m_part->showGodActivityNotice(godPush(notices));
    QCOMPARE(queuedUsers(*m_part), QStringList { "U1" });
    m_part->showGodActivityNotice(VProtoMsgPtr());
    QCOMPARE(m_part->godQueue().size(), 1);
}

void TstRoomActivities::countdownRotatesEvery11Ticks()
{
    CvLogCapture log;
    m_part->showGodActivityNotice(godPush(usersWithSeconds({ 100, 100, 100 })));
    QCOMPARE(bannersAdded(log).size(), 1);
    QVERIFY(m_part->godShownUserId().isEmpty());
    tick(1);
    QCOMPARE(m_part->godShownUserId(), QStringLiteral("U1"));
    tick(9);
    QCOMPARE(m_part->godShownUserId(), QStringLiteral("U1"));
    QCOMPARE(m_part->godTicks(), 10);
    QVERIFY(bannersAdded(log).isEmpty());
    tick(1);
    QCOMPARE(m_part->godShownUserId(), QStringLiteral("U2"));
    QCOMPARE(m_part->godTicks(), 0);
    const QStringList added = bannersAdded(log);
    QCOMPARE(added.size(), 1);
    QVERIFY(added.first().contains(QStringLiteral("恭喜U2成神")));
    QCOMPARE(m_banner->queueSize(), 1);
    tick(22);
    QCOMPARE(m_part->godShownUserId(), QStringLiteral("U1"));
    QCOMPARE(m_part->godQueue().first().surplusSeconds, 100 - 33);
}

void TstRoomActivities::expiryReplacesTheShownUser_data()
{
    QTest::addColumn<QList<int>>("seconds");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("queue");
    QTest::addColumn<int>("godTicks");
    QTest::addColumn<int>("removed");

    QTest::newRow("shown U2 expires: U3 at once")
        << QList<int> { 100, 11, 100 } << 12 << "U3" << QStringList { "U1", "U3" } << 0 << 1;
    QTest::newRow("shown U2 and U3 expire together: U1")
        << QList<int> { 100, 11, 11 } << 12 << "U1" << QStringList { "U1" } << 0 << 2;
    QTest::newRow("first shown expires on the first tick")
        << QList<int> { 0, 100, 100 } << 1 << "U2" << QStringList { "U2", "U3" } << 0 << 1;
    QTest::newRow("shown last one expires: the first")
        << QList<int> { 100, 100, 22 } << 23 << "U1" << QStringList { "U1", "U2" } << 0 << 1;
    QTest::newRow("another user expires: nothing moves")
        << QList<int> { 100, 100, 0 } << 1 << "U1" << QStringList { "U1", "U2" } << 1 << 1;
}

void TstRoomActivities::expiryReplacesTheShownUser()
{
    QFETCH(QList<int>, seconds);
    QFETCH(int, ticks);
    QFETCH(QString, shown);
    QFETCH(QStringList, queue);
    QFETCH(int, godTicks);
    QFETCH(int, removed);
    m_part->showGodActivityNotice(godPush(usersWithSeconds(seconds)));
    CvLogCapture log;
    tick(ticks);
    QCOMPARE(linesWith(log.takeLines(), QStringLiteral("移除成神用户信息")), removed);
    QCOMPARE(m_part->godShownUserId(), shown);
    QCOMPARE(queuedUsers(*m_part), queue);
    QCOMPARE(m_part->godTicks(), godTicks);
    QVERIFY(m_part->godTimer()->isActive());
}

void TstRoomActivities::lastExpiryClearsTheBanner()
{
    CvLogCapture log;
    m_part->showGodActivityNotice(godPush(usersWithSeconds({ 12 })));
    log.takeLines();
    tick(12);
    // One user: the rotation hands no banner again.
    QCOMPARE(bannersAdded(log).size(), 0);
    QCOMPARE(m_part->godQueue().size(), 1);
    QCOMPARE(m_banner->queueSize(), 1);
    tick(1);
    QVERIFY(m_part->godQueue().isEmpty());
    QVERIFY(m_banner->isEmpty());
    QVERIFY(!m_part->godTimer()->isActive());
    QVERIFY(m_part->godShownUserId().isEmpty());
    QCOMPARE(m_part->godTicks(), 0);
    tick(1);
    QVERIFY(!m_part->godTimer()->isActive());
}

void TstRoomActivities::clearGodInfoKeepsTheQueue()
{
    m_part->showGodActivityNotice(godPush(usersWithSeconds({ 100, 100 })));
    tick(3);
    CvLogCapture log;
    m_part->clearGodInfo();
    QCOMPARE(linesWith(log.takeLines(), QStringLiteral("clearGodInfo")), 1);
    QCOMPARE(queuedUsers(*m_part), (QStringList { "U1", "U2" }));
    QVERIFY(!m_part->godTimer()->isActive());
    QVERIFY(m_part->godShownUserId().isEmpty());
    QCOMPARE(m_part->godTicks(), 0);
    QTimer* timer = m_part->godTimer();
    GodNotice next;
    next.userId = QStringLiteral("U3");
    m_part->showGodActivityNotice(godPush({ next }));
    QCOMPARE(m_part->godTimer(), timer);
    QVERIFY(timer->isActive());
    QCOMPARE(m_part->godQueue().size(), 3);
}

void TstRoomActivities::godTestTwiceQueuesDuplicates()
{
    CvLogCapture log;
    m_part->sltGodTest();
    QCOMPARE(m_part->godQueue().size(), 4);
    QStringList users = queuedUsers(*m_part);
    QCOMPARE(QSet<QString>(users.begin(), users.end()).size(), 4);
    QList<int> seconds;
    for (const GodNoticeItem& item : m_part->godQueue())
        seconds << item.surplusSeconds;
    QCOMPARE(seconds, (QList<int> { 60, 50, 40, 30 }));
    QCOMPARE(m_part->godQueue().at(0).banner.text,
             QStringLiteral("<font color=#fff>恭喜111111111111111成为了tt的守护天使</font>"));
    QStringList added = bannersAdded(log);
    QCOMPARE(added.size(), 1);
    QVERIFY(added.first().contains(QStringLiteral("恭喜44444444444444444成为了tt的守护天使")));
    QVERIFY(m_part->godTimer()->isActive());
    m_part->godTimer()->stop();

    m_part->sltGodTest();
    QCOMPARE(m_part->godQueue().size(), 8);
    QCOMPARE(queuedUsers(*m_part).mid(4), users);
    QVERIFY(bannersAdded(log).isEmpty());
    QVERIFY(m_part->godTimer()->isActive());
    QCOMPARE(m_part->godTimer()->interval(), 1000);
}

void TstRoomActivities::scrollBannerTestQueuesTheSample()
{
    const ScrollBannerItem item = VRoomActivities::sampleBannerItem(QStringLiteral("恭喜tt成为了tt的守护天使"));
    QCOMPARE(item.text, QStringLiteral("<font color=#fff>恭喜tt成为了tt的守护天使</font>"));
    QCOMPARE(item.roomId, QStringLiteral("AU310"));
    QCOMPARE(item.avatarKind, 2);
    QCOMPARE(item.avatarPath, QStringLiteral("/app/logo/user/randomMale/M188"));
    QCOMPARE(item.avatarPathCP, item.avatarPath);
    QCOMPARE(item.avatarRect, QRect(41, 26, 29, 29));
    QCOMPARE(item.avatarRectCP, QRect(83, 26, 29, 29));
    QCOMPARE(item.textRect, QRect(110, 30, 160, 20));
    QCOMPARE(item.animationName, QStringLiteral("hf_yssh_enter01"));
    CvLogCapture log;
    m_part->cpScrollBannerTest();
    QCOMPARE(m_banner->queueSize(), 1);
    const QStringList added = bannersAdded(log);
    QCOMPARE(added.size(), 1);
    QVERIFY(added.first().contains(item.text));
    QVERIFY(m_part->godQueue().isEmpty());
}

// ---- Animations ----

void TstRoomActivities::animationsQueueCheckedEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("god");
    QTest::addColumn<bool>("queued");
    QTest::newRow("activity, plain name") << QStringLiteral("act_anim01") << false << true;
    QTest::newRow("god, plain name") << QStringLiteral("god_anim01") << true << true;
    QTest::newRow("activity, parent folder") << QStringLiteral("../x") << false << false;
    QTest::newRow("god, parent folder") << QStringLiteral("../x") << true << false;
    QTest::newRow("activity, sub folder") << QStringLiteral("a/../../b") << false << false;
    QTest::newRow("god, absolute path") << QStringLiteral("/tmp/x") << true << false;
}

void TstRoomActivities::animationsQueueCheckedEntries()
{
    QFETCH(QString, name);
    QFETCH(bool, god);
    QFETCH(bool, queued);
    if (god)
        m_part->sltGodAnimation(name);
    else
        m_part->sltActivityAnimationStart(name);
    QCOMPARE(m_layer->queuedItems().size(), queued ? 1 : 0);
    if (!queued)
        return;
    const FlashEffectItem& item = m_layer->queuedItems().first();
    QCOMPARE(item.name, name);
    QCOMPARE(item.url, QStringLiteral("http://127.0.0.1:9/app/logo/flash/") + name);
    QVERIFY(item.path.endsWith(QLatin1Char('/') + name + QLatin1Char('_')));
    QCOMPARE(item.playCount, 1);
    QCOMPARE(item.placement, god ? 0 : 1);
    QCOMPARE(item.scale, god ? 0.7f : 1.0f);
    m_layer->clearFlash();
}

// ---- The anchor-level flash ----

void TstRoomActivities::anchorLevel_data()
{
    QTest::addColumn<int>("received");
    QTest::addColumn<int>("required");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("shown");
    QTest::newRow("close to the next level") << 950 << 1000 << "100" << 5 << true;
    QTest::newRow("difference 1, limit 1") << 999 << 1000 << "1" << 5 << true;
    QTest::newRow("level 9") << 950 << 1000 << "100" << 9 << true;
    QTest::newRow("difference 0") << 1000 << 1000 << "100" << 5 << false;
    QTest::newRow("past the next level") << 1100 << 1000 << "100" << 5 << false;
    QTest::newRow("further than the limit") << 899 << 1000 << "100" << 5 << false;
    QTest::newRow("level 10") << 950 << 1000 << "100" << 10 << false;
    QTest::newRow("no limit configured") << 999 << 1000 << "" << 5 << false;
}

void TstRoomActivities::anchorLevel()
{
    QFETCH(int, received);
    QFETCH(int, required);
    QFETCH(QString, limit);
    QFETCH(int, level);
    QFETCH(bool, shown);
    loadPublicConfig(QStringLiteral("1"), QStringLiteral("0"));
    m_part->applyAnchorLevel(0, 1, 1);
    QVERIFY(m_part->topFlash()->isVisibleTo(m_host->cam));
    loadPublicConfig(limit, QStringLiteral("0"));
    m_part->applyAnchorLevel(received, required, level);
    QCOMPARE(m_part->topFlash()->isVisibleTo(m_host->cam), shown);
    QCOMPARE(m_part->topFlashButton()->isVisibleTo(m_host->cam), shown);
    // Closed, a level that qualifies shows it again.
    loadPublicConfig(QStringLiteral("100"), QStringLiteral("0"));
    m_part->applyAnchorLevel(950, 1000, 5);
    QVERIFY(m_part->topFlash()->isVisibleTo(m_host->cam));
}

void TstRoomActivities::topFlashSitsBelowTheKillReminder()
{
    auto* killRemind = new QWidget(m_host->cam);
    m_part->setTopFlashBelow(killRemind);
    loadPublicConfig(QStringLiteral("100"), QStringLiteral("0"));
    m_part->applyAnchorLevel(950, 1000, 5);
    WidgetFlash* flash = m_part->topFlash();
    QPushButton* button = m_part->topFlashButton();
    QCOMPARE(flash->parentWidget(), m_host->cam);
    QCOMPARE(button->parentWidget(), m_host->cam);
    QCOMPARE(flash->geometry(), QRect(0, 0, 70, 95));
    QCOMPARE(button->geometry(), QRect(0, 0, 70, 95));
    QVERIFY(button->isFlat());
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    const QObjectList order = m_host->cam->children();
    QVERIFY(order.indexOf(flash) < order.indexOf(killRemind));
    // Asked again, the same widgets are used.
    m_part->applyAnchorLevel(950, 1000, 5);
    QCOMPARE(m_part->topFlash(), flash);
    QCOMPARE(m_part->topFlashButton(), button);
}

void TstRoomActivities::anchorLevelRequest_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("roomLeft");
    QTest::addColumn<bool>("shown");
    QTest::newRow("100 short of the next level") << "880001" << false << false << true;
    QTest::newRow("19000 short") << "880002" << true << false << false;
    QTest::newRow("at level 10") << "880003" << true << false << false;
    QTest::newRow("unknown room changes nothing") << "889999" << true << false << true;
    QTest::newRow("reply after the room was left") << "880001" << false << true << false;
}

void TstRoomActivities::anchorLevelRequest()
{
    QFETCH(QString, room);
    QFETCH(bool, shownBefore);
    QFETCH(bool, roomLeft);
    QFETCH(bool, shown);
    VDevServer server;
    QVERIFY(useBuilderServer(server));
    const QString command = QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel");
    server.setSessionRequired(command, false);
    loadPublicConfig(QStringLiteral("100"), QStringLiteral("0"));
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 2;
    session->liveUserId = room;
    if (shownBefore)
        m_part->applyAnchorLevel(950, 1000, 5);
    m_part->sltShowRoomTopFlash();
    QVERIFY(m_part->topFlash());
    QCOMPARE(m_part->topFlash()->isVisibleTo(m_host->cam), shownBefore);
    if (roomLeft)
        ++m_host->generation;
    // Replies come in request order: this one settles after the part's.
    const auto after = trackPromise(LiveRoomCmd_getCurrentAnchorLevel(QStringLiteral("LP880001")));
    QTRY_VERIFY_WITH_TIMEOUT(after->settled, 10000);
    QCOMPARE(m_part->topFlash()->isVisibleTo(m_host->cam), shown);
    QCOMPARE(m_part->topFlashButton()->isVisibleTo(m_host->cam), shown);
    const QList<VDevRequest> asked = server.requests(command);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.first().message->stringValue(QStringLiteral("liveRoomId")), QStringLiteral("LP") + room);
    session->roomType = 0;
}

void TstRoomActivities::buttonFlashRunsOnceAtATime()
{
    loadPublicConfig(QStringLiteral("100"), QStringLiteral("0"));
    m_part->applyAnchorLevel(950, 1000, 5);
    emit m_part->topFlashButton()->released();
    WidgetFlash* flash = m_part->buttonFlash();
    QVERIFY(flash);
    QVERIFY(m_part->buttonFlashShown());
    QCOMPARE(flash->parentWidget(), m_host->cam);
    QCOMPARE(flash->geometry(), QRect(6, m_host->cam->height() - 235, 90, 99));
    QVERIFY(flash->isVisibleTo(m_host->cam));
    QVERIFY(m_part->buttonFlashTimer()->isActive());
    QCOMPARE(m_part->buttonFlashTimer()->interval(), 422);
    stepButtonFlash(3);
    // A click while it runs neither restarts nor lengthens it.
    emit m_part->topFlashButton()->released();
    stepButtonFlash(3);
    QVERIFY(m_part->buttonFlashShown());
    QVERIFY(flash->isVisibleTo(m_host->cam));
    stepButtonFlash(1);
    QVERIFY(!m_part->buttonFlashShown());
    QVERIFY(!flash->isVisibleTo(m_host->cam));
    QVERIFY(!m_part->buttonFlashTimer()->isActive());
    // Once ended, the next click plays it again, on the same widget.
    emit m_part->topFlashButton()->released();
    QVERIFY(m_part->buttonFlashShown());
    QCOMPARE(m_part->buttonFlash(), flash);
    stepButtonFlash(6);
    QVERIFY(m_part->buttonFlashShown());
    stepButtonFlash(1);
    QVERIFY(!m_part->buttonFlashShown());
}

void TstRoomActivities::closingCutsTheButtonFlashShort()
{
    loadPublicConfig(QStringLiteral("100"), QStringLiteral("0"));
    m_part->applyAnchorLevel(950, 1000, 5);
    m_part->sltShowButtonFlash();
    stepButtonFlash(2);
    m_part->sltCloseRoomTopFlash();
    QVERIFY(!m_part->buttonFlashTimer()->isActive());
    QVERIFY(!m_part->buttonFlash()->isVisibleTo(m_host->cam));
    QVERIFY(!m_part->topFlash()->isVisibleTo(m_host->cam));
    QVERIFY(!m_part->topFlashButton()->isVisibleTo(m_host->cam));
    QVERIFY(!m_part->buttonFlashShown());
    m_part->applyAnchorLevel(950, 1000, 5);
    emit m_part->topFlashButton()->released();
    QVERIFY(m_part->buttonFlashShown());
    QVERIFY(m_part->buttonFlashTimer()->isActive());
    // Closing before anything was made is harmless.
    m_part.reset(new VRoomActivities(*m_host));
    m_part->sltCloseRoomTopFlash();
    QVERIFY(!m_part->topFlash());
}

// ---- Chat lines ----

void TstRoomActivities::levelUpLines()
{
    const QList<QJsonObject>& lines = m_host->publicLines;
    const QString nick = QStringLiteral("<b>小明</b>");
    m_part->showCharmLevelUpgrade(nick, QStringLiteral("x"), QStringLiteral("魅力新星"), 12);
    m_part->showFunLevelUpgrade(nick, QStringLiteral("x"), QStringLiteral("y"), 30);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(
        lines.at(0),
        (QJsonObject { { "type", 7 }, { "nickName", nick }, { "newCharmLevel", 12 }, { "newCharmName", "魅力新星" } }));
    QCOMPARE(lines.at(1),
             (QJsonObject { { "type", 6 },
                            { "nickName", nick },
                            { "newFunLevel", 30 },
                            { "newFunName", VFunLevelMgr::getInstance()->getLevelNameByLevel(30, false) } }));
}

// ---- The red-envelope result ----

void TstRoomActivities::redEnvelopeSkins_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("shownSkin");
    QTest::newRow("skin 1") << "1" << 1;
    QTest::newRow("skin 2") << "2" << 2;
    QTest::newRow("skin 0") << "0" << 0;
    QTest::newRow("skin 3") << "3" << 0;
    QTest::newRow("not a number") << "x" << 0;
}

void TstRoomActivities::redEnvelopeSkins()
{
    QFETCH(QString, skin);
    QFETCH(int, shownSkin);
    loadPublicConfig(QStringLiteral("100"), skin);
    m_part->handleRedPacketNotice(redPacketNotice(1, QStringLiteral("甲"), 5, 2));
    QCOMPARE(m_part->bonusResult() != nullptr, shownSkin == 1);
    QCOMPARE(m_part->bonusResultTigger() != nullptr, shownSkin == 2);
    QWidget* popup = shownSkin == 1 ? static_cast<QWidget*>(m_part->bonusResult())
                                    : static_cast<QWidget*>(m_part->bonusResultTigger());
    if (!popup)
        return;
    QVERIFY(!popup->parent());
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->objectName(),
             shownSkin == 1 ? QStringLiteral("vBonusResult") : QStringLiteral("vBonusResultTigger"));
    QCOMPARE(labelText(popup, "label_name"), QStringLiteral("甲发出的红包"));
    QCOMPARE(labelText(popup, "label_num"), QStringLiteral("还有5位小伙伴领取了奖励"));
    QCOMPARE(popup->findChildren<QWidget*>(QStringLiteral("vBonusResultUser")).size(), 2);
    popup->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QVERIFY(!popup->isVisible());
}

void TstRoomActivities::redEnvelopeSummary_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("summary");
    QTest::newRow("all grabbed") << 1 << QStringLiteral("10个红包共价值500钻石,3分钟被抢光");
    QTest::newRow("some grabbed") << 2 << QStringLiteral("10个红包共价值500钻石,已抢4个红包共价值200钻石");
    QTest::newRow("other type") << 0 << QStringLiteral("10个红包共价值500钻石,");
}

void TstRoomActivities::redEnvelopeSummary()
{
    QFETCH(int, type);
    QFETCH(QString, summary);
    vBonusResult popup;
    popup.setResult(redPacketNotice(type, QStringLiteral("甲"), 0, 0));
    QCOMPARE(labelText(&popup, "label_tips"), summary);
    QVERIFY(popup.findChild<QLabel*>(QStringLiteral("label_num"))->isHidden());
    QVERIFY(popup.findChildren<QWidget*>(QStringLiteral("vBonusResultUser")).isEmpty());
}

void TstRoomActivities::redEnvelopeShowsUserTextsAsText()
{
    vBonusResultTigger popup;
    popup.setResult(VProtoMsgPtr());
    QVERIFY(!popup.isVisible());
    const QString sender = QStringLiteral("<img src=x>非常非常非常非常非常非常非常非常非常长的名字");
    popup.setResult(redPacketNotice(2, sender, 3, 2));
    QVERIFY(popup.isVisible());
    for (QLabel* label : popup.findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    const QString header = labelText(&popup, "label_name");
    QVERIFY(header.endsWith(QStringLiteral("…发出的红包")));
    QVERIFY(header.startsWith(QStringLiteral("<img src=x>")));
    QCOMPARE(labelText(&popup, "label_text"), QStringLiteral("<i>恭喜发财</i>"));
    const QList<QWidget*> rows = popup.findChildren<QWidget*>(QStringLiteral("vBonusResultUser"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(labelText(rows.at(0), "label_name"), QStringLiteral("<b>赢家1</b>"));
    QCOMPARE(labelText(rows.at(0), "label_time"), QStringLiteral("2021-10-05 19:12:10"));
    QCOMPARE(labelText(rows.at(0), "label_diamond"), QStringLiteral("50"));
    QCOMPARE(labelText(rows.at(1), "label_diamond"), QStringLiteral("51"));
    // The footer follows the rows.
    auto* footer = popup.findChild<QLabel*>(QStringLiteral("label_num"));
    QCOMPARE(footer->text(), QStringLiteral("还有3位小伙伴领取了奖励"));
    popup.findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"))->layout()->activate();
    QVERIFY(footer->y() > rows.at(1)->y());
    // A second result replaces the rows.
    popup.setResult(redPacketNotice(1, QStringLiteral("乙"), 0, 1));
    QCOMPARE(popup.findChildren<QWidget*>(QStringLiteral("vBonusResultUser")).size(), 1);
}

void TstRoomActivities::redEnvelopeReplacedSafely()
{
    loadPublicConfig(QStringLiteral("100"), QStringLiteral("1"));
    m_part->handleRedPacketNotice(redPacketNotice(1, QStringLiteral("甲"), 1, 1));
    QPointer<vBonusResult> first = m_part->bonusResult();
    QVERIFY(first);
    QObject observer;
    bool firstSignalled = false;
    connect(first.data(), &QObject::objectNameChanged, &observer, [&firstSignalled] { firstSignalled = true; });
    m_part->handleRedPacketNotice(redPacketNotice(1, QStringLiteral("乙"), 1, 1));
    QPointer<vBonusResult> second = m_part->bonusResult();
    QVERIFY(second);
    QVERIFY(second != first);
    QCOMPARE(labelText(second, "label_name"), QStringLiteral("乙发出的红包"));
    // The old one is cut off at once and freed from the event loop.
    QVERIFY(first);
    first->setObjectName(QStringLiteral("renamed"));
    QVERIFY(!firstSignalled);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(second);
    QVERIFY(!m_part->bonusResultTigger());
}

void TstRoomActivities::recordingDropsItsPushes_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<bool>("playback");
    const QString vote = QStringLiteral("RoomResult.RoomVoteBroadcast");
    const QString notice = QStringLiteral("ActivityResult.ActivityNotifyBroadcast");
    QTest::newRow("vote, live room") << vote << false;
    QTest::newRow("vote, recording") << vote << true;
    QTest::newRow("activity notice, live room") << notice << false;
    QTest::newRow("activity notice, recording") << notice << true;
}

// The push handlers drop a vote or an activity notice while a recording plays:
// no chat line, no banner.
void TstRoomActivities::recordingDropsItsPushes()
{
    QFETCH(QString, push);
    QFETCH(bool, playback);
    const bool vote = push.startsWith(QLatin1String("RoomResult."));
    const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(push);
    QVERIFY(msg);
    if (vote) {
        msg->setInt32(QStringLiteral("type"), 4);
    } else {
        msg->setInt32(QStringLiteral("notifyScene"), 1);
        msg->setString(QStringLiteral("notifyText"), QStringLiteral("回放里的活动"));
    }
    VLiveSession::getInstance()->playback = playback;
    CvLogCapture log;
    if (vote)
        m_part->onRoomVoteBroadcast(msg);
    else
        m_part->onActivityNotifyBroadcast(msg);
    VLiveSession::getInstance()->playback = false;
    const int shown = vote ? int(m_host->publicLines.size()) : int(bannersAdded(log).size());
    QCOMPARE(shown, playback ? 0 : 1);
}

CV_TEST_MAIN(TstRoomActivities)
#include "tst_roomactivities.moc"
