// The server program killed (SIGKILL) and started again on the same port with
// its state file while the live manager is logged in and in a room.
#include "CvLogCapture.h"
#include "CvServerProgram.h"
#include "CvTestMain.h"
#include "KxServerComm.h"
#include "LoginChainFixture.h"
#include "PromiseOutcome.h"
#include "VImErrors.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VTrtcSimulator.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The limit applies to each single wait, not to the whole test.
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kRoom = QStringLiteral("880001");

// A file that can't be opened or holds no JSON object gives an empty object, so callers see
// missing keys and no separate error.
QJsonObject jsonFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// The room the server's state file counts the user in ("" for none), read
// beside the running server.
QString roomInStateFile(const QString& path, const QString& userId)
{
    // A connection name of its own keeps this reader apart from Qt's default database connection
    // in this process.
    const QString connection = QStringLiteral("restart-state");
    QString room;
    {
        // The block ends the lives of the query and the database handle before removeDatabase().
        // Qt warns that the connection is still in use if either one outlives that call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        // Read-only opening means the check can neither create nor change the file. The busy
        // timeout lets SQLite wait up to five seconds for a lock held by the server instead of
        // failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(QStringLiteral("SELECT room_id FROM room_presence WHERE user_id = ?"));
            query.addBindValue(userId);
            if (query.exec() && query.next())
                room = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return room;
}
} // namespace

// The server is a separate program that can be killed, while the client lives in this process and
// survives it.
class TstServerRestart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void clientLogsOnAgainInItsRoom();

private:
    std::unique_ptr<CvServerProgram> m_server;
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstServerRestart::initTestCase()
{
    VLiveMgr::install();
    QVERIFY2(QFile::exists(CvServerProgram::path()), qPrintable(CvServerProgram::path()));
}

void TstServerRestart::cleanup()
{
    // A test that fails between the kill and the restart leaves no server to answer, so the room
    // is left only while one is held. A timeout merely warns, and the rest of the teardown still
    // runs.
    if (m_server && VLiveMgr::getInstance()->inRoom) {
        const auto left = trackVoid(VLiveMgr::getInstance()->quitRoomGroupAndMedia(QString()));
        if (!QTest::qWaitFor([left] { return left->settled; }, kWaitMs))
            qWarning() << "the room was not left";
    }
    VTrtcSimulator::sync();
    // The fixture is still null when the server failed to start, as the test then returns before
    // creating it.
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
    m_server.reset();
}

void TstServerRestart::clientLogsOnAgainInItsRoom()
{
    QTemporaryDir folder;
    // The state file belongs to the test's folder and not to the server object, so the second
    // server opens what the first one wrote.
    const QString state = folder.filePath(QStringLiteral("state.sqlite"));
    const QString config = folder.filePath(QStringLiteral("GlobalConfig.json"));
    const QStringList common = { QStringLiteral("--strict"), QStringLiteral("--state"), state };
    m_server = std::make_unique<CvServerProgram>();
    // Port 0 leaves the choice of port to the system. The port returned is kept for the restart,
    // and a returned 0 means that the start failed.
    const quint16 port = m_server->start(
        common
            + QStringList { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--write-config"), config },
        kWaitMs);
    QVERIFY2(port != 0, qPrintable(m_server->output()));

    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->startClient(jsonFile(config)));
    QVERIFY(m_fixture->loginViewer());
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    VLiveMgr* live = VLiveMgr::getInstance();
    const auto entered = trackPromise(live->enterLive(kRoom, QString(), false, stEnterRoom()));
    QTRY_VERIFY_WITH_TIMEOUT(entered->settled, kWaitMs);
    QVERIFY2(!entered->rejected, qPrintable(entered->errorText));
    const auto roomInState = [&] { return roomInStateFile(state, kViewer); };
    // The kill must not come before the presence row is in the file, or the restarted server would
    // have no room to find for this user.
    QTRY_COMPARE_WITH_TIMEOUT(roomInState(), kRoom, kWaitMs);
    const QString before = m_fixture->sessionId();
    // The log capture and the join spy begin only now, so the first login and room entry can't
    // satisfy the checks made after the restart.
    CvLogCapture log;
    QSignalSpy joins(&VImMgr::getInstance(), &VImClient::sigJoinGroup);

    m_server.reset();
    // The client has to notice the loss first. With an earlier restart the test could pass without
    // an outage.
    QTRY_VERIFY_WITH_TIMEOUT(KxServerComm::getInstance()->isConnectionLost(), kWaitMs);
    // A line typed while the server is away settles: sent, or refused so
    // that the room window puts it back into the input.
    const auto duringOutage = trackVoid(live->sendRoomChatText(QStringLiteral("断线时的一句"), {}, {}));
    m_server = std::make_unique<CvServerProgram>();
    // The client read its configuration once, before the outage, so the second server must come up
    // on the same port.
    QCOMPARE(m_server->start(common + QStringList { QStringLiteral("--port"), QString::number(port) }, kWaitMs), port);

    // The id may be empty between the two sessions, so being different from the old one is not
    // enough.
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture->sessionId().isEmpty() && m_fixture->sessionId() != before, kWaitMs);
    QVERIFY(!KxServerComm::getInstance()->isConnectionLost());
    QTRY_VERIFY2_WITH_TIMEOUT(log.joined().contains(QStringLiteral("重新进入直播间成功")), qPrintable(log.joined()),
                              kWaitMs);
    // This is the output of the second process alone. The newline in the searched text keeps "->
    // 1003" from passing as "-> 1".
    const QString served = m_server->output();
    QVERIFY2(served.contains(QStringLiteral("UserCmd.logon -> 1\n")), qPrintable(served));
    QVERIFY(!served.contains(QStringLiteral("UserCmd.logon -> 1003")));
    QVERIFY(m_fixture->exits.isEmpty());
    QVERIFY(m_fixture->notices.isEmpty());
    QVERIFY(!log.joined().contains(QStringLiteral("网络出现异常，请重新登录")));
    QCOMPARE(live->currentRoomId, kRoom);
    QVERIFY(live->roomEntered);
    QCOMPARE(roomInState(), kRoom);
    // Only settling is required here; unlike the line sent after the rejoin, this one may be
    // rejected.
    QTRY_VERIFY_WITH_TIMEOUT(duringOutage->settled, kWaitMs);

    // The room's IM group has the user again: a new line goes out.
    QTRY_VERIFY_WITH_TIMEOUT(!joins.isEmpty() && joins.last().first().toInt() == VImErrors::kOk, kWaitMs);
    const auto after = trackVoid(live->sendRoomChatText(QStringLiteral("又连上了"), {}, {}));
    QTRY_VERIFY_WITH_TIMEOUT(after->settled, kWaitMs);
    QVERIFY2(!after->rejected, qPrintable(after->text));
}

CV_TEST_MAIN(TstServerRestart)
#include "tst_serverrestart.moc"
