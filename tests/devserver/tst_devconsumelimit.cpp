#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevConsumeLimitCommands.h"
#include "VDevEconomy.h"
#include "VDevGiftCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QJsonObject>
#include <QString>

#include <cmath>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

// The daily consumption limit: paid gift sends count towards the day's
// spending, the sender hears the type-1 notice once it reaches the limit, and
// "UserCmd.todayNotTipsConsumeLimit" silences it for the rest of the day.
namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("LP10002");
const QString kTipsPush = QStringLiteral("BroadcastResult.consumeTipsBroadCast");
const QString kSilence = QStringLiteral("UserCmd.todayNotTipsConsumeLimit");
} // namespace

class TstDevConsumeLimit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sendsReachingTheLimitNotify_data();
    void sendsReachingTheLimitNotify();
    void silencedForTheDay();
    void refusalKeepsNotices();
    void agreementPageAnyQuery_data();
    void agreementPageAnyQuery();

private:
    // Sends count gifts G05 to the room's anchor; the answer's code.
    int sendGift(int count);
    // The type-1 notices the viewer's push link got, after a marker push.
    int tipsHeard();

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<PushLink> m_viewerLink;
    QString m_session;
    int m_price = 0;
};

void TstDevConsumeLimit::initTestCase()
{
    initComlane();
}

void TstDevConsumeLimit::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    m_session = config()->getConfig(QStringLiteral("sessionId"));
    m_viewerLink = std::make_unique<PushLink>();
    QVERIFY(m_viewerLink->open(*m_server, m_session));
    VDevEconomy::setDiamondOf(*m_server, kViewer, 1000000);
    m_price = VDevGiftCommands::giftRow(*m_server, QStringLiteral("G05")).value(QStringLiteral("price")).toInt();
    QVERIFY(m_price > 0);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
}

void TstDevConsumeLimit::cleanup()
{
    m_viewerLink.reset();
    stopCommandServer(m_server);
    VInstanceOwner::resetAll();
}

int TstDevConsumeLimit::sendGift(int count)
{
    return requestFields(QStringLiteral("BagCmd.sendGiftNew"),
                         { { "userId", kAnchor }, { "giftId", "G05" }, { "giftNum", count }, { "roomId", kRoom } })
        .code;
}

int TstDevConsumeLimit::tipsHeard()
{
    if (!m_viewerLink->settle(*m_server, m_session))
        return -1;
    int heard = 0;
    for (const VCommFrame& frame : m_viewerLink->pushes()) {
        const VProtoMsgPtr push = frame.name == kTipsPush ? PushLink::parsed(frame) : VProtoMsgPtr();
        heard += push && push->intValue(QStringLiteral("type")) == 1 ? 1 : 0;
    }
    return heard;
}

void TstDevConsumeLimit::sendsReachingTheLimitNotify_data()
{
    QTest::addColumn<double>("firstShare"); // of the limit, rounded up to whole gifts
    QTest::addColumn<int>("afterFirst");
    QTest::addColumn<int>("afterSecond");
    QTest::newRow("below, then past") << 0.5 << 0 << 1;
    QTest::newRow("past at once, again") << 1.0 << 1 << 2;
}

void TstDevConsumeLimit::sendsReachingTheLimitNotify()
{
    QFETCH(double, firstShare);
    QFETCH(int, afterFirst);
    QFETCH(int, afterSecond);
    const double limit = VDevConsumeLimitCommands::kDemoDailyLimit;
    const int firstCount = int(std::ceil(limit * firstShare / m_price));
    const int secondCount = int(std::ceil(limit / m_price));
    QCOMPARE(sendGift(firstCount), 1);
    QCOMPARE(VDevConsumeLimitCommands::spentToday(*m_server, kViewer), double(firstCount * m_price));
    QCOMPARE(tipsHeard(), afterFirst);
    QCOMPARE(sendGift(secondCount), 1);
    QCOMPARE(tipsHeard(), afterSecond);
    QCOMPARE(VDevConsumeLimitCommands::noticeCount(*m_server, kViewer), afterSecond);
    // A refused send (too little balance) counts nothing and pushes nothing.
    VDevEconomy::setDiamondOf(*m_server, kViewer, 0);
    QVERIFY(sendGift(1) != 1);
    QCOMPARE(VDevConsumeLimitCommands::spentToday(*m_server, kViewer), double((firstCount + secondCount) * m_price));
    QCOMPARE(tipsHeard(), afterSecond);
}

void TstDevConsumeLimit::silencedForTheDay()
{
    QCOMPARE(request(kSilence).code, 1);
    QVERIFY(VDevConsumeLimitCommands::silencedToday(*m_server, kViewer));
    QCOMPARE(sendGift(int(std::ceil(VDevConsumeLimitCommands::kDemoDailyLimit / m_price))), 1);
    QCOMPARE(tipsHeard(), 0);
    // The push by hand still goes out.
    QVERIFY(m_server->sendConsumeTips(m_session, 1));
    QCOMPARE(tipsHeard(), 1);
}

void TstDevConsumeLimit::refusalKeepsNotices()
{
    VDevConsumeLimitCommands::setRefusal(*m_server, 2101, QStringLiteral("设置失败"));
    const KxServerResponse refused = request(kSilence);
    QCOMPARE(refused.code, 2101);
    QCOMPARE(refused.text, QStringLiteral("设置失败"));
    QVERIFY(!VDevConsumeLimitCommands::silencedToday(*m_server, kViewer));
    VDevConsumeLimitCommands::setRefusal(*m_server, 1, QString());
    QCOMPARE(request(kSilence).code, 1);
    QVERIFY(VDevConsumeLimitCommands::silencedToday(*m_server, kViewer));
}

void TstDevConsumeLimit::agreementPageAnyQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::newRow("none") << QString();
    QTest::newRow("seconds") << QStringLiteral("?1766102400");
}

void TstDevConsumeLimit::agreementPageAnyQuery()
{
    QFETCH(QString, query);
    const Fetched page = fetch(m_server->httpBase() + QLatin1String(VDevConsumeLimitCommands::kAgreementPage) + query);
    QCOMPARE(page.status, 200);
    QVERIFY(page.type.startsWith("text/html"));
    QVERIFY(page.body.contains(QStringLiteral("<title>用户充值服务协议</title>").toUtf8()));
}

CV_TEST_MAIN(TstDevConsumeLimit)
#include "tst_devconsumelimit.moc"
