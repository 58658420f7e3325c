// The group conversations' answers of the local server: members only, every
// flag present in every reply, the list's modes.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevGroupCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"

#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
// Filled on the first call and shared afterwards. value() gives an empty password for an id not
// listed, so a data row with a new caller needs an entry here too.
const QHash<QString, QString>& demoPasswords()
{
    static const QHash<QString, QString> passwords { { QStringLiteral("10001"), QStringLiteral("demo1234") },
                                                     { QStringLiteral("10002"), QStringLiteral("anchor1234") },
                                                     { QStringLiteral("10003"), QStringLiteral("123456") } };
    return passwords;
}

// The flags of the reply (name "list.0.flag" for the first entry of a repeated field).
bool carries(VProtoBufMessage& msg, const QString& path)
{
    // A path is either a field or field.index.rest, so it has an odd number of parts. For
    // "broMemberList.2.isVip" the call takes entry 2 of broMemberList and calls itself with
    // "isVip", which hasField() then answers.
    const QStringList parts = path.split(QLatin1Char('.'));
    if (parts.size() == 1)
        return msg.hasField(path);
    const QList<VProtoMsgPtr> entries = msg.getMutableRepeatedPtrField(parts.at(0));
    const int index = parts.at(1).toInt();
    // An index past the end gives false, so a list that is too short fails the test as a missing
    // flag and is never read out of range.
    return index < entries.size() && carries(*entries.at(index), parts.mid(2).join(QLatin1Char('.')));
}
} // namespace

// A new server is started for each test and each data row, and the commands are sent as the user
// logged in by the test itself.
class TstDevGroups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initComlane(); }
    void init();
    void cleanup() { stopCommandServer(m_server); }
    void flagsSent_data();
    void flagsSent();
    void membersOnly_data();
    void membersOnly();
    void listModes();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevGroups::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevGroups::flagsSent_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    // Only the presence of these names is tested, not their values.
    QTest::addColumn<QStringList>("flags");
    // A union's group is named by union and room together, the other kind by its broGroupId alone.
    // The rows share these two maps.
    const QVariantMap unionGroup { { "unionId", "7001" }, { "roomId", "G3001" } };
    const QVariantMap bro { { "broGroupId", "B4001" } };
    QTest::newRow("group page") << "GroupCmd.getGroupPage" << unionGroup << QStringList { "defaultGroup" };
    QTest::newRow("group info") << "GroupCmd.getGroupInfo" << unionGroup
                                << QStringList { "fullForbid", "myForbid", "myMsgFlags", "jobId" };
    QTest::newRow("chat page") << "BroGroupCmd.getBroGroupChatPage" << bro
                               << QStringList { "isAllForbid", "myForbid", "msgFlag", "memberType" };
    // Looks at entries 0 and 2, so the list needs at least three members, and the flags must be
    // set beyond the first entry too.
    QTest::newRow("member list") << "BroGroupCmd.getBroGroupMemberList" << bro
                                 << QStringList { "broMemberList.0.isVip", "broMemberList.2.isVip",
                                                  "broMemberList.2.vipType" };
    // A copy, so the added user list reaches this row only and bro stays as the rows above use it.
    QVariantMap asked = bro;
    asked.insert("userIdList", QStringList { "10003" });
    QTest::newRow("chat member list") << "BroGroupCmd.getBroGroupChatMemberList" << asked
                                      << QStringList { "broMemberList.0.isVip", "broMemberList.0.memberType" };
}

void TstDevGroups::flagsSent()
{
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, flags);
    // 10001 has to be a member of both groups, or the requests would be refused before any flag
    // could be looked at.
    QVERIFY(loginSession(QStringLiteral("10001"), demoPasswords().value(QStringLiteral("10001"))));
    const KxServerResponse reply = requestFields(command, fields);
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    // A flag that is false or 0 must still be sent, which is why presence is asked and not the
    // value. The message names the flag that is missing.
    for (const QString& flag : flags)
        QVERIFY2(carries(*reply.pbMsg, flag), qPrintable(flag));
}

void TstDevGroups::membersOnly_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("code");
    QTest::newRow("union page, member") << "10002"
                                        << "GroupCmd.getGroupPage"
                                        << QVariantMap { { "unionId", "7001" }, { "roomId", "G3001" } } << 1;
    // 10003 is the outsider of the union's group only: the chat page row below has the same user
    // as a member of B4001. Membership is judged per group, not per user.
    QTest::newRow("union page, outsider")
        << "10003"
        << "GroupCmd.getGroupPage" << QVariantMap { { "unionId", "7001" }, { "roomId", "G3001" } }
        << VDevGroupCommands::kNotMember;
    QTest::newRow("union info, outsider")
        << "10003"
        << "GroupCmd.getGroupInfo" << QVariantMap { { "unionId", "7001" }, { "roomId", "G3001" } }
        << VDevGroupCommands::kNotMember;
    QTest::newRow("chat page, member") << "10003"
                                       << "BroGroupCmd.getBroGroupChatPage" << QVariantMap { { "broGroupId", "B4001" } }
                                       << 1;
    // A group the server doesn't know is refused with the same code as a group the caller is not
    // in, so the reply doesn't tell the two apart.
    QTest::newRow("member list, unknown group")
        << "10003"
        << "BroGroupCmd.getBroGroupMemberList" << QVariantMap { { "broGroupId", "B4002" } }
        << VDevGroupCommands::kNotMember;
    QTest::newRow("in-room list, unknown group")
        << "10001"
        << "BroGroupCmd.getInRoomMemberList" << QVariantMap { { "broGroupId", "B9999" } }
        << VDevGroupCommands::kNotMember;
}

void TstDevGroups::membersOnly()
{
    QFETCH(QString, caller);
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(int, code);
    // Each row logs in its own caller, because the requests carry the group but not who is asking.
    QVERIFY(loginSession(caller, demoPasswords().value(caller)));
    QCOMPARE(requestFields(command, fields).code, code);
}

void TstDevGroups::listModes()
{
    // 10003 is in a single group, so the list has one entry and first() is that group in each step
    // below.
    QVERIFY(loginSession(QStringLiteral("10003"), demoPasswords().value(QStringLiteral("10003"))));
    KxServerResponse reply = requestFields(QStringLiteral("ContactCmd.getMyGroupInfoForContact"), {});
    QCOMPARE(reply.code, 1);
    QList<VProtoMsgPtr> groups = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("groups"));
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first()->stringValue(QStringLiteral("roomId")), QStringLiteral("B4001"));
    // The full answer has three head pictures; the next step is measured against this number.
    QCOMPARE(groups.first()->getRepeatedString(QStringLiteral("headUrls")).size(), 3);

    // The mode is switched on the running server and works from the next request on, without a new
    // login: the same group now comes with two heads instead of three.
    VDevGroupCommands::setListMode(*m_server, VDevGroupCommands::ListMode::LaggingHeads);
    reply = requestFields(QStringLiteral("ContactCmd.getMyGroupInfoForContact"), {});
    // groups still holds the entries of the earlier reply, so it has to be read again from the new
    // one before the heads are counted.
    groups = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("groups"));
    QCOMPARE(groups.first()->getRepeatedString(QStringLiteral("headUrls")).size(), 2);

    // A refused list is judged by its code alone; no message is read from that reply.
    VDevGroupCommands::setListMode(*m_server, VDevGroupCommands::ListMode::Refused);
    QCOMPARE(requestFields(QStringLiteral("ContactCmd.getMyGroupInfoForContact"), {}).code,
             VDevGroupCommands::kRefused);
}

CV_TEST_MAIN(TstDevGroups)
#include "tst_devgroups.moc"
