// The headline race of the local server: the rooms' scores and rounds, and
// the session user's participations of a day.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevHeadlineCommands.h"
#include "VDevServer.h"
#include "VDevWallet.h"

#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kOther = QStringLiteral("10010");
const QString kAnchor = QStringLiteral("10002");
// The room has three names in the rows below: 880001, LP880001 and, through its anchor, LP10002.
// They lead to one race and one offer.
const QString kRoom = QStringLiteral("880001");
const QString kBuffer = QStringLiteral("HeadLineCmd.getBufferProcess");
const QString kData = QStringLiteral("HeadLineCmd.getUserParticipateData");
const QString kParticipate = QStringLiteral("HeadLineCmd.participate");
const QString kRocket = QStringLiteral("A184G001");
constexpr qint64 kDayMs = 24LL * 3600 * 1000;

// Gives -1 for a missing message as well as for a missing field. An expected 0, such as the score
// of a new round or an untouched count, can therefore not be met by an answer that carries
// nothing.
qint64 field(const KxServerResponse& reply, const char* name)
{
    return reply.pbMsg ? reply.pbMsg->intValue(QLatin1String(name), -1) : -1;
}
} // namespace

// init() and cleanup() surround each data row too, so scores, counts and clock offsets start
// afresh for every row. Tests that need another user log in again over the viewer's session.
class TstDevHeadline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initComlane(); }
    void init();
    void cleanup();

    void bufferAnswers_data();
    void bufferAnswers();
    void headlineSendsRaiseTheScore();
    void roundsRollOver();
    void participationsCounted();
    void participationRefusals_data();
    void participationRefusals();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevHeadline::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    // The login goes to the running server, so it has to follow the start. From here on
    // requestFields() acts as the viewer.
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
}

void TstDevHeadline::cleanup()
{
    stopCommandServer(m_server);
}

// The code and the message are separate expectations: 880002 is a known room without a race, which
// is a success (code 1) with no message, while an unknown gift or room is refused with a code of
// its own.
void TstDevHeadline::bufferAnswers_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("message");
    QTest::newRow("the room's race") << kRoom << kRocket << 1 << true;
    QTest::newRow("as the client names the room")
        << QStringLiteral("LP880001") << QStringLiteral("A184G026") << 1 << true;
    QTest::newRow("the anchor's live room") << QStringLiteral("LP10002") << kRocket << 1 << true;
    QTest::newRow("a room without a race") << QStringLiteral("880002") << kRocket << 1 << false;
    // The gift has to be known, but it does not choose the race: G01 gets the same score and goal
    // as the rocket.
    QTest::newRow("another gift of the table") << kRoom << QStringLiteral("G01") << 1 << true;
    QTest::newRow("unknown gift") << kRoom << QStringLiteral("X404") << int(VDevHeadlineCommands::kUnknownGift)
                                  << false;
    QTest::newRow("no gift") << kRoom << QString() << int(VDevHeadlineCommands::kUnknownGift) << false;
    QTest::newRow("unknown room") << QStringLiteral("999999") << kRocket << int(VDevServer::kUnknownRoom) << false;
}

void TstDevHeadline::bufferAnswers()
{
    QFETCH(QString, roomId);
    QFETCH(QString, giftId);
    QFETCH(int, code);
    QFETCH(bool, message);
    const KxServerResponse reply = requestFields(kBuffer, { { "roomId", roomId }, { "giftId", giftId } });
    QCOMPARE(reply.code, code);
    if (code != 1) {
        QVERIFY(!reply.text.isEmpty());
        return;
    }
    QCOMPARE(bool(reply.pbMsg), message);
    if (!message)
        return;
    QCOMPARE(field(reply, "currentScore"), 71910);
    QCOMPARE(field(reply, "completeScore"), 131400);
    // The round runs on while the test does, so the time left is held to a range: above 0 and at
    // most the 240000 ms it can have at the start.
    QVERIFY(field(reply, "leftTime") > 0);
    QVERIFY(field(reply, "leftTime") <= 240000);
}

// A headline gift sent in the room adds its worth; another gift adds nothing.
void TstDevHeadline::headlineSendsRaiseTheScore()
{
    // Prepares the sends: the viewer gets a balance, the anchor is put into the room, and the
    // viewer enters it. Both sends below have to answer 1, or the score would prove nothing.
    QVERIFY(VDevWallet::credit(*m_server, kViewer, 0, 20000));
    m_server->accounts().setUserRoom(kAnchor, kRoom);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    for (const QString& giftId : { kRocket, QStringLiteral("G05") }) {
        const KxServerResponse sent
            = requestFields(QStringLiteral("BagCmd.sendGiftNew"),
                            { { "userId", kAnchor }, { "giftId", giftId }, { "giftNum", 1 }, { "roomId", kRoom } });
        QVERIFY2(sent.code == 1, qPrintable(giftId + QLatin1Char(' ') + sent.text));
    }
    // Read once after both sends: 71910 + 10000 = 81910 is the rocket's worth alone, so anything
    // added by G05 would show here.
    const KxServerResponse reply = requestFields(kBuffer, { { "roomId", kRoom }, { "giftId", kRocket } });
    QCOMPARE(field(reply, "currentScore"), 71910 + 10000);
}

// A round over, the next starts from 0 with the whole phase ahead.
void TstDevHeadline::roundsRollOver()
{
    const QVariantMap ask { { "roomId", kRoom }, { "giftId", kRocket } };
    QVERIFY(field(requestFields(kBuffer, ask), "leftTime") <= 240000);
    // At most 240000 ms are left, so 241000 ms pass the end of the round by a second or more. With
    // 239900 left, the next round is already 1100 ms old and has 298900 of its 300000 ms to go,
    // inside the range checked below.
    m_server->setServerTimeOffsetMs(240000 + 1000);
    const KxServerResponse next = requestFields(kBuffer, ask);
    QCOMPARE(field(next, "currentScore"), 0);
    QVERIFY(field(next, "leftTime") > 240000);
    QVERIFY(field(next, "leftTime") <= 300000);
    // A test's fixed numbers stay as they were set.
    VDevHeadlineCommands::setBuffer(*m_server, QStringLiteral("LP880001"), 5, 10, -5000);
    // Even a whole day on, the set numbers come back, the negative time included: they neither run
    // with the clock nor roll over. They were set under LP880001 and are read under 880001.
    m_server->setServerTimeOffsetMs(kDayMs);
    const KxServerResponse fixed = requestFields(kBuffer, ask);
    QCOMPARE(field(fixed, "currentScore"), 5);
    QCOMPARE(field(fixed, "leftTime"), -5000);
}

// Counted for the session user and the day, up to the offer's limit; taking
// part follows the anchor.
void TstDevHeadline::participationsCounted()
{
    const QVariantMap room { { "roomId", kRoom } };
    // Cleared first, so that the followed flag seen later can only come from taking part.
    m_server->accounts().setFollowing(kViewer, kAnchor, false);
    KxServerResponse data = requestFields(kData, room);
    QCOMPARE(field(data, "participateTime"), 0);
    QCOMPARE(field(data, "totalTime"), 3);
    // The default passed is the opposite of what is expected, here and in the later check, so an
    // answer without the field fails.
    QCOMPARE(data.pbMsg->boolValue(QStringLiteral("followed"), true), false);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(requestFields(kParticipate, room).code, 1);
    // The offer allows 3 a day: the loop uses them up, and the fourth try is refused with a text
    // for the user.
    const KxServerResponse fourth = requestFields(kParticipate, room);
    QCOMPARE(fourth.code, int(VDevHeadlineCommands::kParticipateLimit));
    QVERIFY(!fourth.text.isEmpty());
    // Asked through the anchor's live room although the viewer took part through 880001; the count
    // is the same 3.
    data = requestFields(kData, QVariantMap { { "roomId", "LP10002" } });
    QCOMPARE(field(data, "participateTime"), 3);
    QCOMPARE(data.pbMsg->boolValue(QStringLiteral("followed"), false), true);
    QCOMPARE(VDevHeadlineCommands::participationsToday(*m_server, kViewer), 3);
    // Another user has his own count.
    QVERIFY(loginSession(kOther, QStringLiteral("demo5678")));
    // Requests now run in the other user's session, while participationsToday() takes the user as
    // an argument and can still read the viewer's 3.
    QCOMPARE(field(requestFields(kData, room), "participateTime"), 0);
    QCOMPARE(requestFields(kParticipate, room).code, 1);
    QCOMPARE(VDevHeadlineCommands::participationsToday(*m_server, kViewer), 3);
    QCOMPARE(VDevHeadlineCommands::participationsToday(*m_server, kOther), 1);
    // The next day counts from 0.
    m_server->setServerTimeOffsetMs(kDayMs);
    // The day is taken from the server's shifted clock. The viewer's 3 are gone, and so is the 1
    // of the user now logged in, whom the next line asks about.
    QCOMPARE(VDevHeadlineCommands::participationsToday(*m_server, kViewer), 0);
    QCOMPARE(field(requestFields(kData, room), "participateTime"), 0);
}

void TstDevHeadline::participationRefusals_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("code");
    // 999999 does not exist at all, while 880002 exists and merely has no offer; the two are told
    // apart by their codes.
    QTest::newRow("unknown room") << QStringLiteral("999999") << int(VDevServer::kUnknownRoom);
    QTest::newRow("room without an offer") << QStringLiteral("880002") << int(VDevHeadlineCommands::kNoOffer);
}

void TstDevHeadline::participationRefusals()
{
    QFETCH(QString, roomId);
    QFETCH(int, code);
    QCOMPARE(requestFields(kParticipate, { { "roomId", roomId } }).code, code);
    // A refused try uses up none of the day's participations.
    QCOMPARE(VDevHeadlineCommands::participationsToday(*m_server, kViewer), 0);
}

CV_TEST_MAIN(TstDevHeadline)
#include "tst_devheadline.moc"
