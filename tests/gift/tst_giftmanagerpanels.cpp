// The gift manager's panels and its anonymous-send flag: one room panel made
// on first use and reused, the receiver chosen without a second show, and the
// anonymous request only for a cloaked noble 4-6 whose flag is off.
#include "BagCmd.h"
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "vChatGiftPanel.h"
#include "VDevServer.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "vRoomInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Runs the gift manager singleton against a scripted server that is made anew for each test. Setup
// points the client at that server and fills a room with two possible receivers, and cleanup drops
// the server and resets the singletons, so each test starts without a panel. The panel tests show
// and hide panels, then compare what the manager hands back. The anonymous test first registers
// the own user and scripts the reply, then counts the requests that reached the server and the
// signals the manager sent.
const QString kOwn = QStringLiteral("10005");
// Setup uses it both as the configured room and as the room the online users are added to; the two
// must match for the panel to find its receivers.
const QString kRoom = QStringLiteral("880001");
const QString kAnonymousCommand = QStringLiteral("UserCmd.updateAnonymous");
} // namespace

// Qt Test runs init() and cleanup() around each data row as well, so request counts start at zero
// for every row of updateAnonymous().
class TstGiftManagerPanels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void modeZeroMakesNothing();
    void onePanelReused();
    void showForSelectsReceiver();
    void hideBeforePanel();
    void chatPanelMadeOnce();
    void setAnonymousAlwaysEmits();
    void updateAnonymous_data();
    void updateAnonymous();

private:
    // Its checks return only from this function, so a caller has to look at currentTestFailed()
    // before going on.
    void setMe(int nobleId, bool cloaked);

    std::unique_ptr<VDevServer> m_server;
    // The live manager's requests, answered empty.
    CvLiveDouble m_live;
};

void TstGiftManagerPanels::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    // The panel picks receivers among the room's online users.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveSession::getInstance()->roomType = 1;
    // These are the ids the panel tests choose as receivers; a test with another receiver has to
    // add it here.
    for (const QString& id : { QStringLiteral("10002"), QStringLiteral("10006") })
        vRoomInfoManager::getInstance()->addOnlineUser(kRoom, id);
}

void TstGiftManagerPanels::cleanup()
{
    VLiveSession::getInstance()->roomType = 0;
    m_server.reset();
    // Drops the manager with its panels. modeZeroMakesNothing(), hideBeforePanel() and
    // chatPanelMadeOnce() count on finding none at their start.
    VInstanceOwner::resetAll();
}

// The own record as the login's lookup registers it, then changed.
void TstGiftManagerPanels::setMe(int nobleId, bool cloaked)
{
    m_server->setSessionRequired(QStringLiteral("MyCmd.getUserOptList"), false);
    const auto lookup = trackVoid(vUserInfoManager::getInstance()->requestUserInfo(kOwn));
    // The lookup is asynchronous, and the record is there to change only once it has answered.
    // Settling alone doesn't prove success, so the record is checked for null below.
    QTRY_VERIFY_WITH_TIMEOUT(lookup->settled, 30000);
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    QVERIFY(me);
    // Set after the lookup, so that its reply can't overwrite the values the row asks for.
    me->setNobleId(nobleId);
    me->setWarriorCloak(cloaked);
}

void TstGiftManagerPanels::modeZeroMakesNothing()
{
    // The receiver is online and a gift is named, which leaves mode 0 as the reason no panel
    // appears.
    vGiftManager::getInstance()->showGiftPanel(0, QStringLiteral("10002"), QStringLiteral("G01"));
    QVERIFY(vGiftManager::getInstance()->getGiftPanel().isNull());
}

void TstGiftManagerPanels::onePanelReused()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    gifts->showGiftPanel(2, QString(), QStringLiteral("G01"));
    const QSharedPointer<vGiftPanel> first = gifts->getGiftPanel();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->openMode(), 2);
    gifts->hideGiftPanel();
    QVERIFY(!first->isVisible());
    gifts->showGiftPanel(1, QStringLiteral("10002"), QString());
    // The first pointer still holds its panel, so an equal address means the same object and not a
    // new one in freed memory.
    QCOMPARE(gifts->getGiftPanel().data(), first.data());
    // A reused panel takes over the mode and the receiver of the latest call: 2 becomes 1 here.
    QCOMPARE(first->openMode(), 1);
    QCOMPARE(first->getSelectedUserId(), QStringLiteral("10002"));
}

void TstGiftManagerPanels::showForSelectsReceiver()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    gifts->showGiftPanelFor(QStringLiteral("10002"));
    const QSharedPointer<vGiftPanel> panel = gifts->getGiftPanel();
    QVERIFY(panel);
    // The mode showGiftPanelFor() uses when it has to make the panel itself.
    QCOMPARE(panel->openMode(), 1001);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->getSelectedUserId(), QStringLiteral("10002"));
    // An existing panel, even hidden, only gets its receiver.
    gifts->hideGiftPanel();
    gifts->showGiftPanelFor(QStringLiteral("10006"));
    QCOMPARE(gifts->getGiftPanel().data(), panel.data());
    QVERIFY(!panel->isVisible());
    QCOMPARE(panel->getSelectedUserId(), QStringLiteral("10006"));
}

void TstGiftManagerPanels::hideBeforePanel()
{
    // Hiding with no panel must neither fail nor make one.
    vGiftManager::getInstance()->hideGiftPanel();
    QVERIFY(vGiftManager::getInstance()->getGiftPanel().isNull());
}

void TstGiftManagerPanels::chatPanelMadeOnce()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    // Asking for the panel doesn't make it; only showing does.
    QVERIFY(gifts->getChatGiftPanel().isNull());
    gifts->showChatGiftPanel(QStringLiteral("10002"), 1);
    const QSharedPointer<vChatGiftPanel> first = gifts->getChatGiftPanel();
    QVERIFY(first);
    gifts->showChatGiftPanel(QStringLiteral("10006"), 1);
    QCOMPARE(gifts->getChatGiftPanel().data(), first.data());
}

void TstGiftManagerPanels::setAnonymousAlwaysEmits()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    QSignalSpy spy(gifts, &vGiftManager::sigAnonymousSend);
    gifts->setAnonymousSend(true);
    gifts->setAnonymousSend(true);
    // The second call changes nothing, yet it is signalled too, hence two.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
    QVERIFY(gifts->isAnonymousSend());
}

void TstGiftManagerPanels::updateAnonymous_data()
{
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<bool>("cloaked");
    QTest::addColumn<bool>("flagBefore");
    QTest::addColumn<int>("replyCode");
    // Whether the server must see a request. The row's reply code matters only then, and 1 is the
    // code for success.
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("flagAfter");
    QTest::newRow("cloaked noble 5, accepted") << 5 << true << false << 1 << true << true;
    QTest::newRow("cloaked noble 4, refused") << 4 << true << false << 2001 << true << false;
    QTest::newRow("cloaked noble 6, accepted") << 6 << true << false << 1 << true << true;
    // Nobles 3 and 7 sit just outside the range on either side, so both of its bounds are tested.
    QTest::newRow("cloaked noble 3") << 3 << true << false << 1 << false << false;
    QTest::newRow("cloaked noble 7") << 7 << true << false << 1 << false << false;
    QTest::newRow("noble 5 without the cloak") << 5 << false << false << 1 << false << false;
    // With the flag already on there is nothing to ask for, and it has to stay on.
    QTest::newRow("noble 5, flag already on") << 5 << true << true << 1 << false << true;
}

void TstGiftManagerPanels::updateAnonymous()
{
    QFETCH(int, nobleId);
    QFETCH(bool, cloaked);
    QFETCH(bool, flagBefore);
    QFETCH(int, replyCode);
    QFETCH(bool, asked);
    QFETCH(bool, flagAfter);
    m_server->setSessionRequired(kAnonymousCommand, false);
    // The handler runs later, when the request arrives, so it keeps its own copy of the code.
    m_server->setHandler(kAnonymousCommand, [replyCode](const VDevRequest&) {
        VDevReply reply;
        reply.code = replyCode;
        reply.text = replyCode == 1 ? QString() : QStringLiteral("当前不可匿名");
        return reply;
    });
    setMe(nobleId, cloaked);
    // A failed check inside setMe() doesn't end this function; without this test the row would go
    // on with no usable own record.
    if (QTest::currentTestFailed())
        return;
    vGiftManager* gifts = vGiftManager::getInstance();
    // Done before the spy exists, because this call emits the signal itself and would spoil the
    // count.
    gifts->setAnonymousSend(flagBefore);
    QSignalSpy spy(gifts, &vGiftManager::sigAnonymousSend);
    // True is expected in every row, also where no request goes out, so the result doesn't tell
    // whether the server was asked.
    QVERIFY(gifts->updateAnonymous(0));
    if (asked) {
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kAnonymousCommand).size(), 1, 30000);
        const VDevRequest request = m_server->requests(kAnonymousCommand).first();
        QVERIFY(request.message && request.message->boolValue(QStringLiteral("anonymous")));
        // A refusal sends no signal, so there is nothing to wait for; the later wallet request
        // covers that row.
        if (flagAfter)
            QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 30000);
    }
    // Replies come in order: once a later request answered, the anonymous reply was handled.
    answerCommand(*m_server, QStringLiteral("BagCmd.getWallet"));
    const auto sentinel = trackPromise(BagCmd_getWallet());
    QTRY_VERIFY_WITH_TIMEOUT(sentinel->settled, 30000);
    QCOMPARE(m_server->requests(kAnonymousCommand).size(), asked ? 1 : 0);
    QCOMPARE(gifts->isAnonymousSend(), flagAfter);
    // One signal needs both a request and a flag that ends up on. The refused noble 4 has 1
    // request and 0 signals; the row whose flag was already on has 0 and 0.
    QCOMPARE(spy.count(), asked && flagAfter ? 1 : 0);
}

CV_TEST_MAIN(TstGiftManagerPanels)
#include "tst_giftmanagerpanels.moc"
