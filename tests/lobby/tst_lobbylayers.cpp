// What the lobby and the room-side lists rely on of the configuration tables
// and the server channel, after a login to the in-process local server.
#include "CvFieldCheck.h"
#include "CvTestMain.h"
#include "KxServerComm.h"
#include "LoginChainFixture.h"
#include "PromiseOutcome.h"
#include "VDataTableMgr.h"
#include "VDevServer.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VImageFrameInfoListMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VMedalMgr.h"
#include "VPCSkinMgr.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "VWsComm.h"

#include <QTest>

#include <memory>

// All tests share the one login made in initTestCase(), with no reset between them, so a change to
// a shared instance is seen by the tests after it.
class TestLobbyLayers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tables();
    void globalConfiguration();
    void commandsAndReplies();
    void httpGet();

private:
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TestLobbyLayers::initTestCase()
{
    VLiveMgr::install();
    // Created before the first check, so cleanupTestCase() can use the fixture without a null
    // test.
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
}

void TestLobbyLayers::cleanupTestCase()
{
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TestLobbyLayers::tables()
{
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const QHash<QString, VGiftInfo> all = gifts->getGiftMap();
    QVERIFY(!all.isEmpty());
    // The key comes from the table itself, so the test does not depend on a particular gift. The
    // check above must come first, since an empty hash has no first key to read.
    const QString giftId = all.constBegin().key();
    QCOMPARE(gifts->getGiftInfoById(giftId).giftId, giftId);
    // An unknown id gives a default entry with an empty giftId, which is how a caller can tell
    // that nothing was found.
    QVERIFY(gifts->getGiftInfoById(QStringLiteral("no-such-gift")).giftId.isEmpty());
    QVERIFY(!gifts->getGiftImageUrlById(giftId).isEmpty());
    QVERIFY(!gifts->getGiftImagePathById(giftId).isEmpty());
    // The tab icon calls only have to return; their results are not judged and may be empty.
    Q_UNUSED(gifts->getGiftShowTabIconUrlById(giftId));
    Q_UNUSED(gifts->getGiftShowTabIconPathById(giftId));

    // Skin off (535), grey mode (514) and the page view's gate (533) are defined.
    VPublicConfigMgr* config = VPublicConfigMgr::getInstance();
    for (int define : { 535, 514, 533 })
        QVERIFY2(!config->getInfoByDefine(define).value.isEmpty(), qPrintable(QString::number(define)));
    // The loop above has shown that 535 has a value, so the 0 here is a configured one and not the
    // result of a missing entry.
    QCOMPARE(config->getInfoByDefine(535).intValue(), 0);
    QVERIFY(!VPCSkinMgr::getInstance()->getSkinPath(0).isEmpty());
    QVERIFY(!VPCSkinMgr::getInstance()->getSkinPath(1).isEmpty());

    VDataTableMgr* tables = VDataTableMgr::getInstance();
    QVERIFY(tables->getTableVersion(1) > 0);
    QVERIFY(tables->getTableVersion(33) > 0);

    VImageFrameInfoListMgr* frames = VImageFrameInfoListMgr::getInstance();
    const VImageFrameInfo frame = frames->getInfoById(1001);
    QCOMPARE(frame.id, 1001);
    QCOMPARE(frame.kind, 1);
    // Only the start of the path is fixed. For the unknown id -1 the path must be empty and not
    // one built around the number.
    QVERIFY(frames->getFramePathById(1001).startsWith(QStringLiteral("res/logo/frame/1001_")));
    QVERIFY(frames->getFramePathById(-1).isEmpty());
    Q_UNUSED(VMedalMgr::getInstance()->getMedalNameById(QStringLiteral("9")));
}

void TestLobbyLayers::globalConfiguration()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    QCOMPARE(config->getConfig(QStringLiteral("userId")), QStringLiteral("10001"));
    // The trailing slash lets a page's relative path be appended directly.
    QVERIFY(config->getConfig(QStringLiteral("H5WebServer")).endsWith(QLatin1Char('/')));
    QVERIFY(!config->getConfig(QStringLiteral("ImageResServer")).isEmpty());
    // The reference is what is tested: writing through it must change the stored record, which the
    // second call reads back. With a returned copy, 1288 would be lost.
    PCInfo& hall = config->getPCInfo_Hall();
    hall.width = 1288;
    QCOMPARE(config->getPCInfo_Hall().width, 1288);
}

// A reply read by field name with defaults; a command the server does not
// know settles with its code.
void TestLobbyLayers::commandsAndReplies()
{
    VProtoBufMessage heat;
    // Names the schema file and the message type first; the field set next is looked up by name in
    // that type.
    heat.make(QStringLiteral("LiveRoomCmd.proto"), QStringLiteral("LiveRoomCmd.getHeatCardValue"));
    heat.setString(QStringLiteral("roomId"), QStringLiteral("880001"));
    KxServerResponse response;
    bool done = false;
    KxServerComm::getInstance()
        ->requestKxServer(QStringLiteral("LiveRoomCmd.getHeatCardValue"), heat, false, false)
        .then([&](const KxServerResponse& reply) {
            // The reply is copied out of the callback so that the checks can run in the test
            // function itself, once the wait is over.
            response = reply;
            done = true;
        });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    QCOMPARE(response.code, 1);
    QVERIFY(response.pbMsg);
    // 35.5 has an exact binary form, so the value survives the transfer without rounding.
    QCOMPARE(response.pbMsg->doubleValue(QStringLiteral("data")), 35.5);
    QVERIFY(response.pbMsg->hasField(QStringLiteral("data")));
    {
        // Reading an absent field is done on purpose here. The braces keep the allowance to this
        // one read, so field problems elsewhere in the test still count.
        const CvFieldProblemsAllowed probe;
        QCOMPARE(response.pbMsg->stringValue(QStringLiteral("absent"), QStringLiteral("x")), QStringLiteral("x"));
    }
    QVERIFY(!response.pbMsg->ToJsonString().isEmpty());
    // Test functions run in the order they are declared, so httpGet() runs after this close. A
    // test that sends commands belongs before this one or has to connect again.
    VWsComm::getInstance()->closeConnection();
}

void TestLobbyLayers::httpGet()
{
    // Both requests are sent before either is waited for, so one wait covers the pair.
    const auto picture = trackPromise(VHttpComm::getInstance()->get(
        QUrl(m_fixture->server().httpBase() + QStringLiteral("/res/app/images/activity/tags/medal_9.png?1"))));
    const auto missing = trackPromise(
        VHttpComm::getInstance()->get(QUrl(m_fixture->server().httpBase() + QStringLiteral("/res/test/missing.png"))));
    QTRY_VERIFY_WITH_TIMEOUT(picture->settled && missing->settled, 10000);
    QVERIFY(!picture->rejected);
    QVERIFY(!picture->value.isEmpty());
    // A missing file must reject the promise; an empty body in a fulfilled one would look like a
    // successful download.
    QVERIFY(missing->rejected);
}

CV_TEST_MAIN(TestLobbyLayers)
#include "tst_lobbylayers.moc"
