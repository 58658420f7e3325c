// The room-data requests of the live manager against the in-process local
// server: first live room, talent timing, title and logo, online members, an
// anchor going up live and the prank-card entry.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LiveRoomTestSupport.h"
#include "LoginChainFixture.h"
#include "stEnterRoom.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// The id of the account that loginViewer() logs in; the requests below are expected to carry it as
// userId.
const QString kViewer = QStringLiteral("10001");
const QString kRoomList = QStringLiteral("CenterCmd.getLiveRoomList");
const QString kRoomData = QStringLiteral("LiveRoomCmd.getLiveRoomData");
const QString kNameAndLogo = QStringLiteral("LiveRoomCmd.getNameAndLogo");
const QString kLiveUserInfo = QStringLiteral("LiveRoomCmd.getLiveUserInfo");

void setConfigured(const char* key, const QString& value)
{
    VGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

// How the local server treats one command in a data row. The kind picks the handler in answer(),
// and nameAndLogo also derives from it whether a rejection carries a plain text or a code.
enum class VAnswer
{
    Server,
    Fields,
    Bare,
    Refused
};
} // namespace

// QTest stores the column values as QVariant, so the enum has to be a known meta type before the
// first addColumn or QFETCH uses it. The macro must stand at global scope, hence outside the
// anonymous namespace.
Q_DECLARE_METATYPE(VAnswer)

class TestRoomData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstLiveRoom_data();
    void firstLiveRoom();
    void talentTiming_data();
    void talentTiming();
    void talentNameAsTheRecordHoldsIt();
    void talentFailureLines_data();
    void talentFailureLines();
    void nameAndLogo_data();
    void nameAndLogo();
    void onlineMembers_data();
    void onlineMembers();
    void upLive_data();
    void upLive();
    void prankCardEntry();

private:
    VDevServer& server() { return m_fixture->server(); }
    void answer(const QString& command, VAnswer kind, const QVariantMap& fields);

    // Built by init() and released by cleanup() around every data row. server() dereferences it,
    // so it may only be called between the two.
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TestRoomData::initTestCase()
{
    VLiveMgr::install();
    // The spies on sigEnterRoomByPanel keep each argument as a QVariant and the checks read the
    // record back with value<stEnterRoom>(), which needs the type registered first.
    qRegisterMetaType<stEnterRoom>();
}

void TestRoomData::init()
{
    // A new fixture for each row means that handlers set through answer() go away with their
    // server and cannot reach the next row. If start or login fails, the test function itself is
    // not run.
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
}

void TestRoomData::cleanup()
{
    // The server is stopped while the manager instances still exist, then the instances are reset,
    // and the fixture goes last because stopServer() is called through it.
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Sets the reply for one command and has to run before the request is sent. The fields count only
// for VAnswer::Fields; the other kinds ignore them.
void TestRoomData::answer(const QString& command, VAnswer kind, const QVariantMap& fields)
{
    switch (kind) {
    case VAnswer::Server:
        break;
    case VAnswer::Fields:
        // The handler runs after answer() has returned, so it holds its own copy of the fields; a
        // captured reference to the caller's map, often a temporary, would dangle.
        server().setHandler(command, [fields](const VDevRequest& request) { return replyOf(request, fields); });
        break;
    case VAnswer::Bare:
        answerWithoutMessage(server(), command);
        break;
    case VAnswer::Refused:
        // The code 3001 and this text come back in the expected log lines of two tests, and the
        // code also in nameAndLogo, so they have to be changed together.
        server().setHandler(command, [](const VDevRequest&) { return refusalOf(3001, QStringLiteral("请求失败")); });
        break;
    }
}

void TestRoomData::firstLiveRoom_data()
{
    QTest::addColumn<VAnswer>("kind");
    QTest::addColumn<QVariantMap>("fields");
    // An empty value means that no enter signal may come; an empty failureLog only skips the log
    // check and does not claim that nothing was logged.
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("failureLog");
    const QVariantList two { QVariantMap { { "roomId", "LP20001" } }, QVariantMap { { "roomId", "LP20002" } } };
    QTest::newRow("two rooms: the first")
        << VAnswer::Fields << QVariantMap { { "infos", two } } << QStringLiteral("LP20001") << QString();
    QTest::newRow("empty list") << VAnswer::Fields << QVariantMap { { "infos", QVariantList() } } << QString()
                                << QString();
    QTest::newRow("a viewer has none") << VAnswer::Server << QVariantMap() << QString() << QString();
    QTest::newRow("no message") << VAnswer::Bare << QVariantMap() << QString()
                                << QStringLiteral("CenterCmd_getLiveRoomList出现未知错误");
    // Here the text is expected in quotation marks, as QDebug writes a QString; talentFailureLines
    // strips them before it compares.
    QTest::newRow("refused") << VAnswer::Refused << QVariantMap() << QString()
                             << QStringLiteral("CenterCmd_getLiveRoomList fail \"请求失败\" 3001");
}

void TestRoomData::firstLiveRoom()
{
    QFETCH(VAnswer, kind);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, entered);
    QFETCH(QString, failureLog);
    answer(kRoomList, kind, fields);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy enter(live, &VLiveMgr::sigEnterRoomByPanel);
    CvLogCapture log;
    live->enterFirstLiveRoom();
    // The signal comes only once the answer is handled, so the commands are drained before
    // counting. Without this the rows that expect zero signals would pass too early.
    QVERIFY(drainLiveCommands());
    QVERIFY2(log.joined().contains(QStringLiteral("获取第一个房间且进入 \"10001\"")), qPrintable(log.joined()));
    if (!failureLog.isEmpty())
        QVERIFY2(log.joined().contains(failureLog), qPrintable(log.joined()));
    QCOMPARE(enter.count(), entered.isEmpty() ? 0 : 1);
    if (!entered.isEmpty())
        QCOMPARE(enter.first().first().value<stEnterRoom>().roomId, entered);
    // The newest request is the one under test, whatever was asked earlier for the same command.
    // The checks on it also run for the empty and failing rows, since the request does not depend
    // on the answer.
    const VDevRequest sent = server().requests(kRoomList).last();
    QCOMPARE(sent.message->stringValue(QStringLiteral("userId")), kViewer);
    QCOMPARE(sent.message->intValue(QStringLiteral("type")), 0);
    QCOMPARE(sent.message->intValue(QStringLiteral("start")), 0);
    QCOMPARE(sent.message->intValue(QStringLiteral("end")), 1);
}

// The expected rest is talentTime - (anchorLiveTime - liveTime), and a signal is due only when it
// is above 0.
void TestRoomData::talentTiming_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("remaining"); // -1: no signal
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("liveUserId");
    const QString anchor = QStringLiteral("20002");
    // All three parameters are int, so swapped values would compile unnoticed: the order is
    // liveTime, anchorLiveTime, talentTime.
    const auto reply = [anchor](int liveTime, int anchorLiveTime, int talentTime) {
        return QVariantMap { { "liveTime", liveTime },
                             { "anchorLiveTime", anchorLiveTime },
                             { "talentTime", talentTime },
                             { "liveUserId", anchor } };
    };
    // 60 - (130 - 100) = 30. No user record is added for the anchor, so the signal is expected to
    // give the id in place of a name.
    QTest::newRow("30 s left") << reply(100, 130, 60) << 30 << anchor << anchor;
    // 300 - (160 - 100) = 240.
    QTest::newRow("240 s left") << reply(100, 160, 300) << 240 << anchor << anchor;
    // 60 - (160 - 100) = 0: a rest of exactly 0 already sends no signal.
    QTest::newRow("talent time over") << reply(100, 160, 60) << -1 << QString() << anchor;
    // 300 - (400 - 100) = 0, the same limit reached with larger times.
    QTest::newRow("long over") << reply(100, 400, 300) << -1 << QString() << anchor;
    QTest::newRow("not live") << reply(0, 130, 60) << -1 << QString() << anchor;
    // Without a live user id the earlier one stays, and the signal names nobody.
    QTest::newRow("no live user id") << QVariantMap {
        { "liveTime", 100 }, { "anchorLiveTime", 130 }, { "talentTime", 60 }
    } << 30 << QString() << QStringLiteral("20009");
}

void TestRoomData::talentTiming()
{
    QFETCH(QVariantMap, fields);
    QFETCH(int, remaining);
    QFETCH(QString, name);
    QFETCH(QString, liveUserId);
    answer(kRoomData, VAnswer::Fields, fields);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = QStringLiteral("LP20002");
    // An id that differs from the anchor in the replies shows both outcomes: 20002 replaces it
    // when the reply names a live user, otherwise 20009 remains.
    live->liveUserId = QStringLiteral("20009");
    QSignalSpy talent(live, &VLiveMgr::sigStartTalentTime);
    live->getLiveRoomData();
    QVERIFY(drainLiveCommands());
    QCOMPARE(server().requests(kRoomData).last().message->stringValue(QStringLiteral("roomId")),
             QStringLiteral("LP20002"));
    QCOMPARE(live->liveUserId, liveUserId);
    // The times are stored in every row, also in those that send no signal; "not live" expects
    // liveTime 0 and talentTime 60.
    QCOMPARE(live->liveTime, fields.value(QStringLiteral("liveTime")).toInt());
    QCOMPARE(live->talentTime, fields.value(QStringLiteral("talentTime")).toInt());
    // The count is checked first because QCOMPARE returns on a mismatch, so first() below never
    // reads an empty spy.
    QCOMPARE(talent.count(), remaining < 0 ? 0 : 1);
    if (remaining >= 0) {
        QCOMPARE(talent.first().at(0).toString(), name);
        QCOMPARE(talent.first().at(1).toInt(), remaining);
    }
}

// A known user's nickname is taken as it is, also when it is empty.
void TestRoomData::talentNameAsTheRecordHoldsIt()
{
    const QString anchor = QStringLiteral("20077");
    // The record is created from the id alone and gets no nickname. That is the difference from
    // talentTiming, where no record is added and the id stands in for the name.
    vUserInfoManager::getInstance()->addUserInfo(QSharedPointer<vUserInfo>::create(anchor));
    answer(kRoomData, VAnswer::Fields,
           { { "liveTime", 100 }, { "anchorLiveTime", 130 }, { "talentTime", 60 }, { "liveUserId", anchor } });
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = QStringLiteral("LP20002");
    QSignalSpy talent(live, &VLiveMgr::sigStartTalentTime);
    live->getLiveRoomData();
    QVERIFY(drainLiveCommands());
    QCOMPARE(talent.count(), 1);
    QCOMPARE(talent.first().at(0).toString(), QString());
    QCOMPARE(talent.first().at(1).toInt(), 30);
}

// The talent request logs a refusal; a reply without message has no line of its own.
void TestRoomData::talentFailureLines_data()
{
    QTest::addColumn<VAnswer>("kind");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("refused") << VAnswer::Refused << QStringList { "getLiveRoomData fail 请求失败 3001" };
    QTest::newRow("no message") << VAnswer::Bare << QStringList {};
}

void TestRoomData::talentFailureLines()
{
    QFETCH(VAnswer, kind);
    QFETCH(QStringList, lines);
    answer(kRoomData, kind, {});
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = QStringLiteral("LP20002");
    CvLogCapture log;
    live->getLiveRoomData();
    QVERIFY(drainLiveCommands());
    QStringList written;
    for (QString line : log.takeLines()) {
        // Removing the quotation marks lets the expected line be written plainly; the loop
        // variable is a copy, so it can be edited.
        line.remove(QLatin1Char('"'));
        // Lines that begin with the request's name are kept, and so is any line that mentions
        // ProtoMessage: a complaint about the missing message would thus fail the "no message"
        // row.
        if (line.startsWith(QLatin1String("getLiveRoomData")) || line.contains(QLatin1String("ProtoMessage")))
            written << line;
    }
    // The whole list is compared, so a line logged twice fails as well.
    QCOMPARE(written, lines);
}

void TestRoomData::nameAndLogo_data()
{
    QTest::addColumn<VAnswer>("kind");
    // 1 expects success, 0 a rejection without a code, and any other value the code of the
    // rejection.
    QTest::addColumn<int>("code"); // 1: resolves
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("logoPath"); // after the image server's address
    QTest::newRow("title and logo") << VAnswer::Fields << 1 << QStringLiteral("我的直播间")
                                    << QStringLiteral("room/a.png");
    // The viewer has no room title: 3020 keeps what was there.
    QTest::newRow("no title (3020)") << VAnswer::Server << 1 << QStringLiteral("旧标题") << QStringLiteral("old.png");
    QTest::newRow("no message") << VAnswer::Bare << 0 << QStringLiteral("旧标题") << QStringLiteral("old.png");
    QTest::newRow("refused") << VAnswer::Refused << 3001 << QStringLiteral("旧标题") << QStringLiteral("old.png");
}

void TestRoomData::nameAndLogo()
{
    QFETCH(VAnswer, kind);
    QFETCH(int, code);
    QFETCH(QString, title);
    QFETCH(QString, logoPath);
    answer(kNameAndLogo, kind, { { "name", "我的直播间" }, { "roomUrl", "room/a.png" } });
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString imageServer = goLiveConfigured("ImageResServer");
    // Known old values tell a kept title and logo apart from cleared ones in the rows where the
    // reply brings none.
    live->roomTitle = QStringLiteral("旧标题");
    live->roomLogoUrl = imageServer + QStringLiteral("old.png");
    const auto outcome = trackVoid(live->getNameAndLogo());
    QVERIFY(waitSettled(outcome));
    QCOMPARE(outcome->rejected, code != 1);
    // A reply without its message rejects with the plain text, any other failure with the code.
    QCOMPARE(outcome->kxError, code != 1 && kind != VAnswer::Bare);
    // A resolved outcome has code 0, so the column's 1 maps to 0, while 0 and 3001 are compared as
    // they are.
    QCOMPARE(outcome->code, code == 1 ? 0 : code);
    if (kind == VAnswer::Bare)
        QCOMPARE(outcome->text, QStringLiteral("直播间标题和LOGO数据空"));
    QCOMPARE(live->roomTitle, title);
    // The reply holds only the relative path; the manager is expected to put the configured image
    // server in front of it, as in the old value set above.
    QCOMPARE(live->roomLogoUrl, imageServer + logoPath);
}

void TestRoomData::onlineMembers_data()
{
    QTest::addColumn<bool>("moved");
    QTest::newRow("still in the room") << false;
    QTest::newRow("room changed before the answer") << true;
}

void TestRoomData::onlineMembers()
{
    QFETCH(bool, moved);
    const QString roomId = QStringLiteral("880001");
    setConfigured("roomId", roomId);
    // The room changes while the server answers.
    server().setHandler(QStringLiteral("RoomCmd.getOnlines"), [moved](const VDevRequest& request) {
        // The configured room changes before the reply is built, so the manager finds 880003 when
        // the answer for 880001 arrives. It then has to drop the list: no rows and no sort signal.
        if (moved)
            setConfigured("roomId", QStringLiteral("880003"));
        return replyOf(request, { { "datas", QVariantList { 3 } } });
    });
    VLiveMgr* live = VLiveMgr::getInstance();
    vUserListModel* model = live->getOnlineUserModel();
    // Attached before the first insertion, so that it checks the model's consistency on every
    // later change and reports a violation as a test failure.
    QAbstractItemModelTester tester(model);
    // Only the row that stays in the room starts with a member; the other one needs an empty model
    // for its row count of 0.
    if (!moved)
        model->addUser(QStringLiteral("10002")); // listed first by the server
    // The signal is overloaded, so the QString version has to be named.
    QSignalSpy sorted(live, qOverload<QString>(&VLiveMgr::sigOnlineMemberSort));
    const auto outcome = trackVoid(live->refreshOnlineMembers(roomId));
    QVERIFY(waitSettled(outcome));
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    if (moved) {
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(sorted.count(), 0);
        return;
    }
    // The listed members follow the one already there, which is not added twice.
    const QVector<QString> ids = model->userIds();
    // Only the first three ids are fixed, and further members may follow. The count on the next
    // line covers the whole list, so a late duplicate of 10002 is found too.
    QCOMPARE(ids.mid(0, 3), (QVector<QString> { QStringLiteral("10002"), kViewer, QStringLiteral("10003") }));
    QCOMPARE(ids.count(QStringLiteral("10002")), 1);
    QCOMPARE(sorted.count(), 1);
    QCOMPARE(sorted.first().first().toString(), roomId);
}

// Each column switches one part of the result: self the own-anchor signal and request, talentTime
// the talent signal, inRoom the info signal, and roomType 2 the no-anchor label signal. The second
// row turns all of them off.
void TestRoomData::upLive_data()
{
    QTest::addColumn<bool>("self");
    QTest::addColumn<int>("talentTime");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<int>("roomType");
    QTest::newRow("own, talent show, channel room") << true << 5 << true << 2;
    QTest::newRow("another anchor, no talent show") << false << 0 << false << 1;
    // Not in the user cache: the talent show names the anchor by id.
    QTest::newRow("another anchor, talent show") << false << 60 << true << 1;
}

void TestRoomData::upLive()
{
    QFETCH(bool, self);
    QFETCH(int, talentTime);
    QFETCH(bool, inRoom);
    QFETCH(int, roomType);
    setConfigured("roomId", QStringLiteral("880002"));
    VLiveMgr* live = VLiveMgr::getInstance();
    // The manager's state is set by hand because no room is entered here; the broadcast handler
    // reads it when it is called below.
    live->talentTime = talentTime;
    live->inRoom = inRoom;
    live->roomType = roomType;
    QSignalSpy myself(live, &VLiveMgr::sigMyselfUpLiveSuccess);
    QSignalSpy talent(live, &VLiveMgr::sigStartTalentTime);
    QSignalSpy bandit(live, &VLiveMgr::sigControlBanditButton);
    QSignalSpy tyrant(live, &VLiveMgr::sigClearTyrantData);
    QSignalSpy infoUi(live, &VLiveMgr::sigShowInfoUI_UpLive);
    QSignalSpy noAnchor(live, &VLiveMgr::sigHideLabelNoAnchor);
    const QString anchor = self ? kViewer : QStringLiteral("20002");

    live->processUpLiveBroadcast(anchor);
    QVERIFY(drainLiveCommands());
    QCOMPARE(myself.count(), self ? 1 : 0);
    const QList<VDevRequest> sent = server().requests(kLiveUserInfo);
    // Live user info is requested only when the viewer is the one going live; for another anchor
    // nothing may be sent.
    QCOMPARE(sent.size(), self ? 1 : 0);
    if (self) {
        QCOMPARE(sent.first().message->stringValue(QStringLiteral("userId")), anchor);
        // The room id sent is the configured one set at the start; this test does not set
        // currentRoomId.
        QCOMPARE(sent.first().message->stringValue(QStringLiteral("roomId")), QStringLiteral("880002"));
    }
    QCOMPARE(talent.count(), talentTime > 0 ? 1 : 0);
    if (talentTime > 0) {
        // For the viewer any non-empty name will do; the exact value is checked only for the other
        // anchor, where it is the id.
        QVERIFY(!talent.first().at(0).toString().isEmpty());
        if (!self)
            QCOMPARE(talent.first().at(0).toString(), anchor);
        // The signal carries one less than the stored time: 5 gives 4 and 60 gives 59.
        QCOMPARE(talent.first().at(1).toInt(), talentTime - 1);
    }
    // This signal and the tyrant one are expected once in every row, with the same arguments,
    // whoever goes live.
    QCOMPARE(bandit.count(), 1);
    QCOMPARE(bandit.first().first().toBool(), true);
    QCOMPARE(tyrant.count(), 1);
    QCOMPARE(tyrant.first().first().toInt(), 0);
    QCOMPARE(infoUi.count(), inRoom ? 1 : 0);
    QCOMPARE(noAnchor.count(), roomType == 2 ? 1 : 0);
}

void TestRoomData::prankCardEntry()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy enter(live, &VLiveMgr::sigEnterRoomByPanel);
    // The slot is called by name, so a renamed slot or a changed parameter is noticed only at run
    // time, when invokeMethod returns false. The count is read without waiting, so the slot has to
    // emit before it returns.
    QVERIFY(QMetaObject::invokeMethod(live, "sltUsePrankCardEnterRoom", Q_ARG(QString, QStringLiteral("LP10002"))));
    QCOMPARE(enter.count(), 1);
    const stEnterRoom record = enter.first().first().value<stEnterRoom>();
    QCOMPARE(record.roomId, QStringLiteral("LP10002"));
    QCOMPARE(record.source, 23);
    QVERIFY(!record.bConfirmLeave);
    QVERIFY(record.anchorId.isEmpty());
}

CV_TEST_MAIN(TestRoomData)
#include "tst_roomdata.moc"
