// What the user card reads of the local server: the caller's relation to the
// user, the user's room and the guard days of each anchor and user; the
// levels the nobility answer carries agree with the user's detail.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevServer.h"
#include "VProtoBufMessage.h"

#include <QTest>

#include <memory>

using namespace CvDevTest;

// Each data row gets a new server and a new login as 10001, so "the caller" is that user
// throughout and no row sees what another one changed.
class TstDevUserCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initComlane(); }
    // Qt Test runs init and cleanup around each data row, not once per function, and cleanup also
    // follows a failed check.
    void init();
    void cleanup() { stopCommandServer(m_server); }

    void detailOfTheCaller_data();
    void detailOfTheCaller();
    void guardDaysPerPair_data();
    void guardDaysPerPair();
    void nobleBaseAgreesWithTheDetail_data();
    void nobleBaseAgreesWithTheDetail();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevUserCard::init()
{
    m_server = startCommandServer();
    // A failed check in init keeps the test function from running, so the tests can take the
    // server and the session for granted.
    QVERIFY(m_server);
    QVERIFY(loginSession(QStringLiteral("10001"), QStringLiteral("demo1234")));
}

void TstDevUserCard::detailOfTheCaller_data()
{
    // The expected values are text, because the test reads the fields through stringValue.
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("liveFocus");
    QTest::addColumn<QString>("friendStatus");
    QTest::addColumn<QString>("roomId");
    // In these rows friendStatus is "1" for a friend, "-1" for a stranger and "0" for the caller
    // itself.
    QTest::newRow("followed friend, anchor of a live room") << "10002"
                                                            << "true"
                                                            << "1"
                                                            << "LP10002";
    // The same room as in the row above, though 10010 is not its anchor: roomId tells where a user
    // is, not only what an anchor owns.
    QTest::newRow("stranger with a room in the profile") << "10010"
                                                         << "false"
                                                         << "-1"
                                                         << "LP10002";
    QTest::newRow("anchor without a live room") << "10009"
                                                << "false"
                                                << "-1"
                                                << "";
    QTest::newRow("not an anchor, in no room") << "10008"
                                               << "false"
                                               << "-1"
                                               << "";
    // Oneself is offered neither friendship nor a greeting.
    QTest::newRow("the caller itself, in no room") << "10001"
                                                   << "false"
                                                   << "0"
                                                   << "";
}

void TstDevUserCard::detailOfTheCaller()
{
    QFETCH(QString, userId);
    QFETCH(QString, liveFocus);
    QFETCH(QString, friendStatus);
    QFETCH(QString, roomId);
    const KxServerResponse reply = requestFields(QStringLiteral("MyCmd.getUserDetail"), { { "userId", userId } });
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("liveFocus")), liveFocus);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("friendStatus")), friendStatus);
    // The room lies in the nested "details", which is read only if the answer has it. A missing
    // "details" and an empty roomId both give an empty string, and that is what the rows without a
    // room expect.
    const QString room = reply.pbMsg->hasField(QStringLiteral("details"))
        ? reply.pbMsg->getMutableMessage(QStringLiteral("details"))->stringValue(QStringLiteral("roomId"))
        : QString();
    QCOMPARE(room, roomId);
}

void TstDevUserCard::guardDaysPerPair_data()
{
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("days");
    QTest::newRow("30") << "10002"
                        << "10001"
                        << "30";
    // The server holds two entries for this pair, and the expected 90 is that of the last. A
    // lookup that stopped at the first would fail here.
    QTest::newRow("90: the last of two entries") << "10002"
                                                 << "10010"
                                                 << "90";
    // "<absent>" is no value the server sends but the test's own mark for a missing field. An
    // answer with "0" or an empty text would not match it.
    QTest::newRow("not a guard: no field") << "10006"
                                           << "10001"
                                           << "<absent>";
}

void TstDevUserCard::guardDaysPerPair()
{
    QFETCH(QString, anchorId);
    QFETCH(QString, userId);
    QFETCH(QString, days);
    // The pair has a direction: liveUserId is the anchor and targetId the possible guard. Swapping
    // them would ask about another pair.
    const KxServerResponse reply = requestFields(QStringLiteral("LiveRoomCmd.isInFansGroup"),
                                                 { { "liveUserId", anchorId }, { "targetId", userId } });
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    const QString field = QStringLiteral("buyFansMaxDay");
    QCOMPARE(reply.pbMsg->hasField(field) ? reply.pbMsg->stringValue(field) : QStringLiteral("<absent>"), days);
}

void TstDevUserCard::nobleBaseAgreesWithTheDetail_data()
{
    // No levels are listed: the test compares two answers of the same server with each other, so a
    // change of the accounts' levels needs no change here.
    QTest::addColumn<QString>("userId");
    QTest::newRow("a noble with levels of her own") << "10010";
    QTest::newRow("a noble anchor") << "10006";
    // Someone without nobility must get a "userBase" as well, since the test requires the field in
    // every row.
    QTest::newRow("no noble") << "10001";
}

// The client takes "funLevel" and "level" of the nobility's "userBase" into
// the user's record: they are the user's own.
void TstDevUserCard::nobleBaseAgreesWithTheDetail()
{
    QFETCH(QString, userId);
    const KxServerResponse detail = requestFields(QStringLiteral("MyCmd.getUserDetail"), { { "userId", userId } });
    const KxServerResponse noble = requestFields(QStringLiteral("NobleCmd.getNobleInfo"), { { "userId", userId } });
    QCOMPARE(detail.code, 1);
    QCOMPARE(noble.code, 1);
    // Checked in this order so that no message is used before it is known to exist; "userBase" is
    // taken out only after hasField has confirmed it.
    QVERIFY(detail.pbMsg && noble.pbMsg && noble.pbMsg->hasField(QStringLiteral("userBase")));
    const VProtoMsgPtr base = noble.pbMsg->getMutableMessage(QStringLiteral("userBase"));
    // The names are the same in both messages, so one loop reads each field from the nobility's
    // base and from the detail.
    for (const QString& field : { QStringLiteral("level"), QStringLiteral("funLevel") })
        QCOMPARE(base->stringValue(field), detail.pbMsg->stringValue(field));
}

CV_TEST_MAIN(TstDevUserCard)
#include "tst_devusercard.moc"
