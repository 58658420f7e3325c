// The small banner's side of the local server: its drawn pictures, pages,
// the first-recharge page and the tip list with its refusing mode.
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevServerClient.h"
#include "VDevBannerCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QImage>
#include <QTest>

// The two tests share no member: bannerRoutes() starts a plain server for each row and needs no
// login, while tipList() starts a command server and logs in.
class TstDevBannerPages : public QObject
{
    Q_OBJECT

private slots:
    // Runs after the test function has returned, when its local server is already destroyed.
    void cleanup() { VInstanceOwner::resetAll(); }
    void bannerRoutes_data();
    void bannerRoutes();
    void tipList();
};

void TstDevBannerPages::bannerRoutes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("holds"); // in the body; "" for a picture
    QTest::newRow("define 46") << "/h5/firstRecharge/banner.html" << 200 << QByteArray("isOneYuan");
    QTest::newRow("star energy plan") << "/h5/h5/2022/starEnergyPlan/index.html" << 200 << QByteArray("星能计划");
    QTest::newRow("annual jump") << "/h5/activity/annual.html" << 200 << QByteArray("年度盛典");
    QTest::newRow("ended banner's jump") << "/h5/activity/banner/summer.html" << 200 << QByteArray("本期活动已结束");
    QTest::newRow("banner picture") << "/res/app/images/banner/video_106.png" << 200 << QByteArray();
    // The status decides before the empty text does: bannerRoutes() returns at 404 and does not
    // try to read a picture.
    QTest::newRow("banner of no row") << "/res/app/images/banner/video_777.png" << 404 << QByteArray();
}

void TstDevBannerPages::bannerRoutes()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, holds);
    VDevServer server;
    QVERIFY(server.start(0));
    // The address comes from httpBase() after start(), so no port is fixed in the test.
    const CvDevTest::Fetched got = CvDevTest::fetch(server.httpBase() + path);
    QCOMPARE(got.status, status);
    if (status != 200)
        return;
    if (holds.isEmpty()) {
        // Bytes that are no PNG give a null image of size 0 x 0, so the size check also covers a
        // failed decoding.
        const QImage picture = QImage::fromData(got.body, "PNG");
        QCOMPARE(picture.size(), QSize(114, 66));
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0); // rounded corners
        return;
    }
    // On a failure the first 200 bytes of the body are printed, enough to recognise the page that
    // came instead.
    QVERIFY2(got.body.contains(holds), got.body.left(200).constData());
    // The first-recharge page shows the offer items, never other query values.
    if (path.contains(QLatin1String("firstRecharge")))
        QVERIFY(!got.body.contains("innerHTML") && got.body.contains("textContent"));
}

// The demo tips with an id of no banner; the refusing mode's code.
void TstDevBannerPages::tipList()
{
    using namespace CvDevTest;
    std::unique_ptr<VDevServer> server = startCommandServer();
    QVERIFY(server);
    QVERIFY(loginSession(QStringLiteral("10001"), QStringLiteral("demo1234")));
    // The expected tips come from the server's own table, so new demo tips need no change here,
    // apart from the ids checked below.
    const QMap<int, int> tips = VDevBannerCommands::demoTips();
    QVERIFY(tips.contains(999));
    // value() gives 0 for a missing key as well, so 104 may be listed with 0 or not be listed.
    QVERIFY(tips.value(101) > 0 && tips.value(104) == 0);
    const QString command = QStringLiteral("ActivityCmd.getActivityBannerTip");
    KxServerResponse reply = request(command);
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    // Collected in a map, so the order of the entries does not matter for the comparison.
    QMap<int, int> answered;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list")))
        answered.insert(int(entry->intValue(QStringLiteral("id"))), int(entry->intValue(QStringLiteral("tipNum"))));
    QCOMPARE(answered, tips);
    // Switched on the running server; the same session asks again and gets the refusal.
    VDevBannerCommands::setTipsRefused(*server, true);
    reply = request(command);
    QCOMPARE(reply.code, VDevBannerCommands::kTipsRefused);
    stopCommandServer(server);
}

CV_TEST_MAIN(TstDevBannerPages)
#include "tst_devbannerpages.moc"
