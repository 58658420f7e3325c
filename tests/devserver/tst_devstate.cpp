// The state file of the local server: what users change and what a re-logon
// needs outlive the server object; a damaged file stops the server (a copy
// set aside) until a fresh start replaces it with the demo data.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevDatabase.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
// The user and password must match the demo data, since the logins of a new server rest on them.
const QString kUser = QStringLiteral("10001");
const QString kUserPassword = QStringLiteral("demo1234");
const QString kAnchor = QStringLiteral("10007");
const QString kStateRoom = QStringLiteral("880001");
// Differs from the number the demo data gives the user, so finding it shows a change that was
// kept.
const QString kNewPhone = QStringLiteral("13912345678");

// True only when all bytes were taken, so a short write counts as a failure.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that is missing or cannot be read gives no bytes. The search for passwords relies on this
// for the log file, which need not exist.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A server of the demo data on the state file.
std::unique_ptr<VDevServer> serverOn(const QString& path)
{
    // The server is built but not started, which is enough for the accounts and the database. The
    // false means that a damaged file is reported and not replaced.
    return std::make_unique<VDevServer>(VDevServer::defaultThreadMode(), path, false);
}

// One statement on the server's database, on its thread.
bool execOn(VDevServer& server, const QString& sql)
{
    // Going through the server's own connection matters for the TEMP triggers of these tests: one
    // made on another connection would not touch the server's writes.
    return server.serverThread().run([&] { return server.database().exec(sql); });
}
} // namespace

class TstDevState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void reLogonAfterTheServerIsGone_data();
    void reLogonAfterTheServerIsGone();
    void changesLastInTheFile_data();
    void changesLastInTheFile();
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void passwordsAreNotInTheFile();
    void userChoicesLastInTheFile_data();
    void userChoicesLastInTheFile();
    void damagedFileOnStart_data();
    void damagedFileOnStart();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevState::initTestCase()
{
    initComlane();
}

void TstDevState::cleanup()
{
    // Several tests keep their servers in local variables and leave this pointer empty, and a test
    // may also have failed before starting one.
    if (m_server)
        stopCommandServer(m_server);
}

void TstDevState::reLogonAfterTheServerIsGone_data()
{
    QTest::addColumn<bool>("withState");
    QTest::addColumn<int>("code");
    // The ticket is known only through the state file: with it the re-logon succeeds, without it
    // the same ticket is stale.
    QTest::newRow("next server on the state file") << true << 1;
    QTest::newRow("next server without it") << false << int(VDevAccounts::kStaleTicket);
}

// A login and a room entry on one server; a second server object on the same
// state file takes the re-logon with the first one's ticket.
void TstDevState::reLogonAfterTheServerIsGone()
{
    QFETCH(bool, withState);
    QFETCH(int, code);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    m_server = startCommandServer(path);
    QVERIFY(m_server);
    // A new file, so what the second server finds can only come from the steps below.
    QVERIFY(m_server->stateIsNew());
    // The reply is kept for the whole test: its session id, ticket and IM signature are tried
    // later on servers that did not give them out.
    const KxServerResponse login = loginWithSession(kUser, kUserPassword);
    QCOMPARE(login.code, 1);
    const VProtoMsgPtr enter = VProtoBufMessage::createByTypeName(QStringLiteral("RoomCmd.enter"));
    enter->setString(QStringLiteral("roomId"), kStateRoom);
    QCOMPARE(request(QStringLiteral("RoomCmd.enter"), *enter).code, 1);
    // The tick tokens are secrets: only the owner reads the file.
    QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // The first server must be gone before the next opens the file. The login itself is never
    // ended, as if the server had stopped under a logged-in user.
    stopCommandServer(m_server);

    m_server = startCommandServer(withState ? path : QString());
    QVERIFY(m_server);
    QCOMPARE(m_server->stateIsNew(), !withState);
    // Presence in a room is kept as well, so the user is still there before logging on again.
    QCOMPARE(m_server->accounts().roomOfUser(kUser), withState ? kStateRoom : QString());
    QCOMPARE(m_server->accounts().usersInRoom(kStateRoom), withState ? 1 : 0);
    // Sessions are the running server's: the old one is unknown.
    QVERIFY(!m_server->accounts().session(login.pbMsg->stringValue(QStringLiteral("sessionId"))));

    const QString ticket = login.pbMsg->stringValue(QStringLiteral("tickToken"));
    // The re-logon sends the ticket of the first server along with the password digest.
    const KxServerResponse logon
        = request(kLogon, *loginMessage(kLogon, kUser, md5Upper(kUserPassword), ticket), true, true);
    QCOMPARE(logon.code, code);
    // Without the state there is no session to go on with; the rest belongs to the row with the
    // file.
    if (code != 1)
        return;
    // The reply names the room, so the client can learn where the user was.
    QCOMPARE(logon.pbMsg->stringValue(QStringLiteral("roomId")), kStateRoom);
    QVERIFY(m_server->accounts().session(logon.pbMsg->stringValue(QStringLiteral("sessionId"))));
    // IM takes the login's signature again.
    QVERIFY(m_server->accounts().hasImSignature(kUser, login.pbMsg->stringValue(QStringLiteral("tlsSig"))));

    // Leaving is kept too: the next server finds no presence. A restart
    // forgets the presence and the sessions but keeps the ticket.
    config()->setConfig(QStringLiteral("sessionId"), logon.pbMsg->stringValue(QStringLiteral("sessionId")));
    // Sent under the session of the re-logon, which was just put into the configuration; the one
    // of the first login is unknown to this server.
    const VProtoMsgPtr leave = VProtoBufMessage::createByTypeName(QStringLiteral("RoomCmd.leave"));
    leave->setString(QStringLiteral("roomId"), kStateRoom);
    QCOMPARE(request(QStringLiteral("RoomCmd.leave"), *leave).code, 1);
    stopCommandServer(m_server);
    m_server = startCommandServer(path);
    QVERIFY(m_server);
    QCOMPARE(m_server->accounts().roomOfUser(kUser), QString());
    // The same ticket is taken once more, so using it does not use it up.
    const KxServerResponse again
        = request(kLogon, *loginMessage(kLogon, kUser, md5Upper(kUserPassword), ticket), true, true);
    QCOMPARE(again.code, 1);
    const QString session = again.pbMsg->stringValue(QStringLiteral("sessionId"));
    config()->setConfig(QStringLiteral("sessionId"), session);
    QCOMPARE(request(QStringLiteral("RoomCmd.enter"), *enter).code, 1);
    // Gives restart() a presence to forget. Without it the 0 expected below would prove nothing.
    QCOMPARE(m_server->accounts().usersInRoom(kStateRoom), 1);
    // Restarting the same object differs from a new object on the file: the new object kept the
    // room presence above, restart() clears it. The ticket works after both.
    QVERIFY(m_server->restart());
    QVERIFY(!m_server->accounts().session(session));
    QCOMPARE(m_server->accounts().usersInRoom(kStateRoom), 0);
    QCOMPARE(request(kLogon, *loginMessage(kLogon, kUser, md5Upper(kUserPassword), ticket), true, true).code, 1);
}

void TstDevState::changesLastInTheFile_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("password") << "password";
    QTest::newRow("bound number") << "phone";
    QTest::newRow("follow and unfollow") << "follow";
    QTest::newRow("the demo follow dropped") << "unfollow";
    QTest::newRow("users file loaded") << "users";
}

// What one server changed is what the next server on the file finds; the
// seed is not read again.
void TstDevState::changesLastInTheFile()
{
    QFETCH(QString, change);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    // The digest in the form the client sends, upper-case hex.
    const QString newMd5 = md5Upper(QStringLiteral("changed99"));
    {
        // Lives only in this block, so that its file is closed before the next server opens it.
        const auto first = serverOn(path);
        VDevAccounts& accounts = first->accounts();
        if (change == QLatin1String("password")) {
            QVERIFY(accounts.setPasswordMd5(kUser, newMd5));
        } else if (change == QLatin1String("phone")) {
            QVERIFY(accounts.setPhoneNumber(kUser, kNewPhone));
        } else if (change == QLatin1String("follow")) {
            // Follows two users and drops one again, so the next server has to find a kept follow
            // and a kept removal.
            accounts.setFollowing(kUser, kAnchor, true);
            accounts.setFollowing(kUser, QStringLiteral("10008"), true);
            accounts.setFollowing(kUser, QStringLiteral("10008"), false);
        } else if (change == QLatin1String("unfollow")) {
            // The follow must be in the demo data to begin with, or dropping it would show
            // nothing.
            QVERIFY(accounts.isFollowing(kUser, QStringLiteral("10002")));
            accounts.setFollowing(kUser, QStringLiteral("10002"), false);
        } else {
            const QString users = folder.filePath(QStringLiteral("users.json"));
            // The file names one user who is not in the demo data, so the loaded set and the demo
            // set cannot be mixed up later.
            QVERIFY(writeBytes(
                users,
                QJsonDocument(QJsonArray { QJsonObject {
                                  { "userId", "20001" }, { "passwordMd5", newMd5 }, { "nickname", "换来的" } } })
                    .toJson()));
            QVERIFY(accounts.loadUsers(users));
        }
    }
    const auto next = serverOn(path);
    QVERIFY(!next->stateIsNew());
    VDevAccounts& accounts = next->accounts();
    if (change == QLatin1String("password")) {
        // The new password must work and the old one must not, so the change has replaced it and
        // not added a second.
        QVERIFY(accounts.checkPassword(kUser, newMd5));
        QVERIFY(!accounts.checkPassword(kUser, md5Upper(kUserPassword)));
    } else if (change == QLatin1String("phone")) {
        // Accounts are found by the bound number as well as by the user id, and the number given
        // up must no longer lead to anyone.
        QVERIFY(accounts.findAccount(kNewPhone));
        QCOMPARE(accounts.findAccount(kNewPhone)->userId, kUser);
        QVERIFY(!accounts.findAccount(QStringLiteral("13800000001")));
    } else if (change == QLatin1String("follow")) {
        QVERIFY(accounts.isFollowing(kUser, kAnchor));
        QVERIFY(!accounts.isFollowing(kUser, QStringLiteral("10008")));
        QVERIFY(accounts.followedBy(kUser).contains(kAnchor));
    } else if (change == QLatin1String("unfollow")) {
        QVERIFY(!accounts.isFollowing(kUser, QStringLiteral("10002")));
    } else {
        // Loading replaces the whole set: one user is left, and the demo user of the other rows is
        // gone.
        QCOMPARE(accounts.users().size(), 1);
        QCOMPARE(accounts.users().first().nickname, QStringLiteral("换来的"));
        QVERIFY(accounts.checkPassword(QStringLiteral("20001"), newMd5));
        QVERIFY(!accounts.findAccount(kUser));
    }
    // The untouched rest stays as seeded.
    if (change != QLatin1String("users"))
        QVERIFY(accounts.checkPassword(QStringLiteral("10002"), md5Upper(QStringLiteral("anchor1234"))));
}

void TstDevState::failedWriteChangesNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("password") << "accounts";
    QTest::newRow("bound number") << "accounts";
    QTest::newRow("login ticket") << "tickets";
}

// A write the database refuses is a failure, and neither this server nor
// the next one on the file sees any of it.
void TstDevState::failedWriteChangesNothing()
{
    QFETCH(QString, table);
    // Two rows refuse writes on the same table, so the row's name decides which change is tried. A
    // renamed row must be renamed in the comparisons below too.
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    const QString oldMd5 = md5Upper(kUserPassword);
    const QString newMd5 = md5Upper(QStringLiteral("changed99"));
    {
        const auto server = serverOn(path);
        VDevAccounts& accounts = server->accounts();
        // Whether a change inserts a row or updates one is the server's affair, so both are
        // refused. This gives two triggers, for accounts refuse_accounts_INSERT and
        // refuse_accounts_UPDATE.
        for (const char* event : { "INSERT", "UPDATE" }) {
            QVERIFY(execOn(*server,
                           QStringLiteral("CREATE TEMP TRIGGER refuse_%1_%2 BEFORE %2 ON %1 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(table, QLatin1String(event))));
        }
        // The failed write must be logged: ignoreMessage fails the test if no such warning comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
        if (row == QLatin1String("password")) {
            QVERIFY(!accounts.setPasswordMd5(kUser, newMd5));
        } else if (row == QLatin1String("bound number")) {
            QVERIFY(!accounts.setPhoneNumber(kUser, kNewPhone));
        } else {
            // No session is given out for a ticket that could not be stored, and the user must not
            // count as online either.
            QVERIFY(!accounts.openSession(kUser));
            QVERIFY(!accounts.isOnline(kUser));
        }
        // The running server answers from its accounts, so these must still hold the old values
        // after the refused write.
        QVERIFY(accounts.checkPassword(kUser, oldMd5));
        QVERIFY(!accounts.checkPassword(kUser, newMd5));
        QCOMPARE(accounts.findAccount(kUser)->phoneNumber, QStringLiteral("13800000001"));
    }
    // The same questions to a server that knows only the file: a half-done write would show here.
    const auto next = serverOn(path);
    QVERIFY(next->accounts().checkPassword(kUser, oldMd5));
    QCOMPARE(next->accounts().findAccount(kUser)->phoneNumber, QStringLiteral("13800000001"));
    // An invalid value means that no row was found, so the refused login has left no ticket
    // behind.
    QVERIFY(next->serverThread().run(
        [&] { return !next->database().value(QStringLiteral("SELECT 1 FROM tickets")).isValid(); }));
}

// The file holds the server's own salted digests: neither the password nor
// the MD5 the client sends, and two accounts of one password differ.
void TstDevState::passwordsAreNotInTheFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    const QString secret = QStringLiteral("Same-Secret-42");
    const QByteArray md5 = md5Upper(secret).toLatin1();
    QList<QVariantList> digests;
    {
        const auto server = serverOn(path);
        // Both users get the same password, so that any difference in what is stored comes from
        // the salt.
        QVERIFY(server->accounts().setPasswordMd5(kUser, QString::fromLatin1(md5)));
        QVERIFY(server->accounts().setPasswordMd5(kAnchor, QString::fromLatin1(md5)));
        // Reads the stored columns directly and within the server's lifetime, on its thread.
        digests = server->serverThread().run([&] {
            return server->database().rows(QStringLiteral("SELECT password_salt, password_hash FROM accounts "
                                                          "WHERE user_id IN (?, ?)"),
                                           { kUser, kAnchor });
        });
        QVERIFY(server->accounts().checkPassword(kAnchor, QString::fromLatin1(md5)));
        // The digest is of the upper-hex text the client sends, nothing else.
        QVERIFY(!server->accounts().checkPassword(kAnchor, QString::fromLatin1(md5.toLower())));
    }
    QCOMPARE(digests.size(), 2);
    // Different salts give different digests, so the file does not show that two users share a
    // password.
    QVERIFY(digests.at(0).at(0) != digests.at(1).at(0));
    QVERIFY(digests.at(0).at(1) != digests.at(1).at(1));
    // SQLite may hold recent writes in the log file beside the database, so both are searched.
    const QByteArray bytes = readBytes(path) + readBytes(path + QStringLiteral("-wal"));
    // Nothing can be found in no bytes, so an empty read must not pass as a clean file.
    QVERIFY(bytes.size() > 0);
    // Looks for the password itself and for its MD5 as upper hex, lower hex and 16 raw bytes. The
    // last entry is the digest of the demo password, which must not remain from the seeding.
    for (const QByteArray& clear :
         { md5, md5.toLower(), QByteArray::fromHex(md5), secret.toUtf8(), md5Upper(kUserPassword).toLatin1() })
        QVERIFY2(!bytes.contains(clear), clear.constData());
}

void TstDevState::userChoicesLastInTheFile_data()
{
    QTest::addColumn<QString>("choice");
    // Whether the database refuses the write of the choice.
    QTest::addColumn<bool>("refused");
    QTest::newRow("chat bubble") << "bubble" << false;
    QTest::newRow("warrior cloak") << "cloak" << false;
    QTest::newRow("a field the server sets") << "field" << false;
    QTest::newRow("chat bubble, the write refused") << "bubble" << true;
    QTest::newRow("warrior cloak, the write refused") << "cloak" << true;
}

// A user's choices in the user data are what the next server on the file
// answers; a choice the database refuses is refused and changes nothing.
void TstDevState::userChoicesLastInTheFile()
{
    QFETCH(QString, choice);
    QFETCH(bool, refused);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    m_server = startCommandServer(path);
    QVERIFY(m_server);
    QVERIFY(loginSession(kUser, kUserPassword));
    // The starting values, bubble "2" and no cloak, are those a refused choice has to leave in
    // place.
    QCOMPARE(VDevUserDataCommands::bubbleInUse(*m_server, kUser), QStringLiteral("2"));
    QVERIFY(!VDevUserDataCommands::isWarriorCloak(*m_server, kUser));
    // The user needs the item before the cloak can be put on. It is granted before the trigger
    // exists, so only the choice itself can be refused.
    if (choice == QLatin1String("cloak"))
        VDevUserDataCommands::grantWarriorCloakProp(*m_server, kUser);
    if (refused) {
        // Insert alone is enough here, as this user's choice is the first to be stored in the new
        // file.
        QVERIFY(execOn(*m_server,
                       QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON user_choices "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    }
    if (choice == QLatin1String("bubble")) {
        // One line serves both rows: the command must succeed exactly when the write is not
        // refused.
        QCOMPARE(requestFields(QStringLiteral("MyCmd.setUseBubble"), { { "bubbleId", "1" } }).code == 1, !refused);
    } else if (choice == QLatin1String("cloak")) {
        QCOMPARE(requestFields(QStringLiteral("UserCmd.updateWarriorCloak"), { { "warriorCloak", true } }).code == 1,
                 !refused);
    } else {
        // Set on the server object without a request, so it covers fields that are not changed by
        // one of the two commands above.
        QVERIFY(VDevUserDataCommands::setUserField(*m_server, kUser, QStringLiteral("chatSafeMode"), true));
    }
    stopCommandServer(m_server);

    m_server = startCommandServer(path);
    QVERIFY(m_server);
    // All three values are checked in each row. Only the chosen one may differ from its start, and
    // only if the write was taken: "1" for an accepted bubble, "2" in the other rows.
    QCOMPARE(VDevUserDataCommands::bubbleInUse(*m_server, kUser),
             choice == QLatin1String("bubble") && !refused ? QStringLiteral("1") : QStringLiteral("2"));
    QCOMPARE(VDevUserDataCommands::isWarriorCloak(*m_server, kUser), choice == QLatin1String("cloak") && !refused);
    QCOMPARE(VDevUserDataCommands::userRecord(*m_server, kUser).value(QStringLiteral("chatSafeMode")).toBool(),
             choice == QLatin1String("field"));
}

void TstDevState::damagedFileOnStart_data()
{
    QTest::addColumn<QString>("kind");
    // Says whether the server has to refuse the file. An empty or missing one is simply a new
    // start.
    QTest::addColumn<bool>("damaged");
    QTest::newRow("random bytes") << "random" << true;
    QTest::newRow("a database of another program") << "foreign" << true;
    QTest::newRow("an empty file") << "empty" << false;
    QTest::newRow("no file") << "missing" << false;
}

// A file that is no state of ours stops the server: it stays as it was, a
// copy is set aside and start() refuses; a fresh start replaces it with the
// demo data, and what changes then lasts.
void TstDevState::damagedFileOnStart()
{
    QFETCH(QString, kind);
    QFETCH(bool, damaged);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    QByteArray before;
    if (kind == QLatin1String("random")) {
        // A fixed formula and not true random numbers, so each run tests the same bytes: the first
        // is 13, the second 7932 % 251 = 151.
        for (int i = 0; i < 4096; ++i)
            before.append(static_cast<char>((i * 7919 + 13) % 251));
        QVERIFY(writeBytes(path, before));
    } else if (kind == QLatin1String("foreign")) {
        {
            // A real database with the meta table, which is then emptied, and a table of its own.
            // It opens without error, so only its contents tell that it is not the server's state.
            VDevDatabase other(path, false, nullptr);
            QVERIFY(other.exec(QStringLiteral("CREATE TABLE notes(text TEXT)")));
            QVERIFY(other.exec(QStringLiteral("DELETE FROM meta")));
        }
        // Read after the block has closed the database, so the bytes are those the server will
        // find.
        before = readBytes(path);
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(writeBytes(path, QByteArray()));
    }
    if (damaged) {
        // Building the server does not fail on a damaged file: the object exists, reports the
        // damage and refuses only when started.
        const auto refused = serverOn(path);
        QVERIFY(refused->stateIsDamaged());
        // The message names the copy, so whoever reads it can find the data set aside.
        QVERIFY2(refused->stateFailure().contains(path + QStringLiteral(".damaged")),
                 qPrintable(refused->stateFailure()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not started: the state .* is damaged")));
        QVERIFY(!refused->start(0));
        // Both are compared byte for byte: the file must not be changed by the attempt to read it,
        // and the copy must be complete.
        QCOMPARE(readBytes(path), before);
        QCOMPARE(readBytes(path + QStringLiteral(".damaged")), before);
    }
    {
        // A fresh start is asked for only where the file is damaged. An empty or missing file has
        // to work without it.
        const auto server = std::make_unique<VDevServer>(VDevServer::defaultThreadMode(), path, damaged);
        QVERIFY(server->stateFailure().isEmpty());
        QVERIFY(server->stateIsNew());
        // The copy survives the fresh start, and where nothing was damaged none is made.
        QCOMPARE(QFile::exists(path + QStringLiteral(".damaged")), damaged);
        QVERIFY(server->accounts().checkPassword(kUser, md5Upper(kUserPassword)));
        // A change on the replaced file, which the next server must find: the new state is a
        // working one that lasts.
        QVERIFY(server->accounts().setPhoneNumber(kUser, kNewPhone));
    }
    // Opened without asking for a fresh start, so it also shows that the file is no longer taken
    // for damaged.
    const auto next = serverOn(path);
    QVERIFY(!next->stateIsNew());
    QCOMPARE(next->accounts().findAccount(kUser)->phoneNumber, kNewPhone);
}

CV_TEST_GUILESS_MAIN(TstDevState)
#include "tst_devstate.moc"
