#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevContactCommands.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoKeyMgr.h"

#include <QHash>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kSimple = QStringLiteral("10003");

const QHash<QString, QString>& demoPasswords()
{
    static const QHash<QString, QString> passwords { { kViewer, QStringLiteral("demo1234") },
                                                     { kAnchor, QStringLiteral("anchor1234") },
                                                     { kSimple, QStringLiteral("123456") } };
    return passwords;
}

// "list.0.friendId" walks repeated message fields by index; "#list" is the
// number of elements of a repeated field.
QString valueAt(VProtoBufMessage& msg, const QString& path)
{
    if (path.startsWith(QLatin1Char('#')))
        return QString::number(msg.getFieldSize(path.mid(1)));
    const QStringList parts = path.split(QLatin1Char('.'));
    if (parts.size() < 3)
        return msg.hasField(path) ? msg.stringValue(path) : QStringLiteral("<absent>");
    const QList<VProtoMsgPtr> entries = msg.getMutableRepeatedPtrField(parts.at(0));
    const int index = parts.at(1).toInt();
    if (index >= entries.size())
        return QStringLiteral("<no element>");
    return valueAt(*entries.at(index), parts.mid(2).join(QLatin1Char('.')));
}

using Expected = QMap<QString, QString>;
} // namespace

class TstDevContacts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void demoData_data();
    void demoData();
    void rightsRefused_data();
    void rightsRefused();
    void friendRequests_data();
    void friendRequests();
    void followTwice_data();
    void followTwice();
    void friendPagesOfIndexAndSize_data();
    void friendPagesOfIndexAndSize();
    void friendChatFields();
    void blackListMode();
    void remarkKeptPlain();

private:
    void loginAs(const QString& userId);
    int pageCount(const QString& command);

    std::unique_ptr<VDevServer> m_server;
};

void TstDevContacts::initTestCase()
{
    initComlane();
}

void TstDevContacts::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevContacts::cleanup()
{
    stopCommandServer(m_server);
}

// The session of the user goes with every later command.
void TstDevContacts::loginAs(const QString& userId)
{
    QVERIFY(loginSession(userId, demoPasswords().value(userId)));
}

int TstDevContacts::pageCount(const QString& command)
{
    const KxServerResponse reply = requestFields(command, { { "index", 0 }, { "size", 30 } });
    return reply.code == 1 && reply.pbMsg ? int(reply.pbMsg->intValue(QStringLiteral("friendCount"))) : -1;
}

void TstDevContacts::demoData_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<Expected>("expected");
    const auto row = [](const char* name, const QString& caller, const char* command, const QVariantMap& fields,
                        const Expected& expected) {
        QTest::newRow(name) << caller << QString::fromLatin1(command) << fields << expected;
    };
    row("friend page", kViewer, "FriendCmd.getFriendPageList", { { "index", 0 }, { "size", 30 } },
        { { "friendCount", "1" },
          { "#list", "1" },
          { "list.0.friendId", kAnchor },
          { "list.0.nickName", "演示主播" },
          { "list.0.remark", "演示主播" },
          { "list.0.online", "false" } });
    row("friend page with the users' fields", kAnchor, "FriendCmd.getFriendPageList",
        { { "index", 0 }, { "size", 30 } },
        { { "#list", "4" },
          { "list.0.friendId", kViewer },
          { "list.0.sex", "1" },
          { "list.0.age", "<absent>" },
          { "list.0.isHighRiskProhibitUser", "false" },
          { "list.2.friendId", "10006" },
          { "list.2.sex", "2" },
          { "list.2.age", "24" },
          { "list.2.isHighRiskProhibitUser", "true" },
          { "list.3.friendId", "10010" } });
    row("follow state outside a room", kViewer, "LiveRoomCmd.getLiveUserInfo",
        { { "userId", kAnchor }, { "roomId", "" } }, { { "myFollows", "true" } });
    row("follow state of a user not followed", kViewer, "LiveRoomCmd.getLiveUserInfo",
        { { "userId", kSimple }, { "roomId", "880001" } }, { { "myFollows", "false" } });
    row("friend page past the end", kViewer, "FriendCmd.getFriendPageList", { { "index", 1 }, { "size", 30 } },
        { { "friendCount", "1" }, { "#list", "0" } });
    row("close friend page", kViewer, "FriendCmd.getCloseFriendPageList", { { "index", 0 }, { "size", 30 } },
        { { "friendCount", "1" }, { "list.0.friendId", kSimple } });
    row("add friend", kAnchor, "MyCmd.addFriend", { { "friendId", kSimple } }, { { "data", "1" } });
    row("delete friend", kViewer, "MyCmd.delFriend", { { "friendId", kAnchor } }, {});
    row("friend remark", kViewer, "MyCmd.setFriendRemark", { { "userId", kAnchor }, { "friendRemark", "老友" } }, {});
    row("add close friend", kViewer, "CloseFriendCmd.AddCloseFriend", { { "friendId", kAnchor } }, {});
    row("delete close friend", kViewer, "CloseFriendCmd.DelCloseFriend", { { "friendId", kSimple } }, {});
    row("close friend remark", kViewer, "CloseFriendCmd.AddCloseFriendRemark",
        { { "friendId", kSimple }, { "friendRemark", "密友" } }, {});
    row("black list", kViewer, "MyCmd.getBlackFriendList", {}, { { "#userIds", "0" } });
    row("stranger message, known user", kViewer, "MyCmd.addStrangerMsg", { { "strangerId", kAnchor } },
        { { "canSendMsg", "true" } });
    row("stranger message, unknown user", kViewer, "MyCmd.addStrangerMsg", { { "strangerId", "99999" } },
        { { "canSendMsg", "false" } });
    row("private message", kViewer, "MyCmd.sendPrivateMsg", { { "receiveId", kAnchor }, { "msg", "你好" } }, {});
    row("user info", kViewer, "MyCmd.getUserInfo", { { "userId", kAnchor } }, {});
    row("contact groups", kViewer, "ContactCmd.getMyGroupInfoForContact", {},
        { { "#groups", "2" },
          { "groups.0.roomId", "G3001" },
          { "groups.0.roomName", "演示公会群" },
          { "groups.0.unionId", "7001" },
          { "groups.1.roomId", "B4001" },
          { "groups.1.nameplate", "神A8888" } });
    row("follow", kViewer, "LiveRoomCmd.addFollow", { { "userId", kSimple }, { "flag", true } }, {});
    row("follow list, live", kViewer, "LiveRoomCmd.getMyFollowListInfo", { { "type", 1 } },
        { { "livingType", "1" },
          { "#anchorList", "14" },
          { "anchorList.0.anchorId", "30101" },
          { "anchorList.0.roomType", "2" },
          { "anchorList.2.roomType", "4" },
          { "anchorList.0.closeTime", "<absent>" },
          { "anchorList.0.anchorLogo", "/app/logo/user/30101" } });
    row("follow list, not live", kViewer, "LiveRoomCmd.getMyFollowListInfo", { { "type", 2 } },
        { { "livingType", "2" },
          { "#anchorList", "9" },
          { "anchorList.0.anchorId", kAnchor },
          { "anchorList.0.roomId", "LP10002" },
          { "anchorList.0.anchorName", "演示主播" },
          { "anchorList.1.closeTime", "3小时前直播过" } });
    row("follow list, a page", kViewer, "LiveRoomCmd.getMyFollowListInfo", { { "type", 1 }, { "pageSize", 10 } },
        { { "#anchorList", "10" }, { "anchorList.9.anchorId", "30110" } });
    row("follow list, the page after an id", kViewer, "LiveRoomCmd.getMyFollowListInfo",
        { { "type", 1 }, { "pageSize", 10 }, { "lastId", "30110" } },
        { { "#anchorList", "4" }, { "anchorList.0.anchorId", "30111" } });
    row("follow list of another user", kSimple, "LiveRoomCmd.getMyFollowListInfo", { { "type", 1 } },
        { { "#anchorList", "0" } });
    row("recommended users", kViewer, "CenterCmd.getRecommendUserInfoList", { { "overLookUserId", kViewer } },
        { { "#list", "8" },
          { "list.0.userId", kAnchor },
          { "list.1.userId", kSimple },
          { "list.3.userId", "10006" },
          { "list.4.userId", "10007" },
          { "list.5.userId", "10008" },
          { "list.6.userId", "10009" },
          { "list.7.userId", "10010" } });
    row("recommended users by keyword", kViewer, "CenterCmd.getRecommendUserInfoList",
        { { "overLookUserId", kViewer }, { "keyword", "主播" } },
        { { "#list", "3" }, { "list.0.userId", kAnchor }, { "list.1.userId", "10006" }, { "list.2.userId", "10009" } });
    row("recommended users, crowd keyword, first page", kViewer, "CenterCmd.getRecommendUserInfoList",
        { { "keyword", "星河" }, { "start", 1 }, { "end", 10 } },
        { { "#list", "10" },
          { "list.0.userId", "20101" },
          { "list.0.nickname", "星河漫步者" },
          { "list.0.sex", "1" },
          { "list.0.headUrl", "/app/logo/user/randomMale/S001" },
          { "list.4.userIdCute", "6665" },
          { "list.9.userId", "20110" } });
    row("recommended users, crowd keyword, last page", kViewer, "CenterCmd.getRecommendUserInfoList",
        { { "keyword", "星河" }, { "start", 20 }, { "end", 28 } },
        { { "#list", "6" }, { "list.0.userId", "20120" }, { "list.5.userId", "20125" }, { "list.5.sex", "1" } });
    row("recommended users past the end", kViewer, "CenterCmd.getRecommendUserInfoList",
        { { "keyword", "星河" }, { "start", 26 }, { "end", 34 } }, { { "#list", "0" } });
    row("recommended users, no match", kViewer, "CenterCmd.getRecommendUserInfoList", { { "keyword", "查无此人" } },
        { { "#list", "0" } });
    row("recommended users by id", kViewer, "CenterCmd.getRecommendUserInfoList",
        { { "keyword", "10010" }, { "start", 1 }, { "end", 10 } },
        { { "#list", "1" }, { "list.0.userId", "10010" }, { "list.0.age", "18" } });
    row("room rank", kViewer, "CenterCmd.getLiveRoomRankList", { { "roomId", "LP10002" }, { "rankType", 1 } },
        { { "totalRank", "2345678" },
          { "list.0.rank", "1" },
          { "list.0.isAnonymous", "true" },
          { "list.1.rank", "2" },
          { "list.1.userId", kViewer },
          { "list.1.isAnonymous", "false" },
          { "list.3.userId", kSimple } });
    row("rank decoration", kViewer, "ActivityCmd.getRoomRankDecoration", { { "roomId", "880002" } },
        { { "currentLevel", "3" } });
    row("noble list", kViewer, "RoomCmd.getNobleList", { { "roomId", "LP10002" } },
        { { "nobleSizeNew", "4" }, { "#nobleList", "4" }, { "nobleList.0.nobleId", "3" } });
    row("noble list of an empty room", kViewer, "RoomCmd.getNobleList", { { "roomId", "880003" } },
        { { "nobleSizeNew", "0" } });
    row("speak spend", kViewer, "RoomCmd.getLiveRoomSpeakSpend", { { "roomId", "LP10002" } }, { { "data", "0" } });
    row("open mic", kViewer, "LiveRoomCmd.getLiveRoomIsOpenMic", { { "roomId", "LP10002" } }, { { "flag", "true" } });
    row("live list of a live room", kViewer, "LiveRoomCmd.getLiveRoomLiveList", { { "roomId", "LP10002" } },
        { { "liveUserId", kAnchor } });
    row("live list of a channel room", kViewer, "LiveRoomCmd.getLiveRoomLiveList", { { "roomId", "880001" } },
        { { "liveUserId", "" } });
    row("live user info", kViewer, "LiveRoomCmd.getLiveUserInfo", { { "userId", kAnchor }, { "roomId", "LP10002" } },
        { { "forbidTime", "0" } });
}

void TstDevContacts::demoData()
{
    QFETCH(QString, caller);
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(Expected, expected);
    loginAs(caller);
    const KxServerResponse reply = requestFields(command, fields);
    QCOMPARE(reply.code, 1);
    QVERIFY2(reply.pbMsg, qPrintable(command));
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(valueAt(*reply.pbMsg, it.key()), it.value());
}

void TstDevContacts::rightsRefused_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    const auto row = [](const char* name, const QString& caller, const char* command, const QVariantMap& fields) {
        QTest::newRow(name) << caller << QString::fromLatin1(command) << fields;
    };
    row("delete a stranger", kAnchor, "MyCmd.delFriend", { { "friendId", kSimple } });
    row("remark on a stranger", kAnchor, "MyCmd.setFriendRemark", { { "userId", kSimple }, { "friendRemark", "x" } });
    row("remark of eleven characters", kViewer, "MyCmd.setFriendRemark",
        { { "userId", kAnchor },
          { "friendRemark",
            "%E4%B8%80%E4%BA%8C%E4%B8%89%E5%9B%9B%E4%BA%94%E5%85%AD%E4%B8%83%E5%85%AB"
            "%E4%B9%9D%E5%8D%81%E5%A3%B9" } });
    row("close friend of a stranger", kAnchor, "CloseFriendCmd.AddCloseFriend", { { "friendId", kSimple } });
    row("drop close friend of a stranger", kAnchor, "CloseFriendCmd.DelCloseFriend", { { "friendId", kSimple } });
    row("close remark on a stranger", kAnchor, "CloseFriendCmd.AddCloseFriendRemark",
        { { "friendId", kSimple }, { "friendRemark", "x" } });
    row("confirm without a request", kAnchor, "MyCmd.confirmAddFriend",
        { { "friendId", kSimple }, { "passed", true } });
    row("add an unknown user", kViewer, "MyCmd.addFriend", { { "friendId", "99999" } });
    row("add oneself", kViewer, "MyCmd.addFriend", { { "friendId", kViewer } });
    row("message to an unknown user", kViewer, "MyCmd.sendPrivateMsg", { { "receiveId", "99999" }, { "msg", "x" } });
    row("message that skipped the word filter", kViewer, "MyCmd.sendPrivateMsg",
        { { "receiveId", kAnchor },
          { "msg", "{\"message_elem_array\":[{\"elem_type\":0,\"text_elem_content\":\"加微信\"}]}" } });
    row("info of an unknown user", kViewer, "MyCmd.getUserInfo", { { "userId", "99999" } });
}

// A refused command changes no list of the caller.
void TstDevContacts::rightsRefused()
{
    QFETCH(QString, caller);
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    loginAs(caller);
    const int friends = pageCount(QStringLiteral("FriendCmd.getFriendPageList"));
    const int closeFriends = pageCount(QStringLiteral("FriendCmd.getCloseFriendPageList"));
    const KxServerResponse reply = requestFields(command, fields);
    QCOMPARE(reply.code, VDevContactCommands::kNotAllowed);
    QVERIFY(!reply.text.isEmpty());
    QCOMPARE(pageCount(QStringLiteral("FriendCmd.getFriendPageList")), friends);
    QCOMPARE(pageCount(QStringLiteral("FriendCmd.getCloseFriendPageList")), closeFriends);
}

void TstDevContacts::friendRequests_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<int>("anchorFriends");
    QTest::newRow("accepted") << true << true << 5;
    QTest::newRow("declined") << true << false << 4;
    QTest::newRow("asked back") << false << false << 5;
}

// 10002 asks 10003 (data 1, again 134); 10003 confirms or asks back (data 2).
void TstDevContacts::friendRequests()
{
    QFETCH(bool, confirm);
    QFETCH(bool, passed);
    QFETCH(int, anchorFriends);
    loginAs(kAnchor);
    KxServerResponse reply = requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kSimple } });
    QCOMPARE(reply.code, 1);
    QCOMPARE(valueAt(*reply.pbMsg, QStringLiteral("data")), QStringLiteral("1"));
    QCOMPARE(requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kSimple } }).code,
             VDevContactCommands::kAlreadyApplied);

    loginAs(kSimple);
    if (confirm) {
        reply = requestFields(QStringLiteral("MyCmd.confirmAddFriend"),
                              { { "friendId", kAnchor }, { "passed", passed } });
        QCOMPARE(reply.code, 1);
    } else {
        reply = requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kAnchor } });
        QCOMPARE(reply.code, 1);
        QCOMPARE(valueAt(*reply.pbMsg, QStringLiteral("data")), QStringLiteral("2"));
    }
    // The request is used up either way.
    QCOMPARE(
        requestFields(QStringLiteral("MyCmd.confirmAddFriend"), { { "friendId", kAnchor }, { "passed", true } }).code,
        VDevContactCommands::kNotAllowed);

    loginAs(kAnchor);
    QCOMPARE(pageCount(QStringLiteral("FriendCmd.getFriendPageList")), anchorFriends);
    if (anchorFriends == 5)
        QCOMPARE(requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kSimple } }).code,
                 VDevContactCommands::kAlreadyApplied);
}

void TstDevContacts::followTwice_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("firstCode");
    QTest::newRow("follow a followed anchor") << kAnchor << true << VDevContactCommands::kAlreadyFollowed;
    QTest::newRow("unfollow a followed anchor") << kAnchor << false << 1;
    QTest::newRow("follow a new anchor") << kSimple << true << 1;
    QTest::newRow("unfollow a stranger") << kSimple << false << VDevContactCommands::kAlreadyFollowed;
}

// The second identical call always finds the state the first one left.
void TstDevContacts::followTwice()
{
    QFETCH(QString, anchor);
    QFETCH(bool, flag);
    QFETCH(int, firstCode);
    loginAs(kViewer);
    const QVariantMap fields { { "userId", anchor }, { "flag", flag } };
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.addFollow"), fields).code, firstCode);
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.addFollow"), fields).code,
             VDevContactCommands::kAlreadyFollowed);
    const KxServerResponse list = requestFields(QStringLiteral("LiveRoomCmd.getMyFollowListInfo"), { { "type", 2 } });
    QCOMPARE(list.code, 1);
    bool listed = false;
    for (const VProtoMsgPtr& entry : list.pbMsg->getMutableRepeatedPtrField(QStringLiteral("anchorList")))
        listed = listed || entry->stringValue(QStringLiteral("anchorId")) == anchor;
    QCOMPARE(listed, flag);
}

void TstDevContacts::friendPagesOfIndexAndSize_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("listed");
    QTest::newRow("count only") << 0 << 1 << 1;
    QTest::newRow("empty size") << 0 << 0 << 0;
    QTest::newRow("whole list") << 0 << 30 << 5;
    QTest::newRow("from the second") << 1 << 30 << 4;
    QTest::newRow("a middle page") << 2 << 2 << 2;
    QTest::newRow("past the end") << 5 << 30 << 0;
}

// After 10003 joins, 10002 has five friends (10001, 10003 and the demo
// friends 10005, 10006 and 10010) in id order.
void TstDevContacts::friendPagesOfIndexAndSize()
{
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(int, listed);
    loginAs(kAnchor);
    QCOMPARE(requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kSimple } }).code, 1);
    loginAs(kSimple);
    QCOMPARE(requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kAnchor } }).code, 1);
    loginAs(kAnchor);
    const KxServerResponse page
        = requestFields(QStringLiteral("FriendCmd.getFriendPageList"), { { "index", index }, { "size", size } });
    QCOMPARE(page.code, 1);
    QCOMPARE(valueAt(*page.pbMsg, QStringLiteral("friendCount")), QStringLiteral("5"));
    const QList<VProtoMsgPtr> list = page.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    QCOMPARE(list.size(), listed);
    const QStringList order { kViewer, kSimple, QStringLiteral("10005"), QStringLiteral("10006"),
                              QStringLiteral("10010") };
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(list.at(i)->stringValue(QStringLiteral("friendId")), order.at(index + i));
}

// What the friend chat reads of the user data: the relation of the asking
// user to each listed user (0 to itself), and the server's ban.
void TstDevContacts::friendChatFields()
{
    loginAs(kViewer);
    const KxServerResponse reply
        = requestFields(QStringLiteral("MyCmd.getUserOptList"),
                        { { "userIds", QStringList { kAnchor, "10010", "10006", kViewer } }, { "type", 0 } });
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    QStringList fields;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list")))
        fields << entry->stringValue(QStringLiteral("userId")) + QLatin1Char(' ')
                + entry->stringValue(QStringLiteral("friendStatus")) + QLatin1Char(' ')
                + entry->stringValue(QStringLiteral("isHighRiskProhibitUser"));
    QCOMPARE(fields, (QStringList { "10002 1 false", "10010 -1 false", "10006 -1 true", "10001 0 false" }));
    QCOMPARE(requestFields(QStringLiteral("MyCmd.delFriend"), { { "friendId", kAnchor } }).code, 1);
    const KxServerResponse after = requestFields(QStringLiteral("MyCmd.getUserOptList"),
                                                 { { "userIds", QStringList { kAnchor } }, { "type", 0 } });
    QCOMPARE(after.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))
                 .first()
                 ->stringValue(QStringLiteral("friendStatus")),
             QStringLiteral("-1"));
}

void TstDevContacts::blackListMode()
{
    VDevContactCommands::setBlackList(*m_server, kViewer, { kSimple, QStringLiteral("10010") });
    QCOMPARE(VDevContactCommands::blackListOf(*m_server, kViewer), (QStringList { kSimple, QStringLiteral("10010") }));
    QVERIFY(VDevContactCommands::blackListOf(*m_server, kAnchor).isEmpty());
    loginAs(kViewer);
    KxServerResponse reply = requestFields(QStringLiteral("MyCmd.getBlackFriendList"), {});
    QCOMPARE(reply.code, 1);
    QCOMPARE(reply.pbMsg->getRepeatedString(QStringLiteral("userIds")),
             (QStringList { kSimple, QStringLiteral("10010") }));
    loginAs(kAnchor);
    reply = requestFields(QStringLiteral("MyCmd.getBlackFriendList"), {});
    QVERIFY(reply.pbMsg->getRepeatedString(QStringLiteral("userIds")).isEmpty());
}

// A remark arrives percent-encoded and comes back plain in the owner's pages
// only; "" clears it; a friend deleted loses it.
void TstDevContacts::remarkKeptPlain()
{
    loginAs(kViewer);
    const QString encoded = QStringLiteral("%E8%80%81%20%E5%8F%8B%25");
    QCOMPARE(
        requestFields(QStringLiteral("MyCmd.setFriendRemark"), { { "userId", kAnchor }, { "friendRemark", encoded } })
            .code,
        1);
    QCOMPARE(requestFields(QStringLiteral("MyCmd.setFriendRemark"),
                           { { "userId", kSimple }, { "friendRemark", "%E5%AF%86" } })
                 .code,
             1);
    KxServerResponse page
        = requestFields(QStringLiteral("FriendCmd.getFriendPageList"), { { "index", 0 }, { "size", 30 } });
    QCOMPARE(valueAt(*page.pbMsg, QStringLiteral("list.0.friendRemark")), QStringLiteral("老 友%"));
    page = requestFields(QStringLiteral("FriendCmd.getCloseFriendPageList"), { { "index", 0 }, { "size", 30 } });
    QCOMPARE(valueAt(*page.pbMsg, QStringLiteral("list.0.friendRemark")), QStringLiteral("密"));

    loginAs(kAnchor);
    page = requestFields(QStringLiteral("FriendCmd.getFriendPageList"), { { "index", 0 }, { "size", 30 } });
    QCOMPARE(valueAt(*page.pbMsg, QStringLiteral("list.0.friendId")), kViewer);
    QCOMPARE(valueAt(*page.pbMsg, QStringLiteral("list.0.friendRemark")), QString());

    loginAs(kViewer);
    QCOMPARE(
        requestFields(QStringLiteral("MyCmd.setFriendRemark"), { { "userId", kSimple }, { "friendRemark", "" } }).code,
        1);
    page = requestFields(QStringLiteral("FriendCmd.getCloseFriendPageList"), { { "index", 0 }, { "size", 30 } });
    QCOMPARE(valueAt(*page.pbMsg, QStringLiteral("list.0.friendRemark")), QString());
    QCOMPARE(requestFields(QStringLiteral("MyCmd.delFriend"), { { "friendId", kAnchor } }).code, 1);
    loginAs(kAnchor);
    QCOMPARE(requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kViewer } }).code, 1);
    loginAs(kViewer);
    QCOMPARE(requestFields(QStringLiteral("MyCmd.addFriend"), { { "friendId", kAnchor } }).code, 1);
    page = requestFields(QStringLiteral("FriendCmd.getFriendPageList"), { { "index", 0 }, { "size", 30 } });
    QCOMPARE(valueAt(*page.pbMsg, QStringLiteral("list.0.friendId")), kAnchor);
    QCOMPARE(valueAt(*page.pbMsg, QStringLiteral("list.0.friendRemark")), QString());
}

CV_TEST_MAIN(TstDevContacts)
#include "tst_devcontacts.moc"
