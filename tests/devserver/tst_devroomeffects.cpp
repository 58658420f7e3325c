/*
 * Drives a local VDevServer through the client's own request and push code and compares what comes
 * back with the demo data. Most tests are tables: a _data slot lists requests or pushes with the
 * values to find, and its partner slot sends them and reads the reply through valueAt by field
 * path. A server is started and kViewer logged in before every row, so a row that changes a pool,
 * a gift box or a mode works on its own server object. Tests of pushes open a second session for
 * the anchor and watch its link, while requests go on under the configured session.
 */
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevGiftCommands.h"
#include "VDevHeadlineComponent.h"
#include "VDevRoomEffectCommands.h"
#include "VDevServer.h"
#include "VDevSuperStarCommands.h"
#include "VDevWishPoolCommands.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

// Lets Mode be a column type of a test table: addColumn and QFETCH look the type up in Qt's
// meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(VDevHeadlineComponent::Mode)

namespace {
// The account init logs in, so requests come from it unless a test replaces the configured
// session.
const QString kViewer = QStringLiteral("10001");
// The anchor of kRoom. Its live room is asked for as "LP10002" and shares the level and headline
// figures of kRoom.
const QString kAnchor = QStringLiteral("10002");
// The client's form of this id is "LP880001"; the rows use both forms and expect the same answer.
const QString kRoom = QStringLiteral("880001");
// The push a changed wish sends to the room. An accepted wish gift sends it as well, next to
// WishPoolResult.WishPoolInfo.
const QString kWishPush = QStringLiteral("WishPoolResult.WishPoolInfoBroadcast");

using Expected = QMap<QString, QString>;

// The value at a path of a message: "a.b[1].c" walks nested and repeated
// messages, a last "name[i]" reads a repeated text, "#name" counts a repeated
// field; "<absent>" for a field the message does not hold.
QString valueAt(VProtoMsgPtr message, const QString& path)
{
    // split gives at least one step, even for an empty path, and the last step returns in every
    // branch, so the return after the loop is never the normal way out.
    const QStringList steps = path.split(QLatin1Char('.'));
    for (int i = 0; i < steps.size(); ++i) {
        // A step before this one found no message. Ending here keeps a missing parent, "<no
        // message>", apart from a missing field in a parent that exists, "<absent>".
        if (!message)
            return QStringLiteral("<no message>");
        QString step = steps.at(i);
        const bool last = i == steps.size() - 1;
        // Handled before the brackets are parsed, and only as the last step:
        // "giftBoxInfos[0].#giftBoxGiftInfos" first walks into box 0 and then counts its gifts.
        if (last && step.startsWith(QLatin1Char('#')))
            return QString::number(message->getFieldSize(step.mid(1)));
        // Stays -1 for a step without brackets, which is how the code below tells a single field
        // from an entry of a repeated one.
        int index = -1;
        const int bracket = step.indexOf(QLatin1Char('['));
        if (bracket > 0) {
            // For "params[1]" the bracket is at 6 and the size is 9, so mid(7, 1) gives "1", and
            // left(6) then leaves "params".
            index = step.mid(bracket + 1, step.size() - bracket - 2).toInt();
            step = step.left(bracket);
        }
        if (last) {
            // An index past the end gives "<absent>" instead of an out-of-range access, so a list
            // that is too short shows up as a failed comparison.
            if (index >= 0)
                return message->getRepeatedString(step).value(index, QStringLiteral("<absent>"));
            // hasField is asked first, because a field that was not sent could otherwise read the
            // same as one sent empty or as its default.
            return message->hasField(step) ? message->stringValue(step) : QStringLiteral("<absent>");
        }
        // value() returns a null pointer for an index past the end, and the next turn of the loop
        // reports that as "<no message>".
        if (index >= 0)
            message = message->getMutableRepeatedPtrField(step).value(index);
        else
            message = message->hasField(step) ? message->getMutableMessage(step) : VProtoMsgPtr();
    }
    return QStringLiteral("<no message>");
}

} // namespace

// The room-effect answers of the local server: gift boxes, anchor levels, top
// fans, wish pools, the headline banner, award lists, their pushes and the
// activity pages.
class TstDevRoomEffects : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init, so the client side is set up before a server is started or
    // a login made.
    void initTestCase() { initComlane(); }
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void fansTopListRows_data();
    void fansTopListRows();
    void fansClubMembership_data();
    void fansClubMembership();
    void giftBoxesAreGiftBoxGifts();
    void giftBoxTabReplaced();
    void wishProgressKeptAndPushed();
    void wishGiftRaisesThePool();
    void pushesRoundTrip_data();
    void pushesRoundTrip();
    void activityPagesServed_data();
    void activityPagesServed();
    void headlineComponentModes_data();
    void headlineComponentModes();
    void headlineComponentKeepsItsPush();

private:
    // Owned by the fixture. init fills it before every test row and cleanup hands it back, so no
    // test may keep a reference into it, such as a session pointer, beyond its own row.
    std::unique_ptr<VDevServer> m_server;
};

// Qt calls this before every row of a table, not just once for each test function. The server has
// to run before loginSession, which needs something to answer it.
void TstDevRoomEffects::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
}

// Runs after a failed row too: a failing QVERIFY or QCOMPARE only returns from the test function,
// so the server is still stopped before the next row starts another.
void TstDevRoomEffects::cleanup()
{
    stopCommandServer(m_server);
}

// One row is one request: command, fields, the reply code, and the paths to check in the message.
// An empty Expected checks the code, and for a refusal also the presence of a text.
void TstDevRoomEffects::answers_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("code");
    QTest::addColumn<Expected>("expected");
    const QString level = QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel");
    const QString wish = QStringLiteral("WishPoolCmd.getAnchorWishPoolByAnchorId");
    const QString component = QStringLiteral("HeadLineCmd.getRoomComponent");
    const QString partake = QStringLiteral("HeadLineCmd.getUserParticipateData");
    const QString award = QStringLiteral("ActivityCmd.getActivityAwardResultInfo");
    const QString fans = QStringLiteral("FansClubCmd.getFansTopList");
    const int unknownRoom = VDevServer::kUnknownRoom;
    const int unknownAnchor = VDevRoomEffectCommands::kUnknownAnchor;

    QTest::newRow("gift-box tab") << QStringLiteral("MyCmd.getGiftBoxTabInfo") << QVariantMap() << 1
                                  << Expected { { "#giftBoxInfos", "3" },
                                                { "showTab", "true" },
                                                { "giftBoxInfos[0].giftId", "A125G07" },
                                                { "giftBoxInfos[0].#giftBoxGiftInfos", "2" },
                                                { "giftBoxInfos[1].giftBoxGiftInfos[1].giftId", "G12" } };
    // Only 100 is missing here (9900 of 10000), against 19000 for room 880002 (1000 of 20000). The
    // rows for the plain id, the LP id and the anchor's live room share these values.
    const Expected close { { "receivedMoney", "9900" }, { "requireMoney", "10000" }, { "level", "5" } };
    QTest::newRow("level, room close to the next") << level << QVariantMap { { "liveRoomId", kRoom } } << 1 << close;
    QTest::newRow("level, as the client names it")
        << level << QVariantMap { { "liveRoomId", "LP880001" } } << 1 << close;
    QTest::newRow("level, room far from the next")
        << level << QVariantMap { { "liveRoomId", "LP880002" } } << 1
        << Expected { { "receivedMoney", "1000" }, { "requireMoney", "20000" }, { "level", "3" } };
    // Only the level is compared for this room; its money fields are left open.
    QTest::newRow("level, room at level 10")
        << level << QVariantMap { { "liveRoomId", "LP880003" } } << 1 << Expected { { "level", "10" } };
    // An anchor's live room has the figures of the anchor's first room that has them.
    QTest::newRow("level, an anchor's live room") << level << QVariantMap { { "liveRoomId", "LP10002" } } << 1 << close;
    // The request succeeds and still carries a message, just without a level: with no message at
    // all valueAt would give "<no message>" instead of "<absent>".
    QTest::newRow("level, live room of an anchor without figures")
        << level << QVariantMap { { "liveRoomId", "LP10003" } } << 1 << Expected { { "level", "<absent>" } };
    // A room the server does not know is refused with a code, unlike the known live room without
    // figures above, which is answered with 1.
    QTest::newRow("level, unknown room") << level << QVariantMap { { "liveRoomId", "LP999999" } } << unknownRoom
                                         << Expected();
    QTest::newRow("fans, unknown anchor")
        << fans << QVariantMap { { "anchorId", "99999" }, { "limit", 50 } } << unknownAnchor << Expected();
    // The fans command takes anchor ids only. The wish-pool command accepts a room id in the same
    // anchorId field, so the two must not share one lookup without keeping this difference.
    QTest::newRow("fans, a room id is no anchor")
        << fans << QVariantMap { { "anchorId", kRoom }, { "limit", 50 } } << unknownAnchor << Expected();
    // The part of the demo pool that is the same whichever id asks for it; poolOf adds the id. The
    // first wish stands at 32 of 50.
    const Expected pool { { "#infos", "3" },
                          { "infos[0].giftId", "G05" },
                          { "infos[0].currentNum", "32" },
                          { "infos[0].completeNum", "50" },
                          { "infos[1].index", "1" } };
    // Works on a copy, so the shared pool stays free of an anchorId. The reply has to repeat the
    // id it was asked with: kRoom comes back as kRoom, not as the anchor behind it.
    const auto poolOf = [&pool](const QString& anchorId) {
        Expected expected = pool;
        expected.insert(QStringLiteral("anchorId"), anchorId);
        return expected;
    };
    QTest::newRow("wish pool, by room id") << wish << QVariantMap { { "anchorId", kRoom } } << 1 << poolOf(kRoom);
    QTest::newRow("wish pool, by anchor id") << wish << QVariantMap { { "anchorId", kAnchor } } << 1 << poolOf(kAnchor);
    // A known room without a pool is a success with an empty list, while an unknown anchor is an
    // error.
    QTest::newRow("wish pool, room without one")
        << wish << QVariantMap { { "anchorId", "880002" } } << 1 << Expected { { "#infos", "0" } };
    QTest::newRow("wish pool, unknown anchor")
        << wish << QVariantMap { { "anchorId", "99999" } } << unknownAnchor << Expected();
    // leftTime is in milliseconds, so this is ten minutes. It is compared exactly, so the demo
    // answer must not have begun to count down when it is sent.
    QTest::newRow("headline banner") << component << QVariantMap { { "roomId", kRoom } } << 1
                                     << Expected { { "rank", "3" },
                                                   { "leftTime", "600000" },
                                                   { "bufferTime", "false" },
                                                   { "openUrl", "activity/headline/rank.html" } };
    // The missing banner is a message without an openUrl and not a refusal; the code stays 1.
    QTest::newRow("headline banner, room without one")
        << component << QVariantMap { { "roomId", "880002" } } << 1 << Expected { { "openUrl", "<absent>" } };
    QTest::newRow("headline banner, unknown room")
        << component << QVariantMap { { "roomId", "999999" } } << unknownRoom << Expected();
    QTest::newRow("headline participation")
        << partake << QVariantMap { { "roomId", "LP880001" } } << 1
        << Expected { { "leftTime", "300000" }, { "giftNum", "10" }, { "followed", "true" } };
    QTest::newRow("headline participation, unknown room")
        << partake << QVariantMap { { "roomId", "999999" } } << unknownRoom << Expected();
    // The second winner, 10010, is listed under the cloak's name and not its own, as kViewer also
    // sees it in the fans list.
    QTest::newRow("award list") << award << QVariantMap { { "targetId", kRoom }, { "activityId", "A1" } } << 1
                                << Expected { { "#rankList", "3" },
                                              { "rankList[1].memberId", "10010" },
                                              { "rankList[1].memberName", "身披勇士斗篷的用户" },
                                              { "awardImage", "a1.png" } };
    // An award without winners still describes its prize: the list is empty, but awardDesc is
    // filled and the code is 1.
    QTest::newRow("award list, nobody won")
        << award << QVariantMap { { "targetId", kRoom }, { "activityId", VDevRoomEffectCommands::kNoWinnerActivity } }
        << 1 << Expected { { "#rankList", "0" }, { "awardDesc", "神秘大奖" } };
    // The activity is given but the target is missing. The next row leaves out the activity
    // instead and expects a different code, so the two omissions stay distinguishable.
    QTest::newRow("award list, no award")
        << award << QVariantMap { { "activityId", "A1" } } << VDevRoomEffectCommands::kNoAward << Expected();
    QTest::newRow("award list, no activity")
        << award << QVariantMap { { "targetId", kRoom } } << VDevRoomEffectCommands::kNoActivity << Expected();
}

// Sends one row's request and checks the code before the message, so a wrong refusal is reported
// as a wrong code and not as a missing field.
void TstDevRoomEffects::answers()
{
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(int, code);
    // The alias is needed here: written out, the comma in QMap<QString, QString> would split the
    // macro's arguments.
    QFETCH(Expected, expected);
    const KxServerResponse reply = requestFields(command, fields);
    QCOMPARE(reply.code, code);
    // A refused request has to bring a text along with its code.
    if (code != 1)
        QVERIFY(!reply.text.isEmpty());
    // valueAt accepts a null message, so a successful reply without one fails the comparison with
    // "<no message>" instead of crashing.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(valueAt(reply.pbMsg, it.key()), it.value());
}

void TstDevRoomEffects::fansTopListRows_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("rows");
    QTest::newRow("hover popup") << 50 << 50;
    QTest::newRow("fans button") << 100 << 100;
    // The limit is a wish and not a promise: 500 is cut down to kMaxFans, while 50 and 100 are met
    // in full.
    QTest::newRow("above the demo fans") << 500 << VDevRoomEffectCommands::kMaxFans;
    QTest::newRow("none") << 0 << 0;
    // Below zero counts as zero: -5 gives an empty list and still code 1, not an error or an
    // unlimited list.
    QTest::newRow("negative") << -5 << 0;
}

// Asks for the fans of one anchor with a given limit and checks the count first, then the rows and
// their order.
void TstDevRoomEffects::fansTopListRows()
{
    QFETCH(int, limit);
    QFETCH(int, rows);
    const KxServerResponse reply
        = requestFields(QStringLiteral("FansClubCmd.getFansTopList"), { { "anchorId", kAnchor }, { "limit", limit } });
    QCOMPARE(reply.code, 1);
    // Holds for the rows with limit 0 and -5 too: an empty list still comes inside a message.
    QVERIFY(reply.pbMsg);
    const QList<VProtoMsgPtr> fans = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("vo"));
    QCOMPARE(fans.size(), rows);
    // Ranked by intimacy, each row with the fields the fans row shows.
    // A cloaked fan has no picture.
    for (int row = 0; row < fans.size(); ++row) {
        const QString nickName = fans.at(row)->stringValue(QStringLiteral("nickName"));
        QVERIFY(!nickName.isEmpty());
        // Compares two conditions, so it fails both ways: for a cloaked fan with a picture and for
        // an ordinary fan without one.
        QCOMPARE(fans.at(row)->stringValue(QStringLiteral("headUrl")).isEmpty(),
                 nickName == QStringLiteral("身披勇士斗篷的用户"));
        QVERIFY(fans.at(row)->intValue(QStringLiteral("level")) > 0);
        // The order is strict, so two fans with equal intimacy would fail. The first row has no
        // row before it to compare with.
        if (row > 0)
            QVERIFY(fans.at(row)->intValue(QStringLiteral("intimacySum"))
                    < fans.at(row - 1)->intValue(QStringLiteral("intimacySum")));
    }
}

// The same list is asked for by different users. The first two rows get the same fan on top,
// 10010, who reads its own name but appears cloaked to 10001.
void TstDevRoomEffects::fansClubMembership_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<bool>("isFans");
    QTest::addColumn<QString>("first");
    // rooms.json: 10002's club holds 10010 and 10003, with their own names first.
    QTest::newRow("club member") << "10010"
                                 << "10002" << true << "小红";
    // 10010 wears the warrior cloak: others see the cloak.
    QTest::newRow("viewer outside the club") << "10001"
                                             << "10002" << false << "身披勇士斗篷的用户";
    // Membership belongs to one club: 10010 is a fan for 10002 above and not for 10005 here.
    QTest::newRow("member of another anchor's club") << "10010"
                                                     << "10005" << false << "粉丝1";
}

// Changes who is asking: a session is opened directly on the server, without a login, and put into
// the client's configuration.
void TstDevRoomEffects::fansClubMembership()
{
    QFETCH(QString, user);
    QFETCH(QString, anchor);
    QFETCH(bool, isFans);
    QFETCH(QString, first);
    const VDevAccounts::Session* session = m_server->accounts().openSession(user);
    QVERIFY(session);
    // Requests are sent under the configured session, so this must come before requestFields, or
    // the answer would be the one for kViewer.
    config()->setConfig(QStringLiteral("sessionId"), session->id);
    const KxServerResponse reply
        = requestFields(QStringLiteral("FansClubCmd.getFansTopList"), { { "anchorId", anchor }, { "limit", 5 } });
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    // The default is the opposite of the wanted value, so a reply that leaves isFans out fails
    // instead of passing by chance.
    QCOMPARE(reply.pbMsg->boolValue(QStringLiteral("isFans"), !isFans), isFans);
    const QList<VProtoMsgPtr> fans = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("vo"));
    QCOMPARE(fans.size(), 5);
    QCOMPARE(fans.first()->stringValue(QStringLiteral("nickName")), first);
}

// The boxes are gifts of the gift panel's gift-box tab (5), their contents
// gifts of the served table: the client matches both by id.
void TstDevRoomEffects::giftBoxesAreGiftBoxGifts()
{
    const KxServerResponse reply = requestFields(QStringLiteral("MyCmd.getGiftBoxTabInfo"), {});
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    const QList<VProtoMsgPtr> boxes = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("giftBoxInfos"));
    QCOMPARE(boxes.size(), 3);
    for (const VProtoMsgPtr& box : boxes) {
        // The table row is the reference for the box. An empty row would read showTab as 0 and
        // fail on the next line.
        const QJsonObject row = VDevGiftCommands::giftRow(*m_server, box->stringValue(QStringLiteral("giftId")));
        QCOMPARE(row.value(QStringLiteral("showTab")).toInt(), 5);
        QCOMPARE(box->stringValue(QStringLiteral("giftName")), row.value(QStringLiteral("name")).toString());
        // The cast brings both sides to int, since QCOMPARE does not compare values of different
        // types.
        QCOMPARE(int(box->intValue(QStringLiteral("price"))), row.value(QStringLiteral("price")).toInt());
        for (const VProtoMsgPtr& gift : box->getMutableRepeatedPtrField(QStringLiteral("giftBoxGiftInfos"))) {
            const QJsonObject content
                = VDevGiftCommands::giftRow(*m_server, gift->stringValue(QStringLiteral("giftId")));
            QCOMPARE(gift->stringValue(QStringLiteral("giftName")), content.value(QStringLiteral("name")).toString());
        }
    }
}

// The boxes a test sets are what the next replies carry.
void TstDevRoomEffects::giftBoxTabReplaced()
{
    const QVariantMap gift { { QStringLiteral("giftId"), QStringLiteral("G05") },
                             { QStringLiteral("giftName"), QStringLiteral("荧光棒") } };
    // Replaces the whole tab: the three demo boxes are gone afterwards and only this one is left,
    // as the size check below requires.
    VDevRoomEffectCommands::setGiftBoxTab(
        *m_server,
        { QVariantMap { { QStringLiteral("giftId"), QStringLiteral("A125G10") },
                        { QStringLiteral("giftName"), QStringLiteral("至尊福袋") },
                        { QStringLiteral("price"), 10000 },
                        { QStringLiteral("giftBoxGiftInfos"), QVariantList { gift } } } });
    // Asked twice, because the boxes set must stay in place and not be used up by the first reply.
    for (int round = 0; round < 2; ++round) {
        const KxServerResponse reply = requestFields(QStringLiteral("MyCmd.getGiftBoxTabInfo"), {});
        QCOMPARE(reply.code, 1);
        QVERIFY(reply.pbMsg);
        const QList<VProtoMsgPtr> boxes = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("giftBoxInfos"));
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.at(0)->stringValue(QStringLiteral("giftId")), QStringLiteral("A125G10"));
        QCOMPARE(int(boxes.at(0)->intValue(QStringLiteral("price"))), 10000);
        const QList<VProtoMsgPtr> gifts = boxes.at(0)->getMutableRepeatedPtrField(QStringLiteral("giftBoxGiftInfos"));
        QCOMPARE(gifts.size(), 1);
        QCOMPARE(gifts.at(0)->stringValue(QStringLiteral("giftName")), QStringLiteral("荧光棒"));
    }
    // An empty list means no boxes at all; it does not bring the demo boxes back.
    VDevRoomEffectCommands::setGiftBoxTab(*m_server, {});
    const KxServerResponse empty = requestFields(QStringLiteral("MyCmd.getGiftBoxTabInfo"), {});
    QCOMPARE(empty.code, 1);
    // No boxes may arrive as a reply without a message or as a message with an empty list; both
    // pass.
    QVERIFY(!empty.pbMsg || empty.pbMsg->getMutableRepeatedPtrField(QStringLiteral("giftBoxInfos")).isEmpty());
}

// A change of a wish reaches the room as a push and stays for later answers;
// the pool of another anchor id is left alone.
void TstDevRoomEffects::wishProgressKeptAndPushed()
{
    // A session of the anchor's own for watching. The configured session stays that of kViewer, so
    // the requests below are still the viewer's.
    const QString session = m_server->accounts().openSession(kAnchor)->id;
    PushLink watcher;
    QVERIFY(watcher.open(*m_server, session));
    // Room pushes go to the users in the room, so the anchor has to be placed there before the
    // wish changes, or the watcher would miss the push.
    m_server->accounts().setUserRoom(kAnchor, kRoom);

    // There is no wish 7, so the call reports false. It must not push either: the list of push
    // names below has room for one entry only.
    QVERIFY(!VDevWishPoolCommands::setWishProgress(*m_server, kRoom, 7, 1));
    // The 2 picks the wish that is listed first, infos[0], so it is not a position in the list.
    QVERIFY(VDevWishPoolCommands::setWishProgress(*m_server, kRoom, 2, 45));
    // The push arrives while the event loop runs, so the check repeats until it holds or times
    // out. A second push in the list would fail it.
    QTRY_COMPARE(watcher.pushNames(), QStringList { kWishPush });
    const VProtoMsgPtr push = PushLink::parsed(watcher.pushes().first());
    QVERIFY(push);
    QCOMPARE(valueAt(push, QStringLiteral("anchorId")), kRoom);
    QCOMPARE(valueAt(push, QStringLiteral("infos[0].currentNum")), QStringLiteral("45"));

    const QString wish = QStringLiteral("WishPoolCmd.getAnchorWishPoolByAnchorId");
    QCOMPARE(valueAt(requestFields(wish, { { "anchorId", kRoom } }).pbMsg, QStringLiteral("infos[0].currentNum")),
             QStringLiteral("45"));
    // Still the demo value under the anchor's own id. A progress set by hand touches only the id
    // it is given, while a gift raises the pool under both ids, as wishGiftRaisesThePool checks.
    QCOMPARE(valueAt(requestFields(wish, { { "anchorId", kAnchor } }).pbMsg, QStringLiteral("infos[0].currentNum")),
             QStringLiteral("32"));
}

// A wished gift to the pool's anchor raises the wish under every id of the
// room, adds its sender once, raises the star value and is pushed to the
// room; a send to oneself is refused and changes nothing.
void TstDevRoomEffects::wishGiftRaisesThePool()
{
    const QString session = m_server->accounts().openSession(kAnchor)->id;
    PushLink watcher;
    QVERIFY(watcher.open(*m_server, session));
    m_server->accounts().setUserRoom(kAnchor, kRoom);
    // The sender enters by command, as a client does, while the anchor was placed in the room
    // directly on the server.
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    const QString wish = QStringLiteral("WishPoolCmd.getAnchorWishPoolByAnchorId");
    const QString star = QStringLiteral("ActivityCmd.getSupserStarValue");
    // Fixes the starting point, so the 34 checked at the end is known to come from the two gifts.
    QCOMPARE(valueAt(requestFields(wish, { { "anchorId", kRoom } }).pbMsg, QStringLiteral("infos[0].currentNum")),
             QStringLiteral("32"));
    // The demo star value is the base of the expected sum. Two equal sends add 200 to it, so 100
    // for one glow stick.
    const qint64 before = VDevSuperStarCommands::demoValue(kAnchor);
    const QVariantMap glowStick { { "userId", kAnchor }, { "giftId", "G05" }, { "giftNum", 1 }, { "roomId", kRoom } };
    // Sent twice so that counting and listing can be told apart: the wish rises by two, but the
    // sender may appear only once.
    for (int send = 0; send < 2; ++send)
        QCOMPARE(requestFields(QStringLiteral("BagCmd.sendGiftNew"), glowStick).code, 1);
    // Same gift and room, with the logged-in sender as the receiver. The exact code is left open;
    // it only must not be 1.
    QVariantMap toSelf = glowStick;
    toSelf.insert(QStringLiteral("userId"), kViewer);
    QVERIFY(requestFields(QStringLiteral("BagCmd.sendGiftNew"), toSelf).code != 1);

    // Only this count is waited for. The two counts below are read at once, so the pool pushes of
    // a send have to arrive before its star push.
    QTRY_COMPARE(watcher.pushNames().count(QStringLiteral("ActivityResult.SuperStarbroadcast")), 2);
    QCOMPARE(watcher.pushNames().count(QStringLiteral("WishPoolResult.WishPoolInfo")), 2);
    QCOMPARE(watcher.pushNames().count(kWishPush), 2);
    // Overwritten at every match, so it ends as the latest star push. This relies on the watcher
    // listing pushes in the order they arrived.
    VProtoMsgPtr lastStar;
    for (const VCommFrame& push : watcher.pushes()) {
        if (push.name == QLatin1String("ActivityResult.SuperStarbroadcast"))
            lastStar = PushLink::parsed(push);
    }
    QCOMPARE(valueAt(lastStar, QStringLiteral("star")), QString::number(before + 200));
    // Both ids have to show the same raised pool: 32 + 2 = 34, with the sender listed first among
    // six users.
    for (const QString& id : { kAnchor, kRoom }) {
        const VProtoMsgPtr pool = requestFields(wish, { { "anchorId", id } }).pbMsg;
        QCOMPARE(valueAt(pool, QStringLiteral("infos[0].currentNum")), QStringLiteral("34"));
        QCOMPARE(valueAt(pool, QStringLiteral("infos[1].currentNum")), QStringLiteral("3")); // greyed
        QCOMPARE(valueAt(pool, QStringLiteral("userInfos[0].userId")), kViewer);
        QCOMPARE(valueAt(pool, QStringLiteral("#userInfos")), QStringLiteral("6"));
        QCOMPARE(valueAt(pool, QStringLiteral("num")), QStringLiteral("129"));
    }
    // The command and the last push must agree on the star value.
    QCOMPARE(valueAt(requestFields(star, { { "anchorId", kAnchor } }).pbMsg, QStringLiteral("data")),
             QString::number(before + 200));
}

// One row is one push: its name, the fields given to the server, and the values to find after it
// has been sent and parsed.
void TstDevRoomEffects::pushesRoundTrip_data()
{
    QTest::addColumn<QString>("pushName");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<Expected>("expected");
    // The text must arrive with its [] unfilled and the params beside it, so putting them together
    // is left to the receiver.
    const QVariantMap notifyInfo { { "userId", "10010" },
                                   { "notifyScene", 3 },
                                   { "notifyText", "恭喜[]成为[]" },
                                   { "animation", "godNoble" },
                                   { "activityId", "A9" },
                                   { "params", QStringList { "小红", "神贵族" } },
                                   { "colors", QStringList { "#FF6A6A" } },
                                   { "roomId", kRoom },
                                   { "bgImgCoordinate", "1,20,350,80" },
                                   { "notifyTextCoordinate", "110,50,130,20" } };
    // The second entry is sent without a notifyInfo and must arrive without one: the path through
    // it ends in "<no message>" and not in an empty userId.
    QTest::newRow("god notice") << QStringLiteral("ActivityResult.ActivityHoldingTimeNotifyBroadcast")
                                << QVariantMap { { "notifies",
                                                   QVariantList { QVariantMap { { "surplusSeconds", 120 },
                                                                                { "headUrl", "/head/10010.png" },
                                                                                { "notifyInfo", notifyInfo } },
                                                                  QVariantMap { { "surplusSeconds", 5 } } } } }
                                << Expected { { "#notifies", "2" },
                                              { "notifies[0].surplusSeconds", "120" },
                                              { "notifies[0].headUrl", "/head/10010.png" },
                                              { "notifies[0].notifyInfo.userId", "10010" },
                                              { "notifies[0].notifyInfo.notifyScene", "3" },
                                              { "notifies[0].notifyInfo.notifyText", "恭喜[]成为[]" },
                                              { "notifies[0].notifyInfo.animation", "godNoble" },
                                              { "notifies[0].notifyInfo.activityId", "A9" },
                                              { "notifies[0].notifyInfo.params[1]", "神贵族" },
                                              { "notifies[0].notifyInfo.colors[0]", "#FF6A6A" },
                                              { "notifies[0].notifyInfo.#colors", "1" },
                                              { "notifies[0].notifyInfo.roomId", kRoom },
                                              { "notifies[0].notifyInfo.bgImgCoordinate", "1,20,350,80" },
                                              { "notifies[0].notifyInfo.notifyTextCoordinate", "110,50,130,20" },
                                              { "notifies[1].notifyInfo.userId", "<no message>" } };
    // Numbers go in as ints and are read back as text, also inside the nested user entry.
    QTest::newRow("red envelope result") << QStringLiteral("RedPacketResult.RedPacketNotice")
                                         << QVariantMap { { "type", 2 },
                                                          { "totalNum", 5 },
                                                          { "totalValue", 500 },
                                                          { "num", 3 },
                                                          { "value", 260 },
                                                          { "time", 0 },
                                                          { "userNum", 7 },
                                                          { "sender", "演示主播" },
                                                          { "headUrl", "/head/10002.png" },
                                                          { "moral", "恭喜发财" },
                                                          { "userList",
                                                            QVariantList {
                                                                QVariantMap { { "userId", kViewer },
                                                                              { "name", "演示观众" },
                                                                              { "headUrl", "/head/10001.png" },
                                                                              { "value", 120 },
                                                                              { "createTime", "12:00:01" } } } } }
                                         << Expected { { "type", "2" },
                                                       { "totalNum", "5" },
                                                       { "totalValue", "500" },
                                                       { "num", "3" },
                                                       { "value", "260" },
                                                       { "userNum", "7" },
                                                       { "sender", "演示主播" },
                                                       { "moral", "恭喜发财" },
                                                       { "headUrl", "/head/10002.png" },
                                                       { "#userList", "1" },
                                                       { "userList[0].name", "演示观众" },
                                                       { "userList[0].value", "120" },
                                                       { "userList[0].createTime", "12:00:01" } };
    const QVariantMap wishInfo { { "index", 1 },        { "giftId", "G09" }, { "price", 5200 },
                                 { "completeNum", 3 },  { "currentNum", 2 }, { "putGreyStatus", 1 },
                                 { "giftName", "跑车" } };
    // Shared by the next two rows: both wish-pool pushes carry the same fields and differ only in
    // name, so a field added to one has to work in the other.
    const Expected wishFields { { "anchorId", kRoom },
                                { "#infos", "1" },
                                { "infos[0].giftId", "G09" },
                                { "status", "1" },
                                { "infos[0].giftName", "跑车" },
                                { "infos[0].price", "5200" },
                                { "infos[0].completeNum", "3" },
                                { "infos[0].currentNum", "2" },
                                { "infos[0].putGreyStatus", "1" },
                                { "infos[0].index", "1" } };
    QTest::newRow("wish pool") << QStringLiteral("WishPoolResult.WishPoolInfo")
                               << QVariantMap { { "anchorId", kRoom },
                                                { "status", 1 },
                                                { "infos", QVariantList { wishInfo } } }
                               << wishFields;
    QTest::newRow("wish pool change") << kWishPush
                                      << QVariantMap { { "anchorId", kRoom },
                                                       { "status", 1 },
                                                       { "infos", QVariantList { wishInfo } } }
                                      << wishFields;
    // Given as qint64, the type demoValue is kept in above, so the 64-bit path is the one tested.
    QTest::newRow("star value") << QStringLiteral("ActivityResult.SuperStarbroadcast")
                                << QVariantMap { { "star", qint64(1522000) } } << Expected { { "star", "1522000" } };
}

// Each push leaves by VDevServer::sendPush and arrives with the fields its
// handler reads.
void TstDevRoomEffects::pushesRoundTrip()
{
    QFETCH(QString, pushName);
    QFETCH(QVariantMap, fields);
    QFETCH(Expected, expected);
    // sendPush is addressed to one session, so no room is set here, unlike in the tests where the
    // push goes to a whole room.
    const QString session = m_server->accounts().openSession(kAnchor)->id;
    PushLink link;
    // The link has to be open before the push is sent, or there is nothing for it to arrive on.
    QVERIFY(link.open(*m_server, session));
    QVERIFY(m_server->sendPush(session, pushName, fields));
    // Compares the whole list, so it also fails if another push reaches this session in the
    // meantime.
    QTRY_COMPARE(link.pushNames(), QStringList { pushName });
    const VProtoMsgPtr push = PushLink::parsed(link.pushes().first());
    QVERIFY(push);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(valueAt(push, it.key()), it.value());
}

// The paths come in relative and rooted forms, and both have to end up below the configured base.
void TstDevRoomEffects::activityPagesServed_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("headline") << QStringLiteral("activity/headline/index.html");
    QTest::newRow("headline banner's page") << QString::fromLatin1(VDevHeadlineComponent::kPage);
    QTest::newRow("blind-box task") << QStringLiteral("activity/blindbox/index.html");
    // A leading slash replaces the whole path of the base. This path and the next differ right
    // after "/h5/", so both can start with the base path only if that is no longer than "/h5/".
    QTest::newRow("popup test, first") << QStringLiteral("/h5/2022/exploreMagic/explorePop/index.html");
    QTest::newRow("popup test, second") << QStringLiteral("/h5/propShMall/whoProphet/index.html");
    // Without the leading slash the path is added to the base folder: with a base path of "/h5/"
    // it would become "/h5/h5/2022/spiritTreas/roomListSpirit/index.html", which has to be served
    // as well.
    QTest::newRow("spirit-treasure room list") << QStringLiteral("h5/2022/spiritTreas/roomListSpirit/index.html");
    // The query goes along with the request but is not part of path(), so it does not affect the
    // prefix check.
    QTest::newRow("true-love freeze frame (define 63)")
        << QStringLiteral("capture/index.html?from=pc&receiverId=10010");
}

// The pages resolve against the client's "H5WebServer" to a page of its
// folder that the server has.
void TstDevRoomEffects::activityPagesServed()
{
    QFETCH(QString, path);
    QJsonObject cfg;
    m_server->fillClientConfig(cfg);
    // Taken from the configuration the server gives its clients, so the test follows the address
    // the client would use.
    const QUrl base(cfg.value(QStringLiteral("H5WebServer")).toString());
    // Resolving drops whatever follows the last slash of the base. A base ending in "/h5" instead
    // of "/h5/" would lose that folder for relative paths and fail the next check.
    const QUrl page = base.resolved(QUrl(path));
    QVERIFY(page.path().startsWith(base.path()));
    QCOMPARE(page.host(), base.host());
    const Fetched fetched = fetch(page.toString());
    QCOMPARE(fetched.status, 200);
    // Only the start is compared, since a content type may go on with a charset.
    QVERIFY(fetched.type.startsWith("text/html"));
    QVERIFY(fetched.body.contains("<title>"));
}

// One row is one mode with the room it is set for. The room that is asked is the same in every
// row, kRoom.
void TstDevRoomEffects::headlineComponentModes_data()
{
    using Mode = VDevHeadlineComponent::Mode;
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("code");
    QTest::addColumn<Expected>("expected");
    const QString page = QLatin1String(VDevHeadlineComponent::kPage);
    // For the modes that show a plain place: they differ in rank and gap only and share the page
    // and a bufferTime sent as false.
    const auto ranked = [&page](const char* rank, const char* gap) {
        return Expected { { "rank", rank }, { "prevScoreGap", gap }, { "bufferTime", "false" }, { "openUrl", page } };
    };
    QTest::newRow("demo") << Mode::Demo << kRoom << 1 << Expected { { "rank", "3" }, { "prevScoreGap", "1200" } };
    QTest::newRow("first") << Mode::First << kRoom << 1 << ranked("1", "12345");
    QTest::newRow("second") << Mode::Second << kRoom << 1 << ranked("2", "9999");
    QTest::newRow("fourth") << Mode::Fourth << kRoom << 1 << ranked("4", "10000");
    QTest::newRow("twentieth") << Mode::Twentieth << kRoom << 1 << ranked("20", "99999");
    // Rank 21 comes with the same gap as rank 20, so the two modes can be told apart by the rank
    // alone.
    QTest::newRow("beyond 20") << Mode::Beyond << kRoom << 1 << ranked("21", "99999");
    QTest::newRow("unranked") << Mode::Unranked << kRoom << 1 << ranked("0", "0");
    // Hidden is rank -1 and unranked is rank 0, both with gap 0; the sign is the only difference
    // checked.
    QTest::newRow("hidden") << Mode::Hidden << kRoom << 1 << ranked("-1", "0");
    // The gap is passed on as it is, not raised to 0.
    QTest::newRow("negative gap") << Mode::NegativeGap << kRoom << 1 << ranked("3", "-5");
    // This mode leaves bufferTime out, while HighlightOff below sends it as false with the same
    // leftTime of 5500. An absent flag and a false one are therefore two different answers.
    QTest::newRow("highlight") << Mode::Highlight << kRoom << 1
                               << Expected { { "rank", "2" }, { "bufferTime", "<absent>" }, { "leftTime", "5500" } };
    // 999 milliseconds, just under one second.
    QTest::newRow("short highlight") << Mode::ShortHighlight << kRoom << 1
                                     << Expected { { "bufferTime", "<absent>" }, { "leftTime", "999" } };
    QTest::newRow("highlight off") << Mode::HighlightOff << kRoom << 1
                                   << Expected { { "bufferTime", "false" }, { "leftTime", "5500" } };
    QTest::newRow("no address") << Mode::NoUrl << kRoom << 1 << Expected { { "rank", "4" }, { "openUrl", "<absent>" } };
    // The reply succeeds with code 1 but has no message at all, while NoUrl above has one that
    // merely lacks its address.
    QTest::newRow("no message") << Mode::NoMessage << kRoom << 1 << Expected { { "rank", "<no message>" } };
    QTest::newRow("refused") << Mode::Refused << kRoom << VDevHeadlineComponent::kRefused << Expected();
    // An anchor's live room shares the answer of the anchor's room.
    QTest::newRow("first, the anchor's live room")
        << Mode::First << QStringLiteral("LP10002") << 1 << ranked("1", "12345");
}

// A mode set for a room is what the room, under each of its ids, answers.
void TstDevRoomEffects::headlineComponentModes()
{
    QFETCH(VDevHeadlineComponent::Mode, mode);
    QFETCH(QString, roomId);
    QFETCH(int, code);
    QFETCH(Expected, expected);
    // Set under the row's id and asked under kRoom below. For "LP10002" this checks that the
    // anchor's live room leads to the same entry.
    VDevHeadlineComponent::setMode(*m_server, roomId, mode);
    const KxServerResponse reply
        = requestFields(QStringLiteral("HeadLineCmd.getRoomComponent"), QVariantMap { { "roomId", kRoom } });
    QCOMPARE(reply.code, code);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(valueAt(reply.pbMsg, it.key()), it.value());
    // Other rooms keep their own answer.
    const KxServerResponse other
        = requestFields(QStringLiteral("HeadLineCmd.getRoomComponent"), QVariantMap { { "roomId", "880002" } });
    QCOMPARE(other.code, 1);
    // "<absent>" and not "<no message>": room 880002 still gets its message without a rank,
    // whatever mode was set for kRoom.
    QCOMPARE(valueAt(other.pbMsg, QStringLiteral("rank")), QStringLiteral("<absent>"));
}

// A component pushed to the room is what the room answers next; a mode set
// afterwards replaces it.
void TstDevRoomEffects::headlineComponentKeepsItsPush()
{
    // There is no openUrl among these fields; its absence is checked further down.
    const QJsonObject pushed { { QStringLiteral("rank"), 7 },
                               { QStringLiteral("prevScoreGap"), 321 },
                               { QStringLiteral("bufferTime"), true },
                               { QStringLiteral("leftTime"), 5500 } };
    // Addressed to the anchor's live room, while the requests below ask for kRoom, so the kept
    // component has to be found under both ids.
    const QJsonObject body { { QStringLiteral("name"), QStringLiteral("HeadLineResult.HeadLineRoomComponent") },
                             { QStringLiteral("roomId"), QStringLiteral("LP10002") },
                             { QStringLiteral("fields"), pushed } };
    // Goes over HTTP like an outside tool and not through a direct call, so the path, the token
    // header and the JSON form are tested along with the effect.
    const Fetched posted = post(m_server->httpBase() + QLatin1String(VDevAdminPush::kPath),
                                QJsonDocument(body).toJson(), QByteArrayLiteral("application/json"),
                                { { VDevAdminPush::kTokenHeader, m_server->adminToken().toUtf8() } });
    QCOMPARE(posted.status, 200);
    const QString command = QStringLiteral("HeadLineCmd.getRoomComponent");
    KxServerResponse reply = requestFields(command, QVariantMap { { "roomId", kRoom } });
    QCOMPARE(reply.code, 1);
    QCOMPARE(valueAt(reply.pbMsg, QStringLiteral("rank")), QStringLiteral("7"));
    QCOMPARE(valueAt(reply.pbMsg, QStringLiteral("prevScoreGap")), QStringLiteral("321"));
    // The pushed highlight runs on by the server's clock, down to 0.
    QVERIFY(valueAt(reply.pbMsg, QStringLiteral("leftTime")).toLongLong() <= 5500);
    // Moves the server's clock 2 seconds ahead: 5500 - 2000 leaves 3500. The check is "at most",
    // because real time passes between the push and the request too.
    m_server->setServerTimeOffsetMs(2000);
    reply = requestFields(command, QVariantMap { { "roomId", kRoom } });
    QVERIFY(valueAt(reply.pbMsg, QStringLiteral("leftTime")).toLongLong() <= 3500);
    // Ten seconds exceed the 5500 pushed, and the result must stop at 0 instead of going negative.
    m_server->setServerTimeOffsetMs(10000);
    reply = requestFields(command, QVariantMap { { "roomId", kRoom } });
    QCOMPARE(valueAt(reply.pbMsg, QStringLiteral("leftTime")), QStringLiteral("0"));
    // Only leftTime runs down. The rest of the component stays after the time is over.
    QCOMPARE(valueAt(reply.pbMsg, QStringLiteral("rank")), QStringLiteral("7"));
    // The demo answer of this room has an openUrl, so its absence shows that the push replaced the
    // component as a whole and was not merged into the demo fields.
    QCOMPARE(valueAt(reply.pbMsg, QStringLiteral("openUrl")), QStringLiteral("<absent>"));
    // Setting Demo is also the way back: the pushed component is dropped and rank 3 returns.
    VDevHeadlineComponent::setMode(*m_server, kRoom, VDevHeadlineComponent::Mode::Demo);
    reply = requestFields(command, QVariantMap { { "roomId", kRoom } });
    QCOMPARE(valueAt(reply.pbMsg, QStringLiteral("rank")), QStringLiteral("3"));
}

// The moc file has to be included after the class, because a class with Q_OBJECT declared in a
// source file gets its meta-object code compiled into that same file.
CV_TEST_MAIN(TstDevRoomEffects)
#include "tst_devroomeffects.moc"
