/*
 * Checks who is seen publishing in a room when the engine and other clients share a presence
 * server started by the test itself. The engine finds the server through the TRTCServer setting,
 * while each PresenceClient connects to the same address and sends its state as JSON. The server's
 * view is read from PresenceClient::seen, the engine's from VTrtcSimulator::remoteUsers() and the
 * recorded callbacks. Messages travel asynchronously, so the tests poll for a result before they
 * check that something is absent.
 */
#include "CvTestMain.h"
#include "ITRTCCloud.h"
#include "TrtcRecorder.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VTrtcSimulator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <memory>

using namespace liteav;

namespace {

constexpr uint32_t kRoom = 1001;
constexpr uint32_t kPeerRoom = 1002;

// Another client's engine on the presence channel: it tells a state and
// keeps the last set of users the server showed it.
class PresenceClient : public QObject
{
public:
    // The state is kept until the socket connects, as nothing can be sent earlier. Both handlers
    // are attached before open() so that no signal is missed.
    PresenceClient(const QString& address, const QJsonObject& state)
        : m_state(state)
    {
        connect(&m_socket, &QWebSocket::connected, this, [this] { send(m_state); });
        connect(&m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& bytes) {
            const QJsonObject object = QJsonDocument::fromJson(bytes).object();
            if (object.value(QStringLiteral("op")).toString() == QLatin1String("refused"))
                refused = true;
            if (object.value(QStringLiteral("op")).toString() != QLatin1String("room"))
                return;
            // A room message carries the whole set of users, so the old list is replaced and not
            // added to.
            seen.clear();
            for (const QJsonValue& user : object.value(QStringLiteral("users")).toArray())
                seen << user.toObject().value(QStringLiteral("userId")).toString();
            ++answers;
        });
        m_socket.open(QUrl(address));
    }
    // Before the connection is up this only replaces the stored state, which the connected handler
    // then sends; a later call sends at once.
    void send(const QJsonObject& state)
    {
        m_state = state;
        if (m_socket.state() == QAbstractSocket::ConnectedState)
            m_socket.sendBinaryMessage(QJsonDocument(state).toJson(QJsonDocument::Compact));
    }
    void close() { m_socket.close(); }

    QStringList seen;
    // Counts room messages, which tells an empty room from a server that has not answered yet:
    // seen is empty in both cases.
    int answers = 0;
    bool refused = false;

private:
    QWebSocket m_socket;
    QJsonObject m_state;
};

// The room number goes in as a double because JSON numbers are doubles in Qt; a 32-bit value fits
// without loss.
QJsonObject stateOf(const QString& userId, const QString& userSig, uint32_t roomId, bool video, bool audio,
                    const QJsonArray& peers = QJsonArray())
{
    return QJsonObject { { "op", "state" },  { "userId", userId }, { "userSig", userSig }, { "roomId", double(roomId) },
                         { "video", video }, { "audio", audio },   { "peers", peers } };
}

// Users may be listed in any order of arrival, so lists of several are compared sorted.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TstTrtcPresence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void publishersAndThePkPeerShow();
    void ownStreamReachesTheRoom();
    void forgedSignatureShowsNobody();
    void liveRoomShowsItsAbsentAnchor_data();
    void liveRoomShowsItsAbsentAnchor();

private:
    QString sigOf(const QString& userId);
    void enterAs(const QString& userId, uint32_t roomId, TRTCRoleType role);
    std::unique_ptr<PresenceClient> client(const QJsonObject& state);

    std::unique_ptr<VDevServer> m_server;
    ITRTCCloud* m_cloud = nullptr;
    TrtcRecorder m_recorder;
    // Members and not locals, so that the UTF-8 text handed to roomParams() outlives enterAs().
    QByteArray m_userId;
    QByteArray m_userSig;
};

void TstTrtcPresence::initTestCase()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    // Needs the started server for its address, and comes before the shared cloud is fetched so
    // that the engine finds the setting in place.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("TRTCServer"), m_server->wsBase() + QStringLiteral("/trtc"));
    VTrtcSimulator::setLatency(5);
    m_cloud = getTRTCShareInstance();
    QVERIFY(m_cloud);
    m_cloud->addCallback(&m_recorder);
}

// The recorder is cleared after sync(), so that the answer to exitRoom() is not left for the next
// test, where enterAs() expects exactly one onEnterRoom.
void TstTrtcPresence::cleanup()
{
    m_cloud->stopLocalPreview();
    m_cloud->stopLocalAudio();
    m_cloud->exitRoom();
    QVERIFY(VTrtcSimulator::sync());
    m_recorder.clear();
}

// The server goes last, after the engine that talks to it.
void TstTrtcPresence::cleanupTestCase()
{
    m_recorder.release();
    destroyTRTCShareInstance();
    m_server.reset();
}

// Opens a session for the user on the server and takes the signature from it; an unknown session
// gives an empty text.
QString TstTrtcPresence::sigOf(const QString& userId)
{
    const VDevAccounts::Session* session = m_server->accounts().openSession(userId);
    return session ? session->trtcUserSig : QString();
}

// Usable once per test, since it waits for a count of exactly 1. A failed check returns from this
// helper and not from the calling test.
void TstTrtcPresence::enterAs(const QString& userId, uint32_t roomId, TRTCRoleType role)
{
    m_userId = userId.toUtf8();
    m_userSig = sigOf(userId).toUtf8();
    TRTCParams params = roomParams(m_userId, m_userSig, roomId);
    params.role = role;
    m_cloud->enterRoom(params, TRTCAppSceneLIVE);
    QTRY_COMPARE(m_recorder.count("onEnterRoom"), 1);
}

// The client stays connected as long as the caller keeps the pointer. It returns before the
// connection is up.
std::unique_ptr<PresenceClient> TstTrtcPresence::client(const QJsonObject& state)
{
    return std::make_unique<PresenceClient>(m_server->wsBase() + QStringLiteral("/trtc"), state);
}

// A viewer's engine shows the room's live anchor and, in a PK, the other
// room's anchor; an anchor who stops or leaves goes.
void TstTrtcPresence::publishersAndThePkPeerShow()
{
    // 10002 names 10006 of room 1002 as its peer. This link is what brings 10006 into the view of
    // room 1001, and 10002 into the view of room 1002; 10003 has no such link and stays out of the
    // other room.
    const QJsonArray peers { QJsonObject { { "userId", "10006" }, { "roomId", double(kPeerRoom) } } };
    const auto anchor = client(stateOf("10002", sigOf("10002"), kRoom, true, true, peers));
    const auto peer = client(stateOf("10006", sigOf("10006"), kPeerRoom, true, true));
    const auto onMic = client(stateOf("10003", sigOf("10003"), kRoom, false, true));
    enterAs("10001", kRoom, TRTCRoleAudience);

    QTRY_COMPARE(sorted(VTrtcSimulator::remoteUsers()), QStringList({ "10002", "10003", "10006" }));
    QTRY_VERIFY(m_recorder.names("10006").contains("onUserVideoAvailable"));
    // 10003 sends audio without video, so it enters the room but has no video event.
    QCOMPARE(m_recorder.names("10003").count("onUserVideoAvailable"), 0);
    QVERIFY(m_recorder.names("10003").contains("onRemoteUserEnterRoom"));
    // The other room sees the anchor who connected to it.
    QTRY_COMPARE(peer->seen, QStringList { "10002" });

    // Publishing neither video nor audio is enough to disappear, although the socket stays open.
    peer->send(stateOf("10006", sigOf("10006"), kPeerRoom, false, false));
    QTRY_COMPARE(sorted(VTrtcSimulator::remoteUsers()), QStringList({ "10002", "10003" }));
    QCOMPARE(m_recorder.last("onUserExit").userId, QStringLiteral("10006"));

    // Here no farewell state is sent: the closed connection alone must remove both users.
    anchor->close();
    onMic->close();
    QTRY_VERIFY(VTrtcSimulator::remoteUsers().isEmpty());
}

// An anchor's own engine tells the room what it publishes.
void TstTrtcPresence::ownStreamReachesTheRoom()
{
    const auto viewer = client(stateOf("10001", sigOf("10001"), kRoom, false, false));
    // Waits for a first room message, because the empty list checked next would also match before
    // any answer. The viewer publishes nothing and so is not listed.
    QTRY_VERIFY(viewer->answers > 0);
    QCOMPARE(viewer->seen, QStringList());

    enterAs("10002", kRoom, TRTCRoleAnchor);
    m_cloud->startLocalPreview(nullptr);
    QTRY_COMPARE(viewer->seen, QStringList { "10002" });

    // The preview is not stopped here. The role alone hides the stream, and switching back shows
    // it again without another startLocalPreview().
    m_cloud->switchRole(TRTCRoleAudience);
    QTRY_COMPARE(viewer->seen, QStringList());
    m_cloud->switchRole(TRTCRoleAnchor);
    QTRY_COMPARE(viewer->seen, QStringList { "10002" });
    m_cloud->exitRoom();
    QTRY_COMPARE(viewer->seen, QStringList());
}

// The genuine anchor joins after the refusal. Once the engine lists exactly 10002, the forged
// 10006 is known to have been left out, with no fixed waiting time.
void TstTrtcPresence::forgedSignatureShowsNobody()
{
    enterAs("10001", kRoom, TRTCRoleAudience);
    const auto forged = client(stateOf("10006", QStringLiteral("not-the-signature"), kRoom, true, true));
    QTRY_VERIFY(forged->refused);
    const auto anchor = client(stateOf("10002", sigOf("10002"), kRoom, true, true));
    QTRY_COMPARE(VTrtcSimulator::remoteUsers(), QStringList { "10002" });
}

// The upper bits mark the kind of room and the lower bits hold the anchor's id: 10002 is 0x2712,
// so the row for type 1002 gives 0x10002712. The casts to quint32 are needed because QTest insists
// that a value has its column's type.
void TstTrtcPresence::liveRoomShowsItsAbsentAnchor_data()
{
    QTest::addColumn<quint32>("roomId");
    QTest::addColumn<QStringList>("shown");
    // The demo data's live room of 10002, as clients of each server type name it.
    QTest::newRow("live room, server type 1000") << quint32(0x20000000 | 10002) << QStringList { "10002" };
    QTest::newRow("live room, server type 1002") << quint32(0x10000000 | 10002) << QStringList { "10002" };
    QTest::newRow("live room, other server types") << quint32(0x30000000 | 10002) << QStringList { "10002" };
    // No room data calls 10006's room live; a union room has no anchor of its own.
    QTest::newRow("anchor's room without data") << quint32(0x30000000 | 10006) << QStringList();
    QTest::newRow("union room") << quint32(0x60000000 | 10002) << QStringList();
}

// A room the server calls live shows its anchor's stream while the anchor
// publishes nowhere, and the anchor's own stream once it does.
void TstTrtcPresence::liveRoomShowsItsAbsentAnchor()
{
    QFETCH(quint32, roomId);
    QFETCH(QStringList, shown);
    enterAs("10001", roomId, TRTCRoleAudience);
    // A silent client in the same room gives a second view, so the server's list and the engine's
    // list are both checked.
    const auto other = client(stateOf("10003", sigOf("10003"), roomId, false, false));
    QTRY_VERIFY(other->answers > 0);
    QTRY_COMPARE(other->seen, shown);
    QTRY_COMPARE(VTrtcSimulator::remoteUsers(), shown);
    // Rows that show nobody have no anchor to bring in, so they end here.
    if (shown.isEmpty())
        return;
    QTRY_VERIFY(m_recorder.names("10002").contains("onUserVideoAvailable"));
    const auto anchor = client(stateOf("10002", sigOf("10002"), roomId, true, true));
    QTRY_VERIFY(anchor->answers > 0);
    // The anchor's own client sees no stand-in of itself.
    QCOMPARE(anchor->seen, QStringList());
    QCOMPARE(VTrtcSimulator::remoteUsers(), shown);
    // With the anchor gone again the room must show the same list as before it came.
    anchor->close();
    QTRY_COMPARE(other->seen, shown);
}

CV_TEST_GUILESS_MAIN(TstTrtcPresence)
#include "tst_trtcpresence.moc"
