// Two anchors' joined rooms on the local server: every command is decided
// from the session's user (a viewer cannot agree, cancel, exit or invite),
// invitations run out, the demo connection of 880001 runs from the start,
// and each change is pushed to both anchors' rooms.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevConnectMicCommands.h"
#include "VDevServer.h"
#include "VProtoBufMessage.h"

#include <QHash>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kPeer = QStringLiteral("10006");
const QString kPushName = QStringLiteral("LiveResult.InviteConnectMicBroadcast");

// One command of a script: "actor command field=value", the code it gets.
struct MicStep
{
    QString actor;
    QString command;
    QVariantMap fields;
    int code;
};
using MicScript = QList<MicStep>;

MicStep step(const QString& actor, const char* command, const QVariantMap& fields, int code)
{
    return { actor, QStringLiteral("LiveRoomCmd.") + QLatin1String(command), fields, code };
}
} // namespace

Q_DECLARE_METATYPE(MicScript)

class TstDevConnectMic : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void decidedByTheUser_data();
    void decidedByTheUser();
    void runOutInvitationIsClosed();
    void changesReachBothRooms();

private:
    void actAs(const QString& userId);
    std::unique_ptr<VDevServer> m_server;
    QHash<QString, QString> m_sessions;
};

void TstDevConnectMic::initTestCase()
{
    initComlane();
}

void TstDevConnectMic::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    const QHash<QString, QString> passwords { { kViewer, QStringLiteral("demo1234") },
                                              { kAnchor, QStringLiteral("anchor1234") },
                                              { kPeer, QStringLiteral("anchor1234") } };
    for (auto it = passwords.cbegin(); it != passwords.cend(); ++it) {
        QVERIFY(loginSession(it.key(), it.value()));
        m_sessions.insert(it.key(), config()->getConfig(QStringLiteral("sessionId")));
    }
    // Both anchors are live in their own rooms; the viewer watches 880001.
    m_server->accounts().setUserRoom(kAnchor, QStringLiteral("LP10002"));
    m_server->accounts().setUserRoom(kPeer, QStringLiteral("LP10006"));
    m_server->accounts().setUserRoom(kViewer, QStringLiteral("880001"));
}

void TstDevConnectMic::cleanup()
{
    m_sessions.clear();
    stopCommandServer(m_server);
}

void TstDevConnectMic::actAs(const QString& userId)
{
    config()->setConfig(QStringLiteral("sessionId"), m_sessions.value(userId));
}

void TstDevConnectMic::decidedByTheUser_data()
{
    QTest::addColumn<MicScript>("script");
    QTest::addColumn<QString>("peerAfter"); // the anchor's peer at the end
    const int none = VDevConnectMicCommands::kNoInvitation;
    const int notConnected = VDevConnectMicCommands::kNotConnected;
    const int notLive = VDevConnectMicCommands::kNotLiveAnchor;
    const int busy = VDevConnectMicCommands::kBusy;
    const QVariantMap byAnchor { { "inviterId", kAnchor } };
    const QVariantMap toPeer { { "inviteeId", kPeer } };
    QTest::newRow("exit only by a party")
        << MicScript { step(kViewer, "exitConnectMic", {}, notConnected), step(kPeer, "exitConnectMic", {}, 1),
                       step(kAnchor, "exitConnectMic", {}, notConnected) }
        << QString();
    QTest::newRow("check room while connected")
        << MicScript { step(kViewer, "checkConnectMicRoom", { { "roomId", "LP10006" } }, 1),
                       step(kViewer, "checkConnectMicRoom", { { "roomId", "880001" } }, 1),
                       step(kViewer, "checkConnectMicRoom", { { "roomId", "LP10010" } }, notConnected),
                       step(kViewer, "checkConnectMicRoom", { { "roomId", "889999" } }, int(VDevServer::kUnknownRoom)),
                       step(kAnchor, "exitConnectMic", {}, 1),
                       step(kViewer, "checkConnectMicRoom", { { "roomId", "LP10006" } }, notConnected) }
        << QString();
    QTest::newRow("random invite only from a free live anchor")
        << MicScript { step(kViewer, "randomInviteConnectMic", {}, notLive),
                       step(kAnchor, "randomInviteConnectMic", {}, busy),
                       step(kAnchor, "exitConnectMic", {}, 1),
                       step(kAnchor, "randomInviteConnectMic", {}, 1),
                       step(kPeer, "randomInviteConnectMic", {}, busy),
                       step(kViewer, "agreeConnectMic", byAnchor, none),
                       step(kPeer, "agreeConnectMic", byAnchor, 1),
                       step(kPeer, "agreeConnectMic", byAnchor, none) }
        << kPeer;
    QTest::newRow("named invite, cancelled by its inviter only")
        << MicScript { step(kAnchor, "exitConnectMic", {}, 1),
                       step(kAnchor, "inviteConnectMic", { { "inviteeId", kViewer } }, notLive),
                       step(kAnchor, "inviteConnectMic", toPeer, 1),
                       step(kAnchor, "inviteConnectMic", toPeer, busy),
                       step(kPeer, "cancelConnectMic", { { "inviteeId", kAnchor } }, none),
                       step(kViewer, "cancelConnectMic", toPeer, none),
                       step(kAnchor, "cancelConnectMic", toPeer, 1),
                       step(kAnchor, "cancelConnectMic", toPeer, none),
                       step(kPeer, "agreeConnectMic", byAnchor, none) }
        << QString();
    QTest::newRow("the invitee cannot agree the other way round")
        << MicScript { step(kAnchor, "exitConnectMic", {}, 1), step(kAnchor, "inviteConnectMic", toPeer, 1),
                       step(kAnchor, "agreeConnectMic", { { "inviterId", kPeer } }, none),
                       step(kPeer, "agreeConnectMic", byAnchor, 1), step(kAnchor, "inviteConnectMic", toPeer, busy) }
        << kPeer;
}

void TstDevConnectMic::decidedByTheUser()
{
    QFETCH(MicScript, script);
    QFETCH(QString, peerAfter);
    // The demo data's connection runs from the start.
    QCOMPARE(VDevConnectMicCommands::peerOf(*m_server, kAnchor), kPeer);
    for (int i = 0; i < script.size(); ++i) {
        const MicStep& s = script.at(i);
        actAs(s.actor);
        const KxServerResponse reply = requestFields(s.command, s.fields);
        QVERIFY2(reply.code == s.code,
                 qPrintable(QStringLiteral("step %1 %2 by %3: %4 (%5)")
                                .arg(i)
                                .arg(s.command, s.actor)
                                .arg(reply.code)
                                .arg(reply.text)));
        if (reply.code != 1)
            QVERIFY(!reply.text.isEmpty());
    }
    QCOMPARE(VDevConnectMicCommands::peerOf(*m_server, kAnchor), peerAfter);
    QCOMPARE(VDevConnectMicCommands::peerOf(*m_server, kPeer), peerAfter.isEmpty() ? QString() : kAnchor);
}

// Nobody is left to match once the only other anchor is off air; a
// run-out invitation cannot be agreed or cancelled.
void TstDevConnectMic::runOutInvitationIsClosed()
{
    actAs(kAnchor);
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.exitConnectMic"), {}).code, 1);
    m_server->accounts().setUserRoom(kPeer, QStringLiteral("880001"));
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.randomInviteConnectMic"), {}).code,
             VDevConnectMicCommands::kNotFoundFightObject);
    VDevConnectMicCommands::invite(*m_server, kAnchor, kPeer, true, 0);
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.cancelConnectMic"), { { "inviteeId", kPeer } }).code,
             VDevConnectMicCommands::kNoInvitation);
    actAs(kPeer);
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.agreeConnectMic"), { { "inviterId", kAnchor } }).code,
             VDevConnectMicCommands::kNoInvitation);
    QVERIFY(VDevConnectMicCommands::peerOf(*m_server, kAnchor).isEmpty());
}

// A viewer of the anchor's room (880001 names LP10002) hears the invitation,
// the agreement and start, and the end, with both anchors' names and heads.
void TstDevConnectMic::changesReachBothRooms()
{
    PushLink viewer;
    QVERIFY(viewer.open(*m_server, m_sessions.value(kViewer)));
    PushLink peer;
    peer.setIndex(1);
    QVERIFY(peer.open(*m_server, m_sessions.value(kPeer)));
    actAs(kAnchor);
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.exitConnectMic"), {}).code, 1);
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.inviteConnectMic"), { { "inviteeId", kPeer } }).code, 1);
    actAs(kPeer);
    QCOMPARE(requestFields(QStringLiteral("LiveRoomCmd.agreeConnectMic"), { { "inviterId", kAnchor } }).code, 1);
    for (PushLink* link : { &viewer, &peer }) {
        QVERIFY(link->settle(*m_server, QString()));
        QList<int> types;
        for (const VCommFrame& frame : link->pushes()) {
            if (frame.name != kPushName)
                continue;
            const VProtoMsgPtr push = PushLink::parsed(frame);
            QVERIFY(push);
            types << int(push->intValue(QStringLiteral("type")));
            QCOMPARE(push->stringValue(QStringLiteral("inviterId")), kAnchor);
            QCOMPARE(push->stringValue(QStringLiteral("inviteeName")), QStringLiteral("对战主播"));
            QCOMPARE(push->stringValue(QStringLiteral("inviterHeadUrl")),
                     QStringLiteral("/app/logo/user/randomFemale/F021"));
            QCOMPARE(push->intValue(QStringLiteral("waitFightDuration")), qint64(VDevConnectMicCommands::kWaitSeconds));
        }
        QCOMPARE(types, (QList<int> { 7, 0, 2, 5 }));
    }
}

CV_TEST_GUILESS_MAIN(TstDevConnectMic)
#include "tst_devconnectmic.moc"
