// Friends, black lists, groups, invitations, IM history and notices in the
// server's database: a second server on the same file finds what users
// changed, and a change whose last write fails leaves everything as it was.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevImLink.h"
#include "DevServerClient.h"
#include "VDevBroGroupCommands.h"
#include "VDevBroInviteCommands.h"
#include "VDevContactCommands.h"
#include "VDevDatabase.h"
#include "VDevImServer.h"
#include "VDevImStore.h"
#include "VDevMessageCommands.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VProtoBufMessage.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace CvDevTest;

namespace {
// The tests use the users, the group and the invitation named here without creating them, so they
// must be in the demo data a new state file starts with. Ids are text, since the command fields
// and the database triggers below compare them as text.
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kSimple = QStringLiteral("10003");
const QString kCloaked = QStringLiteral("10005");
const QString kFighter = QStringLiteral("10006");
const QString kBroGroup = QStringLiteral("B4001");
const QString kInvitation = QStringLiteral("inv-B4001-10006");
// Mutes and room lines go by this id and the speak switch by the channel id. The prefix is
// followed by a user id, which is how roomLinesOutliveTheServer builds the id of a second room.
const QString kRoom = QStringLiteral("LP10002");
const QString kChannel = QStringLiteral("880001");
// A friend request raises this tab's unread count of the asked user, and answering it takes one
// off again.
const int kFriendTab = 2;

// The text of a message's first element (wire object).
QString textOf(const QJsonValue& msg)
{
    // Each step falls back to an empty value, so a message without elements or without a text
    // gives "" and not a failure.
    return msg.toObject()
        .value(QStringLiteral("elems"))
        .toArray()
        .first()
        .toObject()
        .value(QStringLiteral("text_elem_content"))
        .toString();
}

// Kinds of change of failedChangeKeepsAll.
enum Change
{
    // The one kind that needs a request made before the failing trigger exists; the others start
    // from the demo data alone.
    AcceptFriend,
    ApplyFriend,
    FriendMessage,
    AgreeInvitation
};
} // namespace

// QTest stores column values as QVariant, and addColumn and QFETCH need these types declared for
// that. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(VDevServer::ThreadMode)

class TstDevSocialStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void changesOutliveTheServer_data();
    void changesOutliveTheServer();
    void failedChangeKeepsAll_data();
    void failedChangeKeepsAll();
    void roomLinesOutliveTheServer();
    void historyLoadReplacesOneToOne();
    void keptPictureNamesTheNewAddress();

private:
    // A server on the test's database file (new for each test).
    VDevServer& open(VDevServer::ThreadMode mode = VDevServer::SameThread);
    // Ends the running server and opens the next one on the same file. References to the old
    // server are dead afterwards, so tests go on with *m_server.
    void reopen();
    VDevReply call(const QString& userId, const QString& command, const QVariantMap& fields);
    int unreadNotices(const QString& userId, int tab);
    qint64 rowsOf(const QString& table);
    QString c2cText(const QString& userId, const QString& peer);

    // Declared before m_server and so destroyed after it: the folder outlives the server that
    // holds a file in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The mode of the last open(), so that reopen() brings up the next server the same way.
    VDevServer::ThreadMode m_mode = VDevServer::SameThread;
    std::unique_ptr<VDevServer> m_server;
};

void TstDevSocialStore::initTestCase()
{
    initComlane();
}

void TstDevSocialStore::cleanup()
{
    // The server goes first, so that its database is closed before the folder with the file is
    // removed.
    m_server.reset();
    m_dir.reset();
}

VDevServer& TstDevSocialStore::open(VDevServer::ThreadMode mode)
{
    // The folder is made once per test row and then kept, which is what lets a second open() find
    // the file of the first.
    if (!m_dir)
        m_dir = std::make_unique<QTemporaryDir>();
    m_mode = mode;
    // The new server is built before the assignment destroys an old one. A caller that needs the
    // old one closed first has to reset m_server itself, as reopen() does. The last argument,
    // false, asks for no fresh start, so an existing file is used and not replaced.
    m_server = std::make_unique<VDevServer>(mode, m_dir->filePath(QStringLiteral("state.db")), false);
    return *m_server;
}

void TstDevSocialStore::reopen()
{
    // Destroyed before open(), so that the next server reads what was written to the file and
    // shares nothing with a living one.
    m_server.reset();
    open(m_mode);
    // A new state here would mean that the demo data was loaded again, and checks of unchanged
    // values could then pass without anything having been kept.
    QVERIFY(!m_server->stateIsNew());
}

VDevReply TstDevSocialStore::call(const QString& userId, const QString& command, const QVariantMap& fields)
{
    // The command is handed to the server object directly, so it also works before start(): the
    // tests call it on a reopened server that does not listen yet.
    return callAs(*m_server, userId, command, fields);
}

int TstDevSocialStore::unreadNotices(const QString& userId, int tab)
{
    // One tab is asked for, so the answer's list of counts holds one number, and the first is the
    // wanted one.
    const VDevReply reply
        = call(userId, QStringLiteral("MessageCmd.getLastNewMsg"), { { "tabTypes", QVariantList { tab } } });
    QVector<int> counts;
    // A refused call may carry no message. The result is then -1, which cannot be mistaken for a
    // tab with nothing unread.
    if (reply.message)
        reply.message->getRepeatedInt32(QStringLiteral("newNum"), counts);
    return counts.isEmpty() ? -1 : counts.constFirst();
}

qint64 TstDevSocialStore::rowsOf(const QString& table)
{
    // The database is used on the server's thread, which in OwnThread mode is not the test's.
    // run() hands back the lambda's result, so the captured references stay valid while it works.
    // A table name cannot be a bound parameter, so it is joined into the statement.
    return m_server->serverThread().run(
        [&] { return m_server->database().value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); });
}

// The text of the newest one-to-one message of the user's view ("" for none).
QString TstDevSocialStore::c2cText(const QString& userId, const QString& peer)
{
    // History is ordered oldest first, so the newest message is the last. The first argument says
    // whose view is read: sender and receiver each have their own.
    const QJsonArray history = m_server->im().history(userId, peer);
    return history.isEmpty() ? QString() : textOf(history.last());
}

void TstDevSocialStore::changesOutliveTheServer_data()
{
    // With a thread of its own, the server has to finish its writes before its destructor returns,
    // or the next server would miss the last ones.
    QTest::addColumn<VDevServer::ThreadMode>("mode");
    QTest::newRow("on the caller's thread") << VDevServer::SameThread;
    QTest::newRow("on a thread of its own") << VDevServer::OwnThread;
}

// Each kind of lasting change, made through the commands and the IM
// endpoint as users make it, is found by the next server on the file.
void TstDevSocialStore::changesOutliveTheServer()
{
    QFETCH(VDevServer::ThreadMode, mode);
    VDevServer& server = open(mode);
    // Confirms that the file starts from the demo data, which the ids and counts below build on.
    QVERIFY(server.stateIsNew());
    QVERIFY(server.start());
    // A friend request answered: friends both ways, the notice answered and read.
    QCOMPARE(call(kAnchor, QStringLiteral("MyCmd.addFriend"), { { "friendId", kSimple } }).code, 1);
    // Taken after the request was made, so it includes the new notice. The check that it is above
    // 0 also catches the -1 of a failed call.
    const int unreadBefore = unreadNotices(kSimple, kFriendTab);
    QVERIFY(unreadBefore > 0);
    QCOMPARE(
        call(kSimple, QStringLiteral("MyCmd.confirmAddFriend"), { { "friendId", kAnchor }, { "passed", true } }).code,
        1);
    // Answering reads the one notice and leaves the rest: with 3 unread before, 2 must be left.
    QCOMPARE(unreadNotices(kSimple, kFriendTab), unreadBefore - 1);
    // The remark is sent percent-encoded as UTF-8. The friend list read after the reopening gives
    // it as plain text, "老友".
    QCOMPARE(call(kViewer, QStringLiteral("MyCmd.setFriendRemark"),
                  { { "userId", kAnchor }, { "friendRemark", "%E8%80%81%E5%8F%8B" } })
                 .code,
             1);
    // The two removals leave kAnchor as the viewer's one friend, and the size of the friend page
    // checked later rests on that.
    QCOMPARE(call(kViewer, QStringLiteral("CloseFriendCmd.DelCloseFriend"), { { "friendId", kSimple } }).code, 1);
    QCOMPARE(call(kViewer, QStringLiteral("MyCmd.delFriend"), { { "friendId", kSimple } }).code, 1);
    // The list is set as a whole, so afterwards it holds exactly this one user.
    VDevContactCommands::setBlackList(server, kViewer, { kCloaked });
    // A room's mutes (one for an hour, one until lifted) and its speak switch.
    server.im().setMuted(kRoom, kSimple, true, 3600);
    server.im().setMuted(kRoom, kCloaked, true);
    // Muted and then lifted, so that the next server has to find the lifting and not just a user
    // who was never muted.
    server.im().setMuted(kRoom, kViewer, true);
    server.im().setMuted(kRoom, kViewer, false);
    // Flipped from whatever the demo data says. A server that fell back to the demo data would
    // show the opposite value and fail the check.
    server.im().setSpeakSwitch(kChannel, !server.im().speakSwitch(kChannel));
    const bool speak = server.im().speakSwitch(kChannel);
    // An invitation agreed to: the position and the IM group; a new invitation pending.
    QCOMPARE(call(kFighter, QStringLiteral("BroGroupCmd.agreeJoinBroGroup"),
                  { { "uuid", kInvitation }, { "broGroupId", kBroGroup } })
                 .code,
             1);
    // Added directly, without a command, and left unanswered. It is the counterpart of the settled
    // invitation: one must come back closed, the other open.
    VDevBroInviteCommands::Invitation invitation;
    invitation.uuid = QStringLiteral("inv-kept");
    invitation.groupId = kBroGroup;
    invitation.inviter = kAnchor;
    invitation.invitee = kCloaked;
    VDevBroInviteCommands::addInvitation(server, invitation);
    // A friend message from a client, unread by its receiver.
    {
        // The link lives in a block of its own, so that it is closed long before the server it
        // talks to is destroyed.
        DevImLink link;
        QVERIFY(link.open(server, kViewer));
        const QJsonObject sent = link.call({ { "op", "send" },
                                             { "convType", 1 },
                                             { "to", kAnchor },
                                             { "elems", VDevImServer::textElems(QStringLiteral("还在吗")) } });
        // A missing code reads as -1, so an answer that never came is not taken for success.
        QCOMPARE(sent.value(QStringLiteral("code")).toInt(-1), 0);
    }
    // Files the messages name: a picture and a voice of a slash address.
    const QString picture
        = QUrl(server.im().hostFile(QByteArrayLiteral("picture bytes"), QStringLiteral("p.png"))).path();
    // Only the path is kept, as for the picture: the next server may listen on another port, and
    // the path is then put behind its own base address.
    const QString voice = QUrl(server.im()
                                   .hostedVoiceElem(2, QString(), true, QString())
                                   .value(QStringLiteral("sound_elem_file_url"))
                                   .toString())
                              .path();
    // The server supplies the voice itself, so its bytes are fetched for the later comparison.
    // They must not be empty, or two failed fetches would compare equal.
    const QByteArray voiceBytes = fetch(server.httpBase() + voice).body;
    QVERIFY(!voiceBytes.isEmpty());
    // Pages of the system tab read.
    const int systemTab = 16;
    const int systemUnread = unreadNotices(kViewer, systemTab);
    QVERIFY(systemUnread > 0);
    QCOMPARE(
        call(kViewer, QStringLiteral("MessageCmd.getMsgList"), { { "tabType", systemTab }, { "msgNum", 10 } }).code, 1);
    // Reading a page marks notices as read. How many depends on the demo data, so the test asks
    // only for a drop here and for this same number after the reopening.
    const int systemLeft = unreadNotices(kViewer, systemTab);
    QVERIFY(systemLeft < systemUnread);

    // From here on everything comes from the file, and the reference named server must not be used
    // any more.
    reopen();
    VDevServer& again = *m_server;
    // A friendship is stored once for each direction, so both are asked for.
    QCOMPARE(VDevContactCommands::friendStanding(again, kAnchor, kSimple), int(VDevContactCommands::kFriends));
    QCOMPARE(VDevContactCommands::friendStanding(again, kSimple, kAnchor), int(VDevContactCommands::kFriends));
    QCOMPARE(unreadNotices(kSimple, kFriendTab), unreadBefore - 1);
    const VDevReply page
        = call(kViewer, QStringLiteral("FriendCmd.getFriendPageList"), { { "index", 0 }, { "size", 30 } });
    QVERIFY(page.message);
    const QList<VProtoMsgPtr> friends = page.message->getMutableRepeatedPtrField(QStringLiteral("list"));
    QCOMPARE(friends.size(), 1);
    QCOMPARE(friends.first()->stringValue(QStringLiteral("friendId")), kAnchor);
    QCOMPARE(friends.first()->stringValue(QStringLiteral("friendRemark")), QStringLiteral("老友"));
    // The removed friend came with the demo data. Finding a stranger shows that the removal was
    // kept and the demo data not laid over it.
    QCOMPARE(VDevContactCommands::friendStanding(again, kViewer, kSimple), int(VDevContactCommands::kStrangers));
    QVERIFY(!VDevContactCommands::isCloseFriend(again, kViewer, kSimple));
    QCOMPARE(VDevContactCommands::blackListOf(again, kViewer), QStringList { kCloaked });
    // The IM server answers this question itself, so the block has to reach it as well as the
    // contact commands.
    QVERIFY(again.im().isBlocked(kViewer, kCloaked));
    QVERIFY(again.im().isMuted(kRoom, kSimple));
    QVERIFY(again.im().isMuted(kRoom, kCloaked));
    QVERIFY(!again.im().isMuted(kRoom, kViewer));
    QCOMPARE(again.im().speakSwitch(kChannel), speak);
    // The position in the group and the membership of the IM group are separate records, and
    // agreeing has to keep both.
    QCOMPARE(VDevBroGroupCommands::groupOfUser(again, kFighter), kBroGroup);
    QVERIFY(again.im().groupMembers(kBroGroup).contains(kFighter));
    // Agreeing a second time is refused as settled, which shows that the answer to the invitation
    // was kept along with its effects.
    const VDevReply agreedAgain = call(kFighter, QStringLiteral("BroGroupCmd.agreeJoinBroGroup"),
                                       { { "uuid", kInvitation }, { "broGroupId", kBroGroup } });
    QCOMPARE(agreedAgain.code, int(VDevBroInviteCommands::kSettled));
    const VDevReply pending = call(kCloaked, QStringLiteral("BroGroupCmd.getBroGroupInvitation"),
                                   { { "uuid", "inv-kept" }, { "broGroupId", kBroGroup } });
    QVERIFY(pending.message);
    // The value -1 stands for an invitation not answered yet.
    QCOMPARE(int(pending.message->intValue(QStringLiteral("inviteType"))), -1);
    QCOMPARE(c2cText(kAnchor, kViewer), QStringLiteral("还在吗"));
    // The unread count belongs to one user's view: 1 for the receiver, 0 for the sender of the
    // same message. The casts give QCOMPARE two operands of one type.
    QCOMPARE(again.im().unreadCount(kAnchor, kViewer), quint64(1));
    QCOMPARE(again.im().unreadCount(kViewer, kAnchor), quint64(0));
    QVERIFY(again.im().conversations(kAnchor).contains(kViewer));
    QCOMPARE(unreadNotices(kViewer, systemTab), systemLeft);
    // Started only now, because the checks above need no network. Files are fetched over HTTP and
    // need the listening server and its base address.
    QVERIFY(again.start());
    const Fetched pictureAgain = fetch(again.httpBase() + picture);
    QCOMPARE(pictureAgain.status, 200);
    QCOMPARE(pictureAgain.type, QByteArrayLiteral("image/png"));
    // Besides the bytes, the content type must survive, since the client gets it from the answer.
    QCOMPARE(pictureAgain.body, QByteArrayLiteral("picture bytes"));
    QCOMPARE(fetch(again.httpBase() + voice).body, voiceBytes);
    // A new file takes an address of its own.
    const QString next = QUrl(again.im().hostFile(QByteArrayLiteral("next"), QStringLiteral("n.png"))).path();
    QVERIFY(next != picture && next != voice);
    // Giving out old addresses again after a restart would put the new file in place of one that a
    // kept message still names.
    QCOMPARE(fetch(again.httpBase() + picture).body, QByteArrayLiteral("picture bytes"));
}

void TstDevSocialStore::failedChangeKeepsAll_data()
{
    // Each row picks a change and the one write in it that the database refuses. The earlier
    // writes of the same change then have to be undone.
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("trigger"); // the write that fails
    // The trigger refuses only the row of 10002. The row of 10003 is let through, so half a
    // friendship would remain if the change were not undone as a whole.
    QTest::newRow("accepting a friend: the second direction")
        << AcceptFriend << "BEFORE INSERT ON friends WHEN NEW.user_id = '10002'";
    QTest::newRow("asking for a friend: the notice") << ApplyFriend << "BEFORE INSERT ON notices";
    // Only the receiver's view is refused. The message and the sender's view may already be
    // written by then and must go as well.
    QTest::newRow("a friend message: the receiver's unread count")
        << FriendMessage << "BEFORE INSERT ON im_views WHEN NEW.user_id = '10002'";
    QTest::newRow("agreeing to an invitation: the IM membership") << AgreeInvitation << "BEFORE INSERT ON im_members";
}

void TstDevSocialStore::failedChangeKeepsAll()
{
    QFETCH(Change, change);
    QFETCH(QString, trigger);
    VDevServer& server = open();
    QVERIFY(server.start());
    // The request must go in before the trigger exists, or there would be nothing to accept.
    if (change == AcceptFriend)
        QCOMPARE(call(kAnchor, QStringLiteral("MyCmd.addFriend"), { { "friendId", kSimple } }).code, 1);
    // Both counts are taken after the preparation and before the failing change, so they are what
    // the next server has to find.
    const int unread = unreadNotices(kSimple, kFriendTab);
    const qint64 messages = rowsOf(QStringLiteral("im_messages"));
    // A TEMP trigger belongs to the connection that made it, so it is created through the server's
    // own database on the server's thread, and it never reaches the file. RAISE(ABORT) takes back
    // only the refused statement. The writes before it stay until the transaction is rolled back,
    // and that rollback is what this test is about.
    QVERIFY(server.serverThread().run([&] {
        return server.database().exec(QStringLiteral("CREATE TEMP TRIGGER failing ") + trigger
                                      + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }));

    switch (change) {
    case AcceptFriend:
        // Any code but 1 is a refusal. The test does not fix which one, since what matters is that
        // the failure is reported and nothing is kept.
        QVERIFY(call(kSimple, QStringLiteral("MyCmd.confirmAddFriend"), { { "friendId", kAnchor }, { "passed", true } })
                    .code
                != 1);
        break;
    case ApplyFriend:
        QVERIFY(call(kAnchor, QStringLiteral("MyCmd.addFriend"), { { "friendId", kSimple } }).code != 1);
        break;
    // The braces are needed for the link declared in this case, and they also close it before the
    // server is reopened.
    case FriendMessage: {
        DevImLink link;
        QVERIFY(link.open(server, kViewer));
        const QJsonObject sent = link.call({ { "op", "send" },
                                             { "convType", 1 },
                                             { "to", kAnchor },
                                             { "elems", VDevImServer::textElems(QStringLiteral("丢了")) } });
        QVERIFY(sent.value(QStringLiteral("code")).toInt(-1) != 0);
        break;
    }
    case AgreeInvitation:
        QVERIFY(call(kFighter, QStringLiteral("BroGroupCmd.agreeJoinBroGroup"),
                     { { "uuid", kInvitation }, { "broGroupId", kBroGroup } })
                    .code
                != 1);
        break;
    }
    // Passes only if the connection still takes statements, so the failed change has not left the
    // database unusable.
    QVERIFY(server.serverThread().run([&] { return server.database().exec(QStringLiteral("DROP TRIGGER failing")); }));

    // What the next server finds is what stood before.
    reopen();
    VDevServer& again = *m_server;
    // Only in the AcceptFriend row was a request made beforehand, and it must still be waiting. In
    // the other rows the two are strangers, as in the demo data.
    const int standing = change == AcceptFriend ? VDevContactCommands::kAppliedToMe : VDevContactCommands::kStrangers;
    QCOMPARE(VDevContactCommands::friendStanding(again, kSimple, kAnchor), standing);
    QVERIFY(!VDevContactCommands::friendsOf(again, kAnchor).contains(kSimple));
    // All checks from here run for each row, so a failed change must also leave the things it has
    // no part in alone.
    QCOMPARE(unreadNotices(kSimple, kFriendTab), unread);
    QCOMPARE(rowsOf(QStringLiteral("im_messages")), messages);
    QCOMPARE(again.im().unreadCount(kAnchor, kViewer), quint64(0));
    // The sender's view counts too: a message that was refused must not look sent to the one who
    // wrote it.
    QVERIFY(c2cText(kViewer, kAnchor) != QStringLiteral("丢了"));
    // The failing write is the IM membership, so a position still found here would be the half of
    // the change that was not undone.
    QCOMPARE(VDevBroGroupCommands::groupOfUser(again, kFighter), QString());
    QVERIFY(!again.im().groupMembers(kBroGroup).contains(kFighter));
    const VDevReply invitation = call(kFighter, QStringLiteral("BroGroupCmd.getBroGroupInvitation"),
                                      { { "uuid", kInvitation }, { "broGroupId", kBroGroup } });
    QVERIFY(invitation.message);
    // Still unanswered, so the user can agree again later.
    QCOMPARE(int(invitation.message->intValue(QStringLiteral("inviteType"))), -1);
}

// Lines sent into a live room reach its members and write no one-to-one
// history rows; the next server on the file still has the room's last
// lines, oldest first, each with the cloak its sender wore.
void TstDevSocialStore::roomLinesOutliveTheServer()
{
    VDevServer& server = open();
    QVERIFY(server.start());
    const QString& room = kRoom;
    // Held by pointer, because it has to be closed before the server is replaced and made anew for
    // the next one.
    auto link = std::make_unique<DevImLink>();
    QVERIFY(link->open(server, kViewer));
    const QString otherRoom = QStringLiteral("LP") + kFighter;
    for (const QString& groupId : { room, otherRoom })
        QCOMPARE(link->call({ { "op", "join" }, { "groupId", groupId } }).value(QStringLiteral("code")).toInt(-1), 0);
    // Row counts before the lines are sent, so that messages of the demo data do not matter.
    const qint64 messages = rowsOf(QStringLiteral("im_messages"));
    const qint64 views = rowsOf(QStringLiteral("im_views"));
    // Two more than are kept. With the cloaked line the room gets kRoomLinesKept + 3 lines, so the
    // three oldest, "0", "1" and "2", drop out and "3" becomes the first.
    const int sent = VDevImStore::kRoomLinesKept + 2;
    for (int i = 0; i < sent; ++i)
        QVERIFY(server.im().sendToGroup(kAnchor, room, VDevImServer::textElems(QString::number(i))) != 0);
    QVERIFY(server.im().sendToGroup(kCloaked, room, VDevImServer::textElems(QStringLiteral("披着"))) != 0);
    QVERIFY(server.im().sendToGroup(kFighter, otherRoom, VDevImServer::textElems(QStringLiteral("对面"))) != 0);
    // Pushes arrive some time after sending, so the test waits for them: the numbered lines, the
    // cloaked one and the one of the other room.
    QTRY_COMPARE_WITH_TIMEOUT(link->pushes.size(), sent + 2, kImWaitMs);
    QCOMPARE(rowsOf(QStringLiteral("im_messages")), messages);
    QCOMPARE(rowsOf(QStringLiteral("im_views")), views);
    const QJsonArray before = server.im().roomLines(room);
    QCOMPARE(before.size(), VDevImStore::kRoomLinesKept);

    link.reset();
    reopen();
    const QJsonArray after = m_server->im().roomLines(room);
    QCOMPARE(after.size(), before.size());
    // Compares whole messages and their order, so keys, senders and cloaks are covered along with
    // the texts.
    QCOMPARE(after, before);
    // The oldest lines went; the cloaked line is the newest.
    QCOMPARE(textOf(after.first()), QString::number(sent - VDevImStore::kRoomLinesKept + 1));
    QCOMPARE(textOf(after.last()), QStringLiteral("披着"));
    QVERIFY(after.last().toObject().value(QStringLiteral("senderCloak")).toBool());
    QVERIFY(!after.first().toObject().value(QStringLiteral("senderCloak")).toBool());
    // The limit applies to each room by itself: the many lines of one room have not pushed out the
    // single line of the other.
    QCOMPARE(m_server->im().roomLines(otherRoom).size(), 1);
    // A line after the restart follows the kept ones.
    QVERIFY(m_server->start());
    link = std::make_unique<DevImLink>();
    QVERIFY(link->open(*m_server, kViewer));
    QCOMPARE(link->call({ { "op", "join" }, { "groupId", room } }).value(QStringLiteral("code")).toInt(-1), 0);
    QVERIFY(m_server->im().sendToGroup(kAnchor, room, VDevImServer::textElems(QStringLiteral("再来"))) != 0);
    const QJsonArray next = m_server->im().roomLines(room);
    // The room was full already, so the new line takes the place of the oldest and the number
    // stays the same.
    QCOMPARE(next.size(), VDevImStore::kRoomLinesKept);
    QCOMPARE(textOf(next.last()), QStringLiteral("再来"));
    // The key is a 64-bit number carried as text, since a JSON number cannot hold all such values
    // exactly. It is compared as a number because as text "10" sorts before "9". Numbering must go
    // on after the restart.
    QVERIFY(next.last().toObject().value(QStringLiteral("key")).toString().toULongLong()
            > after.last().toObject().value(QStringLiteral("key")).toString().toULongLong());
}

// A history file loaded explicitly takes the place of the one-to-one
// messages held; group messages stay.
void TstDevSocialStore::historyLoadReplacesOneToOne()
{
    VDevServer& server = open();
    QVERIFY(server.start());
    // One message of each sort is sent first: this one has to disappear with the load, the group
    // message has to stay.
    QVERIFY(server.im().sendToUser(kAnchor, kViewer, VDevImServer::textElems(QStringLiteral("旧的"))) != 0);
    QVERIFY(server.im().sendToGroup(kAnchor, kBroGroup, VDevImServer::textElems(QStringLiteral("群里"))) != 0);
    QVERIFY(server.im().loadHistory(VDevServer::defaultDataFolder() + QStringLiteral("/imhistory.json")));
    // The unread count goes with the message it counted, although the receiver never read it.
    QCOMPARE(server.im().unreadCount(kViewer, kAnchor), quint64(0));
    // The file's messages are stored at the next login.
    DevImLink link;
    // This login has to come before the reopening, since it is what brings the loaded messages
    // into the database.
    QVERIFY(link.open(server, kViewer));
    reopen();
    const QJsonArray history = m_server->im().history(kViewer, kAnchor);
    // The loop below would pass on an empty history, so there must be something to look through.
    QVERIFY(!history.isEmpty());
    for (const QJsonValue& msg : history)
        QVERIFY(!QJsonDocument(msg.toObject()).toJson().contains("旧的"));
    QCOMPARE(m_server->im().history(kViewer, kBroGroup).size(), 1);
}

// A kept message's picture is named at the address of the server that
// answers now (the next start listens on another port).
void TstDevSocialStore::keptPictureNamesTheNewAddress()
{
    VDevServer& server = open();
    QVERIFY(server.start());
    // The address returned is complete, with the base of this server in front. That base is what
    // goes stale in the kept message.
    const QString picture = server.im().hostFile(QByteArrayLiteral("picture bytes"), QStringLiteral("p.png"));
    QVERIFY(picture.startsWith(server.httpBase()));
    const QJsonArray elems { QJsonObject { { "elem_type", 1 }, { "image_elem_orig_url", picture } } };
    QVERIFY(server.im().sendToUser(kViewer, kAnchor, elems) != 0);
    const QString firstBase = server.httpBase();
    m_server->stop(); // holds its port: the next server listens on another one
    // Moved aside and not destroyed, which is why reopen() cannot be used here. It also leaves
    // m_server empty for open().
    std::unique_ptr<VDevServer> first = std::move(m_server);
    open(m_mode);
    QVERIFY(m_server->start());
    // Without a different base the last checks would pass even if the old address were handed out
    // unchanged.
    QVERIFY(m_server->httpBase() != firstBase);
    const QJsonArray history = m_server->im().history(kAnchor, kViewer);
    QVERIFY(!history.isEmpty());
    const QString kept = history.last()
                             .toObject()
                             .value(QStringLiteral("elems"))
                             .toArray()
                             .first()
                             .toObject()
                             .value(QStringLiteral("image_elem_orig_url"))
                             .toString();
    // Only the base is exchanged. The path stays as hostFile() gave it, and the kept file answers
    // there.
    QCOMPARE(kept, m_server->httpBase() + QUrl(picture).path());
    QCOMPARE(fetch(kept).body, QByteArrayLiteral("picture bytes"));
}

CV_TEST_MAIN(TstDevSocialStore)
#include "tst_devsocialstore.moc"
