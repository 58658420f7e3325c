/*
 * Sends the guard commands as a logged-in user and then reads diamonds, membership end, member
 * count and group name straight from the server, to prove what a request changed or left alone.
 * init() starts a new server for each test and data row, and cleanup() stops it. Tests that watch
 * pushes follow a fixed order: log in, open a PushLink with the session of that login, enter the
 * room, buy, then collect the pushes by name. Wallets are set by hand where the exact price
 * matters.
 */
#include "Comlane.h"
#include "CvTableRows.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevDataTables.h"
#include "VDevEconomy.h"
#include "VDevFansCommands.h"
#include "VDevPhoneCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QDateTime>
#include <QSet>
#include <QTest>

#include <limits>
#include <memory>

using namespace CvDevTest;

// The guard groups of the local server: purchases priced and timed by the
// served table, refused for a missing or own anchor, an unknown duration, the
// phone rule and a short wallet; renames of the caller's own group; the demo
// guards listed page by page with every field set.
namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("LP10002");
const QString kBuy = QStringLiteral("ShopCmd.buyFansGroup");
const QString kRename = QStringLiteral("LiveRoomCmd.setFansGroupName");

// The two anchors share a password and 10003 has its own. An id not named here gets demo1234,
// which fits 10001.
QString passwordOf(const QString& userId)
{
    if (userId == QLatin1String("10002") || userId == QLatin1String("10006"))
        return QStringLiteral("anchor1234");
    return userId == QLatin1String("10003") ? QStringLiteral("123456") : QStringLiteral("demo1234");
}
// 24 * 60 * 60 * 1000. The 64-bit type matters: 30 days are 2592000000 ms, more than a 32-bit int
// can hold.
constexpr qint64 kDayMs = 86400000;
} // namespace

class TstDevGuards : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buyRefusals_data();
    void buyRefusals();
    void phoneRule_data();
    void phoneRule();
    void renewalRunsOnFromItsOwnEnd();
    void firstPurchaseJoins();
    void lookUpAddsNoGroup();
    void renames_data();
    void renames();
    void renameTouchesOnlyTheCallersGroup();
    void demoGuardsPageByPage();

private:
    // The served SystemConfig.json with entry 36 set to value.
    void setPhoneRule(const QString& value);
    // The pushes of one name in the order the link lists them. The list is empty when there are
    // none, and also when the link doesn't settle.
    QList<VProtoMsgPtr> pushesNamed(PushLink& link, const QString& name);

    std::unique_ptr<VDevServer> m_server;
};

void TstDevGuards::initTestCase()
{
    initComlane();
}

void TstDevGuards::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevGuards::cleanup()
{
    stopCommandServer(m_server);
    VInstanceOwner::resetAll();
}

void TstDevGuards::setPhoneRule(const QString& value)
{
    // Starts from the body served at the moment and changes one value in it, so the other entries
    // stay as they are. It has to run before the purchase that is meant to meet the rule.
    const QString table = QStringLiteral("SystemConfig.json");
    m_server->dataTables().setBody(
        table,
        cvTableWithValue(m_server->dataTables().body(table), QStringLiteral("36"), QStringLiteral("value"), value));
}

QList<VProtoMsgPtr> TstDevGuards::pushesNamed(PushLink& link, const QString& name)
{
    QList<VProtoMsgPtr> found;
    // Settling comes before the pushes are read. The session is taken from the config at this
    // point, so the user who opened the link must still be the one logged in.
    if (!link.settle(*m_server, config()->getConfig(QStringLiteral("sessionId"))))
        return found;
    for (const VCommFrame& frame : link.pushes()) {
        if (frame.name == name)
            found.append(PushLink::parsed(frame));
    }
    return found;
}

void TstDevGuards::buyRefusals_data()
{
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<int>("code");
    // Buyer and anchor are the same user; 10002 is an anchor, so only the own-group rule can
    // refuse this.
    QTest::newRow("the buyer's own group") << kAnchor << "1" << kAnchor << int(VDevFansCommands::kOwnGroup);
    // An empty id, a user who is no anchor and an id of no user share one code.
    QTest::newRow("no anchor") << kViewer << "1"
                               << "" << int(VDevFansCommands::kNoAnchor);
    QTest::newRow("a user who is no anchor") << kViewer << "1"
                                             << "10003" << int(VDevFansCommands::kNoAnchor);
    QTest::newRow("an unknown user") << kViewer << "1"
                                     << "39999" << int(VDevFansCommands::kNoAnchor);
    // 0 and 5 are refused as unknown durations, while 4 in the last row gets past that check and
    // fails on the price.
    QTest::newRow("duration 0") << kViewer << "0" << kAnchor << int(VDevFansCommands::kNoSuchGuard);
    QTest::newRow("duration 5") << kViewer << "5" << kAnchor << int(VDevFansCommands::kNoSuchGuard);
    // The wallet is not set here: the row relies on the demo balance of 10003 being below the
    // price of duration 4.
    QTest::newRow("short of diamonds") << "10003"
                                       << "4" << kAnchor << int(VDevFansCommands::kLackDiamond);
}

// A refused purchase takes nothing and lengthens nothing.
void TstDevGuards::buyRefusals()
{
    QFETCH(QString, buyer);
    QFETCH(QString, id);
    QFETCH(QString, anchor);
    QFETCH(int, code);
    QVERIFY(loginSession(buyer, passwordOf(buyer)));
    // Balance and end are read before the request, to be compared afterwards.
    const double diamonds = VDevEconomy::diamondOf(*m_server, buyer);
    // The demo anchor's group is watched in each row, also where the row names another anchor or
    // none.
    const qint64 end = VDevFansCommands::overtimeOf(*m_server, kAnchor, buyer);
    const KxServerResponse reply = requestFields(kBuy, { { "id", id }, { "anchorId", anchor } });
    QCOMPARE(reply.code, code);
    QVERIFY(!reply.text.isEmpty());
    QCOMPARE(VDevEconomy::diamondOf(*m_server, buyer), diamonds);
    QCOMPARE(VDevFansCommands::overtimeOf(*m_server, kAnchor, buyer), end);
}

void TstDevGuards::phoneRule_data()
{
    // Rule "0" asks for a bound phone and rule "1" does not, so the same buyer without a phone is
    // refused under the first and served under the second.
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("code");
    QTest::newRow("rule 0, no phone") << "0"
                                      << "" << int(VDevFansCommands::kPhoneRequired);
    QTest::newRow("rule 0, a bound phone") << "0"
                                           << "13900000001" << 1;
    QTest::newRow("rule 1, no phone") << "1"
                                      << "" << 1;
}

void TstDevGuards::phoneRule()
{
    QFETCH(QString, rule);
    QFETCH(QString, phone);
    QFETCH(int, code);
    // Rule and phone are both in place before the purchase. An empty phone stands for none bound.
    setPhoneRule(rule);
    VDevPhoneCommands::setMobile(*m_server, kViewer, phone);
    QVERIFY(loginSession(kViewer, passwordOf(kViewer)));
    // The rows expecting 1 also need a demo balance that covers duration 1, as no wallet is set
    // here.
    QCOMPARE(requestFields(kBuy, { { "id", "1" }, { "anchorId", kAnchor } }).code, code);
}

// The demo viewer is a guard of the demo anchor: 30 days more from the
// membership's end, the price taken and pushed, no welcome of a new guard.
void TstDevGuards::renewalRunsOnFromItsOwnEnd()
{
    QVERIFY(loginSession(kViewer, passwordOf(kViewer)));
    const QString session = config()->getConfig(QStringLiteral("sessionId"));
    PushLink link;
    // Opened before the room is entered and the purchase made, so that the pushes of both can
    // reach it.
    QVERIFY(link.open(*m_server, session));
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    const qint64 end = VDevFansCommands::overtimeOf(*m_server, kAnchor, kViewer);
    // The membership must still be running. Only then does adding to its end give another result
    // than adding to the present time.
    QVERIFY(end > QDateTime::currentMSecsSinceEpoch());
    const int members = VDevFansCommands::memberCount(*m_server, kAnchor);
    // Duration 1 costs 1000, so 1500 leaves 500, which is too little for the second purchase
    // below.
    VDevEconomy::setDiamondOf(*m_server, kViewer, 1500);
    QCOMPARE(requestFields(kBuy, { { "id", "1" }, { "anchorId", kAnchor } }).code, 1);
    QCOMPARE(VDevEconomy::diamondOf(*m_server, kViewer), 500.0);
    // Exact to the millisecond, since a renewal adds 30 days to the old end and no clock reading
    // enters the sum.
    QCOMPARE(VDevFansCommands::overtimeOf(*m_server, kAnchor, kViewer), end + 30 * kDayMs);
    // A renewal lengthens the buyer's entry and adds no second one.
    QCOMPARE(VDevFansCommands::memberCount(*m_server, kAnchor), members);
    const QList<VProtoMsgPtr> balances = pushesNamed(link, QStringLiteral("UserResult.UpdateAttributes"));
    // Finding the balance push also shows that the link settled, which gives the empty result for
    // the broadcast its meaning.
    QVERIFY(!balances.isEmpty());
    QVERIFY(pushesNamed(link, QStringLiteral("BroadcastResult.CommonBroadCast")).isEmpty());
    // Too little left for another month: 2006, nothing taken.
    QCOMPARE(requestFields(kBuy, { { "id", "1" }, { "anchorId", kAnchor } }).code, int(VDevFansCommands::kLackDiamond));
    QCOMPARE(VDevEconomy::diamondOf(*m_server, kViewer), 500.0);
}

// Asking a membership of an unknown anchor (as the pages do) makes no group of it.
void TstDevGuards::lookUpAddsNoGroup()
{
    QVERIFY(loginSession(QStringLiteral("10006"), passwordOf(QStringLiteral("10006"))));
    // An end of 0 means no membership. The lookup has to come before the request: if it had
    // created a group for 99999, the request would find one instead of answering kUnknownAnchor.
    QCOMPARE(VDevFansCommands::overtimeOf(*m_server, QStringLiteral("99999"), QStringLiteral("10006")), 0);
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.getFansGroupData"), { { "liveUserId", "99999" } }).code,
             VDevFansCommands::kUnknownAnchor);
}

// A user new to the group is listed with the duration's days from now on,
// and the room the buyer is in is told of the new guard.
void TstDevGuards::firstPurchaseJoins()
{
    const QString buyer = QStringLiteral("10006");
    QVERIFY(loginSession(buyer, passwordOf(buyer)));
    PushLink link;
    QVERIFY(link.open(*m_server, config()->getConfig(QStringLiteral("sessionId"))));
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
    // Makes sure the buyer is not a guard yet, or the purchase would count as a renewal.
    QCOMPARE(VDevFansCommands::overtimeOf(*m_server, kAnchor, buyer), 0);
    const int members = VDevFansCommands::memberCount(*m_server, kAnchor);
    // Duration 2 costs 5400 for 180 days: 6000 leaves 600.
    VDevEconomy::setDiamondOf(*m_server, buyer, 6000);
    // Taken just before the purchase, as the lower edge of the window for the new end.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(requestFields(kBuy, { { "id", "2" }, { "anchorId", kAnchor } }).code, 1);
    QCOMPARE(VDevEconomy::diamondOf(*m_server, buyer), 600.0);
    QCOMPARE(VDevFansCommands::memberCount(*m_server, kAnchor), members + 1);
    const qint64 end = VDevFansCommands::overtimeOf(*m_server, kAnchor, buyer);
    // The server reads its own clock during the request, so the end can't be known exactly. It
    // must lie 180 days after some moment between before and now.
    QVERIFY(end >= before + 180 * kDayMs && end <= QDateTime::currentMSecsSinceEpoch() + 180 * kDayMs);
    const KxServerResponse data
        = requestFields(QStringLiteral("LiveRoomCmd.getFansGroupData"), { { "liveUserId", kAnchor } });
    QCOMPARE(data.code, 1);
    // What the pages are served must agree with what the server holds: the same end, and the new
    // guard already counted.
    QCOMPARE(data.pbMsg->intValue(QStringLiteral("myOvertime")), end);
    QCOMPARE(data.pbMsg->intValue(QStringLiteral("fansGroupCount")), qint64(members + 1));
    const QList<VProtoMsgPtr> notices = pushesNamed(link, QStringLiteral("BroadcastResult.CommonBroadCast"));
    // One purchase gives one notice, so first() below is the notice of this buyer.
    QCOMPARE(notices.size(), 1);
    QVERIFY(notices.first());
    QCOMPARE(notices.first()->intValue(QStringLiteral("noticType")), qint64(1));
    QCOMPARE(notices.first()->stringValue(QStringLiteral("userId")), buyer);
    QCOMPARE(notices.first()->stringValue(QStringLiteral("targetId")), kAnchor);
    // Carries the days bought as text, not the duration's id 2.
    QCOMPARE(notices.first()->stringValue(QStringLiteral("param")), QStringLiteral("180"));
}

void TstDevGuards::renames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    // One and two characters are accepted, three are refused.
    QTest::newRow("two characters") << "星河" << 1;
    QTest::newRow("one letter") << "A" << 1;
    QTest::newRow("empty") << "" << int(VDevFansCommands::kBadGroupName);
    // Two blanks would pass by length, so this row shows that blank names are refused for
    // themselves.
    QTest::newRow("blank") << "  " << int(VDevFansCommands::kBadGroupName);
    QTest::newRow("three characters") << "守护团" << int(VDevFansCommands::kBadGroupName);
    // Two characters long as well, so the length rule lets it through and only the word list can
    // refuse it.
    QTest::newRow("a listed word") << "违禁" << int(VDevFansCommands::kListedName);
}

void TstDevGuards::renames()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    // Kept for the refused rows, where the old name must still stand after the request.
    const QString before = VDevFansCommands::groupName(*m_server, kAnchor);
    QVERIFY(loginSession(kAnchor, passwordOf(kAnchor)));
    QCOMPARE(requestFields(kRename, { { "name", name } }).code, code);
    QCOMPARE(VDevFansCommands::groupName(*m_server, kAnchor), code == 1 ? name : before);
}

// The command names no group: a viewer renames only a group of his own.
void TstDevGuards::renameTouchesOnlyTheCallersGroup()
{
    // Read before the viewer's rename, to show afterwards that the anchor's group kept its name.
    const QString anchorsName = VDevFansCommands::groupName(*m_server, kAnchor);
    QVERIFY(loginSession(kViewer, passwordOf(kViewer)));
    QCOMPARE(requestFields(kRename, { { "name", "星河" } }).code, 1);
    QCOMPARE(VDevFansCommands::groupName(*m_server, kAnchor), anchorsName);
    // The new name lands on the group of the logged-in user, although the viewer is no anchor.
    QCOMPARE(VDevFansCommands::groupName(*m_server, kViewer), QStringLiteral("星河"));
}

// Over 150 demo guards by contribution; each row sets its days and both flags.
void TstDevGuards::demoGuardsPageByPage()
{
    QVERIFY(loginSession(kViewer, passwordOf(kViewer)));
    const int members = VDevFansCommands::memberCount(*m_server, kAnchor);
    // More than one page of 100, so the second request below has rows to bring.
    QVERIFY(members > 150);
    QList<VProtoMsgPtr> rows;
    // start counts from 1 and end is included: 1 to 100 and 101 to 199 join without a gap or an
    // overlap. The two pages hold 199 rows at most, so a longer demo list needs another page here.
    for (const auto& page : { qMakePair(1, 100), qMakePair(101, 199) }) {
        const KxServerResponse reply
            = requestFields(QStringLiteral("LiveRoomCmd.getFansGroupList"),
                            { { "liveUserId", kAnchor }, { "start", page.first }, { "end", page.second } });
        QCOMPARE(reply.code, 1);
        rows += reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    }
    QCOMPARE(rows.size(), members);
    QSet<int> days;
    // The highest possible value, so the first row passes whatever its contribution.
    qint64 previous = std::numeric_limits<qint64>::max();
    for (const VProtoMsgPtr& row : rows) {
        // Presence is asked, not the value: a false flag or a 0 must be sent as well.
        for (const char* field : { "isWarriorCloak", "userIsWarriorCloak", "buyFansMaxDay", "contribute", "baseVo" })
            QVERIFY2(row->hasField(QLatin1String(field)), field);
        // Equal contributions may follow each other, a higher one may not. As the pages were
        // joined before, this also covers the step from row 100 to row 101.
        QVERIFY(row->intValue(QStringLiteral("contribute")) <= previous);
        previous = row->intValue(QStringLiteral("contribute"));
        days.insert(int(row->intValue(QStringLiteral("buyFansMaxDay"))));
    }
    // The first three rows are fixed demo guards: the highest contribution, one with
    // userIsWarriorCloak set, and the viewer with 9999. Changing the demo contributions can move
    // them and break these lines.
    QCOMPARE(rows.first()->intValue(QStringLiteral("contribute")), qint64(123456789));
    QVERIFY(rows.at(1)->boolValue(QStringLiteral("userIsWarriorCloak")));
    QCOMPARE(rows.at(2)->getMutableMessage(QStringLiteral("baseVo"))->stringValue(QStringLiteral("userId")), kViewer);
    QCOMPARE(rows.at(2)->intValue(QStringLiteral("contribute")), qint64(9999));
    // Each of these day values must occur in at least one row; which row has it doesn't matter.
    for (int threshold : { 30, 180, 360, 36000 })
        QVERIFY2(days.contains(threshold), qPrintable(QString::number(threshold)));
}

CV_TEST_MAIN(TstDevGuards)
#include "tst_devguards.moc"
