// The contact cache against the local server: records of both users, the
// cache choice, refusals, shared requests; the sender record and the
// intimacy relay.
#include "../fans/BroGroupFixture.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "vContactManager.h"
#include "VDevFriendChatCommands.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each test drives the contact manager singleton through its promises, against a server that
// init() starts and logs in to as 10001. trackVoid() turns a promise into an outcome object, which
// the tests poll with a timeout until it has settled. What happened is then read from the cached
// records, the server's request count and the captured log. The expected counts are absolute, so
// they hold only because init() builds a new fixture for every test.
class TstContactCache : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void replyFillsBothUsers();
    void cacheChoice();
    void refusalRejects();
    void everyUncachedCallAsks();
    void senderRecord();
    void intimacyOnlyForMe_data();
    void intimacyOnlyForMe();

private:
    std::unique_ptr<BroGroupFixture> m_fixture;
};

namespace {
// An upper bound, not a delay: the QTRY macros go on as soon as their condition holds.
constexpr int kWaitMs = BroGroupFixture::kWaitMs;
const QString kMe = QStringLiteral("10001");
const QString kPartner = QStringLiteral("10002");
const QString kCommand = QStringLiteral("UserDetailCmd.getUserChatInfo");

// Looked up on every call, so no test keeps a pointer across the resetAll() in cleanup().
vContactManager* contacts()
{
    return vContactManager::getInstance();
}
} // namespace

// QtTest runs this before every test function and every data row, so intimacyOnlyForMe() gets a
// new login for each of its two rows.
void TstContactCache::init()
{
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginAs(kMe));
}

void TstContactCache::cleanup()
{
    m_fixture->stop();
    m_fixture.reset();
    VInstanceOwner::resetAll();
}

void TstContactCache::replyFillsBothUsers()
{
    // A miss gives an empty record, not an error. Checked first, it shows that the values below
    // came with the reply.
    const ContactInfo none = contacts()->getContactInfo(kPartner);
    QVERIFY(none.userId.isEmpty() && none.useBubbleId.isEmpty() && none.headFrameId.isEmpty()
            && none.headUrl.isEmpty());
    auto outcome = trackVoid(contacts()->requestContactInfo(kPartner, false));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    // A request for one user carries two ids, the asked one first and the logged-in one second;
    // the list comparison depends on that order.
    QCOMPARE(m_fixture->server().requests(kCommand).last().message->getRepeatedString(QStringLiteral("userIds")),
             (QStringList { kPartner, kMe }));
    const ContactInfo partner = contacts()->getContactInfo(kPartner);
    QCOMPARE(partner.userId, kPartner);
    QCOMPARE(partner.headUrl, QStringLiteral("/app/logo/user/randomFemale/F021"));
    // An empty frame in a filled record: the userId compared above tells it from a miss.
    QCOMPARE(partner.headFrameId, QString());
    const ContactInfo me = contacts()->getContactInfo(kMe);
    QCOMPARE(me.headUrl, QStringLiteral("/app/logo/user/randomMale/M188"));
    QCOMPARE(me.headFrameId, QStringLiteral("1"));
    QCOMPARE(me.useBubbleId, QStringLiteral("2"));
    contacts()->clearCache();
    QCOMPARE(contacts()->getContactInfo(kMe).userId, QString());
}

void TstContactCache::cacheChoice()
{
    // An empty id settles without reaching the server: two calls end here, yet the count is 1.
    auto empty = trackVoid(contacts()->requestContactInfo(QString(), false));
    auto first = trackVoid(contacts()->requestContactInfo(kPartner, true));
    QTRY_VERIFY_WITH_TIMEOUT(first->settled && empty->settled, kWaitMs);
    QCOMPARE(m_fixture->requestCount(kCommand), 1);
    auto cached = trackVoid(contacts()->requestContactInfo(kPartner, true));
    QTRY_VERIFY_WITH_TIMEOUT(cached->settled, kWaitMs);
    QCOMPARE(m_fixture->requestCount(kCommand), 1);
    // With false the cached record is passed over and the count goes from 1 to 2; the same call
    // with true left it at 1.
    auto fresh = trackVoid(contacts()->requestContactInfo(kPartner, false));
    QTRY_VERIFY_WITH_TIMEOUT(fresh->settled, kWaitMs);
    QVERIFY(!fresh->rejected);
    QCOMPARE(m_fixture->requestCount(kCommand), 2);
}

void TstContactCache::refusalRejects()
{
    // Fills the cache first, so that the last record check can show a refusal leaves the earlier
    // record in place.
    auto filled = trackVoid(contacts()->requestContactInfo(kPartner, false));
    QTRY_VERIFY_WITH_TIMEOUT(filled->settled, kWaitMs);
    VDevFriendChatCommands::setChatInfoCode(m_fixture->server(), VDevFriendChatCommands::kChatInfoUnavailable);
    // Starts after the successful request. The loop below cuts the full command name out of each
    // line, so only another mention of getUserChatInfo fails.
    CvLogCapture log;
    auto refused = trackVoid(contacts()->requestContactInfo(kPartner, false));
    QTRY_VERIFY_WITH_TIMEOUT(refused->settled, kWaitMs);
    // The cache writes no line of its own for a refusal.
    for (const QString& line : log.takeLines())
        QVERIFY2(!QString(line).remove(kCommand).contains(QStringLiteral("getUserChatInfo")), qPrintable(line));
    QVERIFY(refused->kxError);
    QCOMPARE(refused->code, VDevFriendChatCommands::kChatInfoUnavailable);
    QVERIFY(!refused->text.isEmpty());
    QCOMPARE(contacts()->getContactInfo(kPartner).headUrl, QStringLiteral("/app/logo/user/randomFemale/F021"));
    // The refusal did not stay behind as a shared request.
    VDevFriendChatCommands::setChatInfoCode(m_fixture->server(), 1);
    // Asks with false, since the record still cached could answer a call with true without a
    // request.
    auto again = trackVoid(contacts()->requestContactInfo(kPartner, false));
    QTRY_VERIFY_WITH_TIMEOUT(again->settled, kWaitMs);
    QVERIFY(!again->rejected);
}

// Calls that find no cached record each ask the server, also while an
// earlier call for the same user is still out, and each is answered.
void TstContactCache::everyUncachedCallAsks()
{
    // The five calls start without a wait between them, so none is held back for an earlier reply.
    QList<std::shared_ptr<VoidOutcome>> outcomes;
    for (int bubble = 0; bubble < 5; ++bubble)
        outcomes << trackVoid(contacts()->requestContactInfo(kPartner, true));
    // A rejected outcome never meets this condition, so a rejection shows up as a timeout.
    const auto allSettled = [&outcomes] {
        return std::all_of(outcomes.cbegin(), outcomes.cend(),
                           [](const auto& o) { return o->settled && !o->rejected; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(allSettled(), kWaitMs);
    QCOMPARE(m_fixture->requestCount(kCommand), 5);
    auto cached = trackVoid(contacts()->requestContactInfo(kPartner, true));
    QTRY_VERIFY_WITH_TIMEOUT(cached->settled, kWaitMs);
    QCOMPARE(m_fixture->requestCount(kCommand), 5);
}

void TstContactCache::senderRecord()
{
    // Without the user's own info loaded the result is an empty string, not a partial record.
    QCOMPARE(contacts()->buildSenderJson(false), QString());
    vUserInfoManager* users = vUserInfoManager::getInstance();
    users->requestUserInfo(kMe);
    QTRY_VERIFY_WITH_TIMEOUT(users->hasUserInfo(kMe), kWaitMs);
    const QSharedPointer<vUserInfo> me = users->getUserInfo(kMe);
    QVERIFY(me);
    QCOMPARE(me->getNickName(), QStringLiteral("演示观众"));
    me->setHeadFrameId(QStringLiteral("12"));
    me->setVipLevel(3);
    users->setUseBubble(QStringLiteral("2"));
    // The bubble change is polled for, as it need not be visible when setUseBubble() returns.
    QTRY_COMPARE_WITH_TIMEOUT(users->getBubbleId().bubbleId, QStringLiteral("2"), kWaitMs);
    // viplv joins two values: level 3 times 1000 plus frame 12 gives 3012. The whole text is
    // compared, so key order counts too.
    QCOMPARE(
        contacts()->buildSenderJson(true),
        QStringLiteral("{\"_id\":\"10001\",\"headFrameId\":\"12\",\"isAnimtedFace\":true,\"name\":\"演示观众\","
                       "\"thirdIconurl\":\"/app/logo/user/randomMale/M188\",\"useBubbleId\":\"2\",\"viplv\":3012}"));
    // A frame id that is not a number adds 0, which leaves 3 * 1000 = 3000.
    me->setHeadFrameId(QStringLiteral("x"));
    QVERIFY(contacts()->buildSenderJson(false).contains(QStringLiteral("\"viplv\":3000")));
}

void TstContactCache::intimacyOnlyForMe_data()
{
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<int>("emitted");
    QTest::newRow("to me") << kMe << 1;
    QTest::newRow("to another") << QStringLiteral("10003") << 0;
}

void TstContactCache::intimacyOnlyForMe()
{
    QFETCH(QString, receiver);
    QFETCH(int, emitted);
    // The spy has to exist before the handler is called, as it records only later emissions.
    QSignalSpy spy(contacts(), &vContactManager::sigIntimateBroadcast);
    const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(QStringLiteral("InteractiveResult.IntimateBroadcast"));
    push->setString(QStringLiteral("userId"), kPartner);
    push->setString(QStringLiteral("receiveId"), receiver);
    push->setInt32(QStringLiteral("intimateNum"), 7);
    CvLogCapture log;
    contacts()->onIntimateBroadcast(push);
    // A null push must be ignored: the count stays at 1 in the first row and 0 in the second.
    contacts()->onIntimateBroadcast(VProtoMsgPtr());
    // The push is relayed without a line of its own.
    QCOMPARE(log.takeLines(), QStringList());
    QCOMPARE(spy.count(), emitted);
    // The signal carries the sending user and the number, not the receiver. The guard keeps
    // first() off an empty spy.
    if (emitted)
        QCOMPARE(spy.first(), (QVariantList { kPartner, 7 }));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
CV_TEST_MAIN(TstContactCache)
#include "tst_contactcache.moc"
