// The brothers groups of the local server (imgroups.json): the own group's
// base data, a group's data and positions, the friends a member may invite,
// the invitations and their refusals, the user data's group fields and the
// ranking and level pages.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevServerClient.h"
#include "VDevBroGroupCommands.h"
#include "VDevServer.h"

#include <QHash>
#include <QTest>
#include <QUrl>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
// The accounts stand for the roles of the tests: 10001 is an ordinary member of B4001, 10002 its
// leader, 10003 a further member who may invite, 10010 the leader of B4002, and 10005 belongs to
// no group.
const QString kViewer = QStringLiteral("10001");
const QString kLeader = QStringLiteral("10002");
const QString kThird = QStringLiteral("10003");
const QString kRich = QStringLiteral("10010");
const QString kCloaked = QStringLiteral("10005");
const QString kGroup = QStringLiteral("B4001");
const QString kInvite = QStringLiteral("BroGroupCmd.inviteFriendJoinGroup");

const QHash<QString, QString>& broPasswords()
{
    // Built on the first call and kept for the run. An account a test logs in as has to be listed
    // here.
    static const QHash<QString, QString> passwords { { kViewer, QStringLiteral("demo1234") },
                                                     { kLeader, QStringLiteral("anchor1234") },
                                                     { kThird, QStringLiteral("123456") },
                                                     { kRich, QStringLiteral("demo5678") },
                                                     { kCloaked, QStringLiteral("cloak5678") } };
    return passwords;
}

// A field by a dotted path ("broGroupData.level", "broMemberList.3.userId",
// "#broMemberList" for a count); "<absent>" when it is not there.
QString valueAt(const VProtoMsgPtr& message, const QString& path)
{
    // Kept apart from "<absent>", so a failed comparison tells a missing message from a missing
    // field.
    if (!message)
        return QStringLiteral("<no message>");
    // Counts a field of the message itself; the rest of the text is taken as one name and not
    // split at dots.
    if (path.startsWith(QLatin1Char('#')))
        return QString::number(message->getFieldSize(path.mid(1)));
    VProtoMsgPtr at = message;
    const QStringList parts = path.split(QLatin1Char('.'));
    // Walks down to the message that holds the last part, which is read as a field after the loop.
    // For "broMemberList.3.userId" the first step sees that "3" is a number, moves to entry 3 and
    // skips the index; the loop then ends and userId is read.
    for (int i = 0; i + 1 < parts.size(); ++i) {
        bool isIndex = false;
        const int index = parts.value(i + 1).toInt(&isIndex);
        if (isIndex) {
            // value() gives a null pointer for an index past the end, which the check below turns
            // into "<absent>" instead of a crash.
            at = at->getMutableRepeatedPtrField(parts.at(i)).value(index);
            ++i;
        } else {
            at = at->getMutableMessage(parts.at(i));
        }
        if (!at)
            return QStringLiteral("<absent>");
    }
    // Numbers and booleans are read as text too, so a table can expect "3" or "true". hasField()
    // is asked first, because an unset field must not look like an empty one.
    return at->hasField(parts.last()) ? at->stringValue(parts.last()) : QStringLiteral("<absent>");
}

using Expected = QMap<QString, QString>;

struct Answer
{
    int code = 0;
    bool hasMessage = false;
    QString text;
};
} // namespace

// The data tables pair a caller with the paths and values expected from the reply, and the tests
// read them through valueAt(). A path that is not listed is not checked, so a row names just what
// it is about. Each row has a server of its own, so an invitation made in one test does not fill a
// position in another.
class TstDevBroGroups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initComlane(); }
    void init();
    void cleanup() { stopCommandServer(m_server); }

    void baseData_data();
    void baseData();
    void groupInfo_data();
    void groupInfo();
    void friendList_data();
    void friendList();
    void invitationRefusals_data();
    void invitationRefusals();
    void invitationTakesThePosition();
    void userDataFields_data();
    void userDataFields();
    void pages_data();
    void pages();

private:
    // Looks the password up by id; value() gives an empty string for an account that
    // broPasswords() does not list.
    void loginAs(const QString& userId) { QVERIFY(loginSession(userId, broPasswords().value(userId))); }

    std::unique_ptr<VDevServer> m_server;
};

void TstDevBroGroups::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevBroGroups::baseData_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<Expected>("expected");
    QTest::newRow("leader of B4001") << kLeader
                                     << Expected { { "broGroupId", "B4001" },
                                                   { "broGroupName", "演示兄弟团" },
                                                   { "level", "3" },
                                                   { "medalStatus", "true" },
                                                   { "medalIcon", "/app/images/bro/medal_3.png" } };
    // Only the id is expected here; the fields a leader gets are neither demanded nor ruled out.
    QTest::newRow("ordinary member") << kViewer << Expected { { "broGroupId", "B4001" } };
    QTest::newRow("leader of B4002") << kRich
                                     << Expected { { "broGroupId", "B4002" },
                                                   { "broGroupName", "兄弟会" },
                                                   { "level", "2" },
                                                   { "medalStatus", "true" },
                                                   { "medalIcon", "/app/images/bro/medal_2.png" } };
    // No group: code 1 and no reply message.
    QTest::newRow("in no group") << kCloaked << Expected {};
}

void TstDevBroGroups::baseData()
{
    QFETCH(QString, caller);
    QFETCH(Expected, expected);
    loginAs(caller);
    const KxServerResponse reply = request(QStringLiteral("BroGroupCmd.getBroGroupBaseData"));
    QCOMPARE(reply.code, 1);
    // An empty table means that there must be no message, which is more than a message without
    // fields. The loop below then has nothing to compare.
    QCOMPARE(bool(reply.pbMsg), !expected.isEmpty());
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(valueAt(reply.pbMsg, it.key()), it.value());
}

void TstDevBroGroups::groupInfo_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<int>("code");
    QTest::addColumn<Expected>("expected");
    // The fields every role sees alike. The list has 6 entries although memberCount is 3, because
    // open and invited positions are listed too. Position 1 is open: it has a role and status 0
    // but no userId. Position 5 has status 2, the one an invitation leaves behind in
    // invitationTakesThePosition().
    const Expected b4001 { { "broGroupData.broGroupId", "B4001" },
                           { "broGroupData.userId", kLeader },
                           { "broGroupData.broGroupName", "演示兄弟团" },
                           { "broGroupData.level", "3" },
                           { "broGroupData.memberCount", "3" },
                           { "broGroupData.memberLimit", "6" },
                           { "broGroupData.totalExp", "2000000" },
                           { "broGroupData.createTime", "1653004800000" },
                           { "#broMemberList", "6" },
                           { "broMemberList.0.userId", kLeader },
                           { "broMemberList.0.memberType", "1" },
                           { "broMemberList.0.nickName", "演示主播" },
                           { "broMemberList.0.headUrl", "avatar/10002" },
                           { "broMemberList.0.nobleId", "6" },
                           { "broMemberList.0.roomId", "880001" },
                           { "broMemberList.1.userId", "<absent>" },
                           { "broMemberList.1.memberType", "2" },
                           { "broMemberList.1.memberStatus", "0" },
                           { "broMemberList.3.userId", kViewer },
                           { "broMemberList.3.memberType", "8" },
                           { "broMemberList.5.memberStatus", "2" } };
    // A copy for each caller, as memberType beside the group's data is the role of the one who
    // asks: 1 for the leader, 8 for the ordinary member.
    Expected asLeader = b4001;
    asLeader.insert("broGroupData.memberType", "1");
    Expected asMember = b4001;
    asMember.insert("broGroupData.memberType", "8");
    QTest::newRow("by id, its leader") << kLeader << "B4001" << 1 << asLeader;
    // Without an id the server looks for the caller's own group. The last row uses the same empty
    // id for a user in no group and gets code 1 without a message.
    QTest::newRow("the own group for an empty id") << kViewer << "" << 1 << asMember;
    // An outsider may read the group; the role 0 is what tells the client that the caller does not
    // belong to it.
    QTest::newRow("another's group: no role")
        << kCloaked << "B4001" << 1 << Expected { { "broGroupData.memberType", "0" } };
    QTest::newRow("unknown id") << kLeader << "B9999" << int(VDevBroGroupCommands::kUnknownGroup) << Expected {};
    QTest::newRow("empty id, no group: no message") << kCloaked << "" << 1 << Expected {};
}

void TstDevBroGroups::groupInfo()
{
    QFETCH(QString, caller);
    QFETCH(QString, groupId);
    QFETCH(int, code);
    QFETCH(Expected, expected);
    loginAs(caller);
    const KxServerResponse reply
        = requestFields(QStringLiteral("BroGroupCmd.getMyBroGroupInfo"), { { "broGroupId", groupId } });
    QCOMPARE(reply.code, code);
    // Has to come before the test for an empty table: the row of the unknown id has no expected
    // fields either, but it is a refusal with a text.
    if (code != 1) {
        QCOMPARE(reply.text, QStringLiteral("兄弟团不存在"));
        return;
    }
    // With code 1 an empty table means that the reply has no message, as in baseData().
    if (expected.isEmpty()) {
        QVERIFY(!reply.pbMsg);
        return;
    }
    // Prints the path with the value found, since the bare condition would not say which of the
    // many paths differs.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QVERIFY2(valueAt(reply.pbMsg, it.key()) == it.value(),
                 qPrintable(it.key() + " " + valueAt(reply.pbMsg, it.key())));
}

void TstDevBroGroups::friendList_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<int>("code");
    QTest::addColumn<Expected>("expected");
    // 10005 comes before 10006 by id. 10006 is already invited at the start, hence inviteStatus 1.
    // 10010 is missing because that user leads B4002.
    QTest::newRow("leader: friends in no group, in id order") << kLeader << kGroup << 1
                                                              << Expected { { "#friendList", "2" },
                                                                            { "friendList.0.userId", kCloaked },
                                                                            { "friendList.0.nickName", "隐身用户" },
                                                                            { "friendList.0.headUrl", "avatar/10005" },
                                                                            { "friendList.0.nobleId", "5" },
                                                                            { "friendList.0.inviteStatus", "0" },
                                                                            { "friendList.1.userId", "10006" },
                                                                            { "friendList.1.inviteStatus", "1" } };
    // An empty list with code 1 is not a refusal: 10003 has the right to invite but no friend to
    // show.
    QTest::newRow("third role may invite") << kThird << kGroup << 1 << Expected { { "#friendList", "0" } };
    QTest::newRow("ordinary member") << kViewer << kGroup << int(VDevBroGroupCommands::kNotInviter) << Expected {};
    QTest::newRow("no member") << kCloaked << kGroup << int(VDevBroGroupCommands::kNotInviter) << Expected {};
    // The role counts in the group asked about, so leading B4002 gives no right in B4001.
    QTest::newRow("leader of another group")
        << kRich << kGroup << int(VDevBroGroupCommands::kNotInviter) << Expected {};
    QTest::newRow("unknown group") << kLeader << "B9999" << int(VDevBroGroupCommands::kUnknownGroup) << Expected {};
}

void TstDevBroGroups::friendList()
{
    QFETCH(QString, caller);
    QFETCH(QString, groupId);
    QFETCH(int, code);
    QFETCH(Expected, expected);
    loginAs(caller);
    const KxServerResponse reply
        = requestFields(QStringLiteral("BroGroupCmd.getFriendList"), { { "broGroupId", groupId } });
    QCOMPARE(reply.code, code);
    // A refusal must bring a text for the user. Its expected table is empty, so the loop below
    // compares nothing.
    if (code != 1)
        QVERIFY(!reply.text.isEmpty());
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(valueAt(reply.pbMsg, it.key()), it.value());
}

void TstDevBroGroups::invitationRefusals_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("code");
    // Builds the fields of one invitation, so that the rows show at a glance which group, friend
    // or role makes the difference.
    const auto invite = [](const QString& group, const QString& friendId, int memberType) {
        return QVariantMap { { "broGroupId", group }, { "friendId", friendId }, { "memberType", memberType } };
    };
    QTest::newRow("an ordinary member invites")
        << kViewer << invite(kGroup, kCloaked, 8) << int(VDevBroGroupCommands::kNotInviter);
    QTest::newRow("no member invites") << kCloaked << invite(kGroup, kLeader, 8)
                                       << int(VDevBroGroupCommands::kNotInviter);
    QTest::newRow("unknown group") << kLeader << invite("B9999", kCloaked, 8)
                                   << int(VDevBroGroupCommands::kUnknownGroup);
    QTest::newRow("a filled role") << kLeader << invite(kGroup, kCloaked, 4) << int(VDevBroGroupCommands::kNoVacancy);
    // A role the group does not have gets the same code as a filled one; the caller cannot tell
    // the two apart by the code.
    QTest::newRow("a role the group lacks")
        << kLeader << invite(kGroup, kCloaked, 16) << int(VDevBroGroupCommands::kNoVacancy);
    // Being in the group already, being in another group, having an open invitation and being the
    // caller all end in the same code, kNotInvitable.
    QTest::newRow("a member, no friend") << kLeader << invite(kGroup, kThird, 8)
                                         << int(VDevBroGroupCommands::kNotInvitable);
    QTest::newRow("a friend in a group") << kLeader << invite(kGroup, kRich, 8)
                                         << int(VDevBroGroupCommands::kNotInvitable);
    QTest::newRow("invited already") << kLeader << invite(kGroup, "10006", 8)
                                     << int(VDevBroGroupCommands::kNotInvitable);
    QTest::newRow("oneself") << kLeader << invite(kGroup, kLeader, 8) << int(VDevBroGroupCommands::kNotInvitable);
}

// Every refusal has its text and leaves the positions as they were.
void TstDevBroGroups::invitationRefusals()
{
    QFETCH(QString, caller);
    QFETCH(QVariantMap, fields);
    QFETCH(int, code);
    loginAs(caller);
    const KxServerResponse reply = requestFields(kInvite, fields);
    QCOMPARE(reply.code, code);
    QVERIFY(!reply.text.isEmpty());
    // Positions 1 and 4 are open at the start. They are read from the server and not from a reply,
    // so a change made in spite of the refusal would show.
    for (int index : { 1, 4 })
        QCOMPARE(VDevBroGroupCommands::positionStatus(*m_server, kGroup, index), 0);
}

// An invitation takes the first open position of its role; the friend is
// then listed as invited and cannot be invited again.
void TstDevBroGroups::invitationTakesThePosition()
{
    loginAs(kLeader);
    // Role 2 is the role of position 1, which is open, and 10005 is a friend in no group, so
    // nothing stands against this invitation.
    const QVariantMap fields { { "broGroupId", kGroup }, { "friendId", kCloaked }, { "memberType", 2 } };
    QCOMPARE(requestFields(kInvite, fields).code, 1);
    QString invited;
    // The call also hands out who was invited, which shows that the position is held for 10005 and
    // not just marked.
    QCOMPARE(VDevBroGroupCommands::positionStatus(*m_server, kGroup, 1, &invited), 2);
    QCOMPARE(invited, kCloaked);
    // A single invitation must not take a second open position.
    QCOMPARE(VDevBroGroupCommands::positionStatus(*m_server, kGroup, 4), 0);
    // The same change is now read through the commands, as a client would see it. The invited
    // friend stays in the list at index 0 and just changes its inviteStatus from 0 to 1.
    const KxServerResponse list
        = requestFields(QStringLiteral("BroGroupCmd.getFriendList"), { { "broGroupId", kGroup } });
    QCOMPARE(valueAt(list.pbMsg, QStringLiteral("friendList.0.inviteStatus")), QStringLiteral("1"));
    // Asks with role 8 this time, so the refusal is about the friend, who already has an
    // invitation, and not about the position taken before.
    QCOMPARE(requestFields(kInvite, { { "broGroupId", kGroup }, { "friendId", kCloaked }, { "memberType", 8 } }).code,
             int(VDevBroGroupCommands::kNotInvitable));
    const KxServerResponse info
        = requestFields(QStringLiteral("BroGroupCmd.getMyBroGroupInfo"), { { "broGroupId", kGroup } });
    QCOMPARE(valueAt(info.pbMsg, QStringLiteral("broMemberList.1.memberStatus")), QStringLiteral("2"));
}

void TstDevBroGroups::userDataFields_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<Expected>("expected");
    QTest::newRow("member of B4001") << kViewer
                                     << Expected { { "isBroUser", "true" },
                                                   { "broGroupName", "演示兄弟团" },
                                                   { "broGroupLevel", "3" },
                                                   { "showBroMedal", "true" } };
    QTest::newRow("leader of B4002") << kRich
                                     << Expected { { "isBroUser", "true" },
                                                   { "broGroupName", "兄弟会" },
                                                   { "broGroupLevel", "2" },
                                                   { "broMedalIcon", "/app/images/bro/medal_2.png" } };
    // 10006 has an invitation from the leader of B4001 but is not a member yet, so an invitation
    // alone does not count. isBroUser is sent as false, while the name is left out.
    QTest::newRow("in no group") << "10006" << Expected { { "isBroUser", "false" }, { "broGroupName", "<absent>" } };
}

// The user data names the group of imgroups.json that holds the user.
void TstDevBroGroups::userDataFields()
{
    QFETCH(QString, userId);
    QFETCH(Expected, expected);
    // The caller is the same in every row; the user asked about goes in the request, so the fields
    // follow that user and not the session.
    loginAs(kViewer);
    const KxServerResponse reply = requestFields(QStringLiteral("MyCmd.getUserDetail"), { { "userId", userId } });
    QCOMPARE(reply.code, 1);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(valueAt(reply.pbMsg, it.key()), it.value());
}

void TstDevBroGroups::pages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("absent");
    // Rank and name stand in adjacent cells of the expected text, so the check proves which group
    // holds which place and not merely that both are named.
    QTest::newRow("ranking, by prestige")
        << "/h5/h5/brotherhood/index.html"
        << QStringList { "兄弟团榜单", "<td>1</td><td>演示兄弟团</td>", "<td>2</td><td>兄弟会</td>" } << QStringList();
    QTest::newRow("level of a group") << "/h5/brotherLevel/index.html?broGroupId=B4001"
                                      << QStringList { "演示兄弟团 当前等级 LV3", "距离下个等级还差1000威望贡献值" }
                                      << QStringList();
    // The doubled slash must lead to the same page as the plain path, because the client's joining
    // produces it.
    QTest::newRow("level of a group, where the client joins it")
        << "/h5//h5/brotherLevel/index.html?broGroupId=B4001" << QStringList { "演示兄弟团 当前等级 LV3" }
        << QStringList();
    // The id arrives percent-encoded, is decoded and must then be shown escaped. The absent text
    // includes the "x" of the query, so a script element of the page itself would not fail the
    // row. The page answers 200 even for an unknown id.
    QTest::newRow("unknown id as text") << "/h5/brotherLevel/index.html?broGroupId=%3Cscript%3Ex%3C%2Fscript%3E"
                                        << QStringList { "没有这个兄弟团：&lt;script&gt;x&lt;/script&gt;" }
                                        << QStringList { "<script>x" };
}

void TstDevBroGroups::pages()
{
    QFETCH(QString, path);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);
    // No login comes before this: the pages are fetched over plain HTTP without a session.
    const Fetched page = fetch(m_server->httpBase() + path);
    QCOMPARE(page.status, 200);
    // Only the start is compared, which leaves room for a charset after the type.
    QVERIFY(page.type.startsWith("text/html"));
    // The expected texts are Chinese, so the bytes are decoded as UTF-8 before the search.
    const QString body = QString::fromUtf8(page.body);
    for (const QString& text : shown)
        QVERIFY2(body.contains(text), qPrintable(text));
    for (const QString& text : absent)
        QVERIFY2(!body.contains(text), qPrintable(text));
}

CV_TEST_MAIN(TstDevBroGroups)
#include "tst_devbrogroups.moc"
