// The room's red-envelope rains on the local server: the explanation list of
// 880001 (also as its anchor's live room) cut to "before", a room without
// rains, an unknown room, the test modes; the corner rains a push announced,
// answered by the clock in both rain-info commands, and a room left alone.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "DevZipFrames.h"
#include "VDevFlashRoutes.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevRainBoxCommands.h"
#include "VDevServer.h"
#include "VDevUserDataCommands.h"
#include "VProtoBufMessage.h"

#include <QImage>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kList = QStringLiteral("HongBaoRainCmd.getRoomHongBaoList");

// Sends one list request as whichever user logged in last. In the rows below a before of 3 gives
// the newest three rains and 0 gives the whole list.
KxServerResponse roomList(const QString& roomId, int before)
{
    return requestFields(kList, { { QStringLiteral("roomId"), roomId }, { QStringLiteral("before"), before } });
}
} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so a mode or
// push set on m_server in one row is followed by a server start before the next.
class TstDevRainBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listOfTheRoom_data();
    void listOfTheRoom();
    void senderAsTheAskerSeesHer_data();
    void senderAsTheAskerSeesHer();
    void modes();
    void announcedRains_data();
    void announcedRains();
    void animation();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevRainBox::initTestCase()
{
    initComlane();
}

void TstDevRainBox::init()
{
    // A failed check in init() makes Qt Test skip the test body, so the tests use m_server without
    // checking it again.
    m_server = startCommandServer();
    QVERIFY(m_server);
    // This user is the default asker. It matters for the lists, because the names in a reply
    // depend on who asks.
    QVERIFY(loginSession(QStringLiteral("10001"), QStringLiteral("demo1234")));
}

void TstDevRainBox::cleanup()
{
    stopCommandServer(m_server);
}

void TstDevRainBox::listOfTheRoom_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("rows");
    QTest::newRow("demo room, three") << "880001" << 3 << 1 << 3;
    QTest::newRow("live room of the demo room") << "LP10002" << 3 << 1 << 3;
    QTest::newRow("all of them") << "880001" << 0 << 1 << 4;
    QTest::newRow("room without rains") << "880002" << 3 << 1 << 0;
    // The constant is cast to int because a value streamed into a row must have exactly the type
    // its column was declared with.
    QTest::newRow("unknown room") << "889999" << 3 << int(VDevServer::kUnknownRoom) << 0;
}

void TstDevRainBox::listOfTheRoom()
{
    QFETCH(QString, roomId);
    QFETCH(int, before);
    QFETCH(int, code);
    QFETCH(int, rows);
    const KxServerResponse reply = roomList(roomId, before);
    QCOMPARE(reply.code, code);
    // Rows that expect a refusal end here: their rows value is never compared and the reply's
    // message is not touched.
    if (code != 1)
        return;
    const QList<VProtoMsgPtr> list = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    QCOMPARE(list.size(), rows);
    // An empty list is a valid answer for a room without rains, but first() below must not be
    // called on one.
    if (rows == 0)
        return;
    QCOMPARE(list.first()->stringValue(QStringLiteral("hongbaoId")), QStringLiteral("HB880001-4"));
    // The first text is the sender. User 10001 asks here and did not send this rain, so the cloak
    // name is expected instead of the real one.
    QCOMPARE(list.first()->getRepeatedString(QStringLiteral("texts")),
             (QStringList { VDevUserDataCommands::cloakedName(), "演示主播", "快乐星球孩子王" }));
    // Levels fall by one along the list. With three rows they are 4, 3, 2; with all four the last
    // is 4 - 3 = 1. A cut list therefore loses its low end, not its newest rain.
    for (int i = 0; i < rows; ++i) {
        QCOMPARE(int(list.at(i)->intValue(QStringLiteral("level"))), 4 - i);
        QCOMPARE(list.at(i)->getRepeatedString(QStringLiteral("texts")).size(), 3);
    }
}

void TstDevRainBox::senderAsTheAskerSeesHer_data()
{
    QTest::addColumn<QString>("asker");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("sender"); // of the newest rain, sent by the cloaked 10010
    QTest::addColumn<QString>("uncloaked"); // of the next, sent by 10001
    QTest::newRow("another user") << "10001"
                                  << "demo1234" << VDevUserDataCommands::cloakedName() << "演示观众";
    QTest::newRow("the sender herself") << "10010"
                                        << "demo5678"
                                        << "小红"
                                        << "演示观众";
}

// The list names the cloaked sender by the cloak, except to herself.
void TstDevRainBox::senderAsTheAskerSeesHer()
{
    QFETCH(QString, asker);
    QFETCH(QString, password);
    QFETCH(QString, sender);
    QFETCH(QString, uncloaked);
    // This second login follows the one in init(), and the request below is then answered for the
    // asker of the row.
    QVERIFY(loginSession(asker, password));
    const KxServerResponse reply = roomList(QStringLiteral("880001"), 0);
    QCOMPARE(reply.code, 1);
    const QList<VProtoMsgPtr> list = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    // The size check ends the test on a mismatch, which keeps the at() calls up to index 3 in
    // range.
    QCOMPARE(list.size(), 4);
    // value(0) yields an empty string when a rain has no texts, so that case shows up as a failed
    // comparison and not as an assertion inside Qt.
    QCOMPARE(list.at(0)->getRepeatedString(QStringLiteral("texts")).value(0), sender);
    QCOMPARE(list.at(1)->getRepeatedString(QStringLiteral("texts")).value(0), uncloaked);
    QCOMPARE(list.at(2)->getRepeatedString(QStringLiteral("texts")).value(0),
             QStringLiteral("一位名字特别特别长的观众"));
    QCOMPARE(list.at(3)->getRepeatedString(QStringLiteral("texts")),
             (QStringList { "对战主播", "演示主播", "星光守护者" }));
}

void TstDevRainBox::modes()
{
    VDevRainBoxCommands::setMode(*m_server, VDevRainBoxCommands::Mode::Refused);
    QCOMPARE(roomList(QStringLiteral("880001"), 3).code, int(VDevRainBoxCommands::kRefused));
    VDevRainBoxCommands::setMode(*m_server, VDevRainBoxCommands::Mode::WithoutMessage);
    const KxServerResponse bare = roomList(QStringLiteral("880001"), 3);
    QCOMPARE(bare.code, 1);
    // Success without a message is a separate case from a refusal: the code is 1, yet pbMsg is
    // null, so a caller that tests only the code would dereference nothing.
    QVERIFY(!bare.pbMsg);
    // Going back to Normal on the same server shows that the earlier modes leave the rains
    // themselves untouched.
    VDevRainBoxCommands::setMode(*m_server, VDevRainBoxCommands::Mode::Normal);
    QCOMPARE(roomList(QStringLiteral("880001"), 3).pbMsg->getMutableRepeatedPtrField(QStringLiteral("list")).size(), 3);
}

void TstDevRainBox::announcedRains_data()
{
    // Each row pairs a push with the command that must later report it. The count has the same
    // field name in both, so countField serves to build the push and to read the reply.
    QTest::addColumn<QString>("push");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("countField");
    QTest::newRow("activity rain") << "ActivityRainResult.RoomRainInfo"
                                   << "ActivityRainCmd.getRoomRainInfo"
                                   << "rainNum";
    QTest::newRow("red-envelope rain") << "HongBaoRainResult.RoomCornerRainInfo"
                                       << "HongBaoRainCmd.getRoomRainInfo"
                                       << "hongBaoNum";
}

void TstDevRainBox::announcedRains()
{
    QFETCH(QString, push);
    QFETCH(QString, command);
    QFETCH(QString, countField);
    const QString room = QStringLiteral("LP10002");
    // Every call sends a new request, so the answer reflects the clock at that moment and not the
    // moment of the push.
    const auto info = [&](const QString& roomId) {
        return requestFields(command, { { QStringLiteral("roomId"), roomId } });
    };
    // The zero before any push proves that the 3 read later comes from the announcement.
    QCOMPARE(int(info(room).pbMsg->intValue(countField)), 0);
    VDevRainBoxCommands::notePush(*m_server, room, push,
                                  { { countField, 3 },
                                    { QStringLiteral("leftTime"), 125000 },
                                    { QStringLiteral("pcRainIcon"), QStringLiteral("a150_icon.png") } });
    const KxServerResponse announced = info(room);
    QCOMPARE(announced.code, 1);
    QCOMPARE(int(announced.pbMsg->intValue(countField)), 3);
    const qint64 left = announced.pbMsg->intValue(QStringLiteral("leftTime"));
    // Time only runs down, so 125000 ms is the upper limit. The lower one leaves a slow run 65
    // seconds before the check fails.
    QVERIFY2(left > 60000 && left <= 125000, QByteArray::number(left).constData());
    // The icon is pushed in both rows but compared only for the one that counts in rainNum.
    if (countField == QLatin1String("rainNum"))
        QCOMPARE(announced.pbMsg->stringValue(QStringLiteral("pcRainIcon")), QStringLiteral("a150_icon.png"));
    // Another room keeps its own answer.
    QCOMPARE(int(info(QStringLiteral("880002")).pbMsg->intValue(countField)), 0);

    // Started a minute and a half ago: one of three has come, the next in 30 s.
    VDevRainBoxCommands::notePush(*m_server, room, push, { { countField, 3 }, { QStringLiteral("leftTime"), -90000 } });
    // A negative leftTime puts the first rain in the past. The expected answer, one rain left
    // within 30 s, fits rains a minute apart: at -90, -30 and +30 s.
    const KxServerResponse later = info(room);
    QCOMPARE(int(later.pbMsg->intValue(countField)), 1);
    QVERIFY(later.pbMsg->intValue(QStringLiteral("leftTime")) <= 30000);
    // All gone: nothing more to come; a push of 0 rains forgets them too.
    VDevRainBoxCommands::notePush(*m_server, room, push,
                                  { { countField, 2 }, { QStringLiteral("leftTime"), -200000 } });
    // Here the first of two rains lies 200 s back, and the second is expected to be over as well,
    // so the count is 0.
    QCOMPARE(int(info(room).pbMsg->intValue(countField)), 0);
    // Two rains still to come are announced first; without them the 0 below could simply be left
    // from the previous step.
    VDevRainBoxCommands::notePush(*m_server, room, push, { { countField, 2 }, { QStringLiteral("leftTime"), 5000 } });
    VDevRainBoxCommands::notePush(*m_server, room, push, { { countField, 0 } });
    QCOMPARE(int(info(room).pbMsg->intValue(countField)), 0);
}

// The rain box's animation: a cloud over falling red envelopes that move.
void TstDevRainBox::animation()
{
    // The route is called directly with a hand-made request, so this test needs neither the login
    // nor a network connection.
    VDevHttpRequest request;
    request.method = QStringLiteral("GET");
    request.path = QStringLiteral("/res/app/flash/bxll_fjjb.zip");
    const VDevHttpReply reply = VDevFlashRoutes::answer(request);
    QCOMPARE(reply.status, 200);
    const QList<QImage> frames = zipFrames(reply.body, QStringLiteral("bxll_fjjb"));
    // This comparison also guards frames.at(1) at the end, since a wrong number of frames ends the
    // test here.
    QCOMPARE(frames.size(), int(VDevRainBoxCommands::kAnimationFrames));
    for (const QImage& frame : frames) {
        QCOMPARE(frame.size(), QSize(128, 128));
        QCOMPARE(frame.pixelColor(0, 0).alpha(), 0);
        QVERIFY(frame.pixelColor(68, 30).lightness() > 200); // the cloud
        bool red = false;
        // Only the area below the cloud is searched, x 20 to 107 and y 60 to 127. Both loops test
        // the flag, so the first match ends the search.
        for (int y = 60; y < 128 && !red; ++y)
            for (int x = 20; x < 108 && !red; ++x) {
                const QColor pixel = frame.pixelColor(x, y);
                // The alpha limit keeps nearly transparent edge pixels from counting as an
                // envelope.
                red = pixel.red() > 180 && pixel.green() < 90 && pixel.alpha() > 100;
            }
        QVERIFY(red);
    }
    // Comparing the first two frames is enough to catch an animation that repeats one still
    // picture.
    QVERIFY(frames.first() != frames.at(1));
}

CV_TEST_MAIN(TstDevRainBox)
#include "tst_devrainbox.moc"
