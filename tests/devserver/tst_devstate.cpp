// The state file of the local server: what a re-logon needs outlives the
// server object, and a damaged file leaves the server empty.
#include "Comlane.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kUser = QStringLiteral("10001");
const QString kUserPassword = QStringLiteral("demo1234");
const QString kStateRoom = QStringLiteral("880001");
const QString kOtherRoom = QStringLiteral("880002");

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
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
    void stateFileOnStart_data();
    void stateFileOnStart();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevState::initTestCase()
{
    initComlane();
}

void TstDevState::cleanup()
{
    if (m_server)
        stopCommandServer(m_server);
}

void TstDevState::reLogonAfterTheServerIsGone_data()
{
    QTest::addColumn<bool>("withState");
    QTest::addColumn<int>("code");
    QTest::newRow("next server reads the state file") << true << 1;
    QTest::newRow("next server without it") << false << int(VDevAccounts::kStaleTicket);
}

// A login and a room entry on one server; a second server object on the same
// state file takes the re-logon with the first one's ticket.
void TstDevState::reLogonAfterTheServerIsGone()
{
    QFETCH(bool, withState);
    QFETCH(int, code);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.json"));
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(m_server->accounts().setStateFile(path));
    const KxServerResponse login = loginWithSession(kUser, kUserPassword);
    QCOMPARE(login.code, 1);
    const VProtoMsgPtr enter = VProtoBufMessage::createByTypeName(QStringLiteral("RoomCmd.enter"));
    enter->setString(QStringLiteral("roomId"), kStateRoom);
    QCOMPARE(request(QStringLiteral("RoomCmd.enter"), *enter).code, 1);
    QCOMPARE(readJson(path).value(QStringLiteral("rooms")).toObject().value(kUser).toString(), kStateRoom);
    // The tick tokens are secrets: only the owner reads the file.
    QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    stopCommandServer(m_server);

    m_server = startCommandServer();
    QVERIFY(m_server);
    if (withState)
        QVERIFY(m_server->accounts().setStateFile(path));
    QCOMPARE(m_server->accounts().roomOfUser(kUser), withState ? kStateRoom : QString());
    QCOMPARE(m_server->accounts().usersInRoom(kStateRoom), withState ? 1 : 0);
    // Sessions are not kept: the old one is unknown.
    QVERIFY(!m_server->accounts().session(login.pbMsg->stringValue(QStringLiteral("sessionId"))));

    const QString ticket = login.pbMsg->stringValue(QStringLiteral("tickToken"));
    const KxServerResponse logon =
        request(kLogon, *loginMessage(kLogon, kUser, md5Upper(kUserPassword), ticket), true, true);
    QCOMPARE(logon.code, code);
    if (code != 1)
        return;
    QCOMPARE(logon.pbMsg->stringValue(QStringLiteral("roomId")), kStateRoom);
    QVERIFY(m_server->accounts().session(logon.pbMsg->stringValue(QStringLiteral("sessionId"))));
    // IM takes the login's signature again.
    QVERIFY(m_server->accounts().hasImSignature(kUser, login.pbMsg->stringValue(QStringLiteral("tlsSig"))));

    // Leaving is written too: a third server finds no presence.
    config()->setConfig(QStringLiteral("sessionId"), logon.pbMsg->stringValue(QStringLiteral("sessionId")));
    const VProtoMsgPtr leave = VProtoBufMessage::createByTypeName(QStringLiteral("RoomCmd.leave"));
    leave->setString(QStringLiteral("roomId"), kStateRoom);
    QCOMPARE(request(QStringLiteral("RoomCmd.leave"), *leave).code, 1);
    VDevServer third;
    QVERIFY(third.accounts().setStateFile(path));
    QCOMPARE(third.accounts().roomOfUser(kUser), QString());
}

void TstDevState::stateFileOnStart_data()
{
    QTest::addColumn<QString>("kind"); // "file", "missing" or "folder"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("room");
    const QByteArray ticket = R"({"userId":"10001","tickToken":"t1","trtcUserSig":"a","tlsSig":"b"})";
    QTest::newRow("valid") << "file" << QByteArray(R"({"tickets":[)" + ticket + R"(],"rooms":{"10001":"880001"}})")
                           << true << kStateRoom;
    QTest::newRow("missing") << "missing" << QByteArray() << true << QString();
    QTest::newRow("a folder") << "folder" << QByteArray() << false << QString();
    QTest::newRow("empty") << "file" << QByteArray() << false << QString();
    QTest::newRow("cut short") << "file" << QByteArray(R"({"tickets":[)" + ticket) << false << QString();
    QTest::newRow("an array") << "file" << QByteArray("[]") << false << QString();
    QTest::newRow("no rooms") << "file" << QByteArray(R"({"tickets":[]})") << false << QString();
    QTest::newRow("ticket without token")
        << "file" << QByteArray(R"({"tickets":[{"userId":"10001"}],"rooms":{"10001":"880001"}})") << false << QString();
    QTest::newRow("one user twice")
        << "file" << QByteArray(R"({"tickets":[)" + ticket + "," + ticket + R"(],"rooms":{"10001":"880001"}})") << false
        << QString();
    QTest::newRow("room not text") << "file" << QByteArray(R"({"tickets":[],"rooms":{"10001":880001}})") << false
                                   << QString();
}

// A missing file starts empty, a damaged one is reported and ignored as a
// whole; the next change writes a good file over it.
void TstDevState::stateFileOnStart()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(bool, read);
    QFETCH(QString, room);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.json"));
    if (kind == QLatin1String("file"))
        QVERIFY(writeBytes(path, content));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("state.json")));

    VDevServer server;
    if (!read)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^devserver: state file .* ignored: ")));
    QCOMPARE(server.accounts().setStateFile(path), read);
    QCOMPARE(server.accounts().stateFile(), path);
    QCOMPARE(server.accounts().roomOfUser(kUser), room);
    QCOMPARE(server.accounts().usersInRoom(kStateRoom), room.isEmpty() ? 0 : 1);

    if (kind == QLatin1String("folder")) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^devserver: cannot write the state file")));
        server.accounts().setUserRoom(kUser, kOtherRoom);
        return;
    }
    server.accounts().setUserRoom(kUser, kOtherRoom);
    VDevServer next;
    QVERIFY(next.accounts().setStateFile(path));
    QCOMPARE(next.accounts().roomOfUser(kUser), kOtherRoom);
}

QTEST_GUILESS_MAIN(TstDevState)
#include "tst_devstate.moc"
