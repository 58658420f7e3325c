// The snow task of the local server: the receivers' scores and limits, grown
// by snow gifts, and the answer modes.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VDevSnowTaskCommands.h"
#include "VDevWallet.h"

#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
const QString kDetail = QStringLiteral("HongBaoRainCmd.getUserHongbaoTaskDetail");

// Reads one number from the reply's message. A reply without a message gives -1, and -1 is also
// the fallback handed to intValue, so a real score of 0 stays distinct from no answer.
qint64 snowField(const KxServerResponse& reply, const char* name)
{
    return reply.pbMsg ? reply.pbMsg->intValue(QLatin1String(name), -1) : -1;
}
} // namespace

// Q_OBJECT in a .cpp file needs the generated .moc included at the end, or the private slots are
// not found as tests.
class TstDevSnowTask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initComlane(); }
    void init();
    void cleanup();

    void detailAnswers_data();
    void detailAnswers();
    void limitSteps_data();
    void limitSteps();
    void snowSendsRaiseTheReceiversScore();
    void answerModes();

private:
    std::unique_ptr<VDevServer> m_server;
};

// Qt Test runs this before each test function and again for each data row, so every row gets its
// own server and login. The expected starting score of 120 relies on this, as limitSteps
// overwrites the anchor's score.
void TstDevSnowTask::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
}

void TstDevSnowTask::cleanup()
{
    stopCommandServer(m_server);
}

void TstDevSnowTask::detailAnswers_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("code");
    QTest::addColumn<qint64>("score");
    QTest::addColumn<qint64>("nextLimit");
    QTest::newRow("the demo anchor") << kAnchor << 1 << qint64(120) << qint64(300);
    QTest::newRow("a viewer") << kViewer << 1 << qint64(0) << qint64(300);
    // A score of -1 marks a row that expects no message. Here the code is still 1, so an empty
    // user id counts as answered rather than refused.
    QTest::newRow("no user: no message") << QString() << 1 << qint64(-1) << qint64(-1);
    QTest::newRow("unknown user") << QStringLiteral("99999999") << int(VDevSnowTaskCommands::kUnknownUser) << qint64(-1)
                                  << qint64(-1);
}

void TstDevSnowTask::detailAnswers()
{
    QFETCH(QString, userId);
    QFETCH(int, code);
    QFETCH(qint64, score);
    QFETCH(qint64, nextLimit);
    const KxServerResponse reply = requestFields(kDetail, { { "userId", userId } });
    QCOMPARE(reply.code, code);
    // A refused request must carry a text; the score columns of such a row are not compared.
    if (code != 1) {
        QVERIFY(!reply.text.isEmpty());
        return;
    }
    QCOMPARE(bool(reply.pbMsg), score >= 0);
    QCOMPARE(snowField(reply, "score"), score);
    QCOMPARE(snowField(reply, "nextLimit"), nextLimit);
}

void TstDevSnowTask::limitSteps_data()
{
    QTest::addColumn<qint64>("score");
    QTest::addColumn<qint64>("nextLimit");
    QTest::newRow("0") << qint64(0) << qint64(300);
    QTest::newRow("just below a step") << qint64(299) << qint64(300);
    // Reaching a limit already moves the task to the next one: 299 still shows 300, while 300
    // shows 1000.
    QTest::newRow("on a step") << qint64(300) << qint64(1000);
    QTest::newRow("on the last step") << qint64(80000) << qint64(80000);
    // This score does not fit in 32 bits, hence the qint64 columns and the LL suffix.
    QTest::newRow("past every step") << qint64(5000000000LL) << qint64(80000);
}

// A task past every step reads as complete: never more than its limit.
void TstDevSnowTask::limitSteps()
{
    QFETCH(qint64, score);
    QFETCH(qint64, nextLimit);
    VDevSnowTaskCommands::setScore(*m_server, kAnchor, score);
    const KxServerResponse reply = requestFields(kDetail, { { "userId", kAnchor } });
    QCOMPARE(reply.code, 1);
    // Below the last step the score comes back as set, such as 299 of 300; 5000000000 comes back
    // as 80000.
    QCOMPARE(snowField(reply, "score"), qMin(score, nextLimit));
    QCOMPARE(snowField(reply, "nextLimit"), nextLimit);
}

// A snow gift sent in the room adds its worth to the receiver; another gift
// adds nothing, and the sender's own task stays.
void TstDevSnowTask::snowSendsRaiseTheReceiversScore()
{
    // The viewer pays for the gifts, so the credit has to come before the sends.
    QVERIFY(VDevWallet::credit(*m_server, kViewer, 0, 20000));
    m_server->accounts().setUserRoom(kAnchor, kRoom);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    const QList<QVariantMap> sends { { { "giftId", "A172G02" }, { "giftNum", 2 } },
                                     { { "giftId", "G05" }, { "giftNum", 1 } } };
    // Each entry is copied because the list is const and the receiver and room are added to it.
    for (QVariantMap send : sends) {
        send.insert(QStringLiteral("userId"), kAnchor);
        send.insert(QStringLiteral("roomId"), kRoom);
        const KxServerResponse sent = requestFields(QStringLiteral("BagCmd.sendGiftNew"), send);
        QVERIFY2(sent.code == 1, qPrintable(send.value(QStringLiteral("giftId")).toString() + sent.text));
    }
    const KxServerResponse reply = requestFields(kDetail, { { "userId", kAnchor } });
    // Two A172G02 at 200 each lift the starting 120 to 520, and G05 adds 0. As 520 is past 300,
    // the next limit is 1000.
    QCOMPARE(snowField(reply, "score"), 120 + 2 * 200);
    QCOMPARE(snowField(reply, "nextLimit"), 1000);
    QCOMPARE(VDevSnowTaskCommands::score(*m_server, kViewer), 0);
}

void TstDevSnowTask::answerModes()
{
    // The same anchor gets a message in Normal mode, so its absence here comes from the mode
    // alone.
    VDevSnowTaskCommands::setMode(*m_server, VDevSnowTaskCommands::Mode::NoMessage);
    const KxServerResponse empty = requestFields(kDetail, { { "userId", kAnchor } });
    QCOMPARE(empty.code, 1);
    QVERIFY(!empty.pbMsg);
    VDevSnowTaskCommands::setMode(*m_server, VDevSnowTaskCommands::Mode::Refused);
    const KxServerResponse refused = requestFields(kDetail, { { "userId", kAnchor } });
    QCOMPARE(refused.code, int(VDevSnowTaskCommands::kRefused));
    QVERIFY(!refused.text.isEmpty());
    // Back in Normal mode the score is still 120, which shows that the other two modes change the
    // answer and not the stored score.
    VDevSnowTaskCommands::setMode(*m_server, VDevSnowTaskCommands::Mode::Normal);
    QCOMPARE(snowField(requestFields(kDetail, { { "userId", kAnchor } }), "score"), 120);
}

CV_TEST_MAIN(TstDevSnowTask)
#include "tst_devsnowtask.moc"
