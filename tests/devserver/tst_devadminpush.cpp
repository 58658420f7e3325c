#include "Comlane.h"
#include "CvFieldCheck.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevFightState.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VProtoSchemaPool.h"

#include <google/protobuf/descriptor.h>

#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

#include <sys/prctl.h>

#include <csignal>
#include <memory>
#include <vector>

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
const QString kOtherRoom = QStringLiteral("880002");
const QString kMemberPush = QStringLiteral("RoomResult.MemberInfo");
const QString kMarkerPush = QStringLiteral("BroadcastResult.ToastBroadcast");

// The push names the live manager handles.
const QStringList kLivePushNames = {
    QStringLiteral("RoomResult.EnterRoomBroadcast"),
    QStringLiteral("RoomResult.LeaveRoomBroadcast"),
    QStringLiteral("RoomResult.RoomActionBroadcast"),
    QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast"),
    QStringLiteral("LiveResult.LiveRoomManagerMicBroadcast"),
    QStringLiteral("LiveResult.LiveRoomControlMicBroadcast"),
    QStringLiteral("LiveResult.UpdateRoomModeBroadcast"),
    QStringLiteral("MessageResult.ChatMsgBroadcast"),
    QStringLiteral("UserResult.UserServiceBroadcast"),
    QStringLiteral("UserResult.ChangeUserFriendStatus"),
    QStringLiteral("BroadcastResult.OfficialBroadcast"),
    QStringLiteral("UserResult.UserOnlineOrNot"),
    QStringLiteral("PetResult.FriendInfo"),
    QStringLiteral("RoomResult.HandleRoomReportBroadcast"),
    QStringLiteral("ActivityResult.ActivityInTimeBroadcat"),
    QStringLiteral("BroadcastResult.CommonBroadCast"),
    QStringLiteral("BroadcastResult.CPMData"),
    QStringLiteral("UserResult.UpdateAttributes"),
    QStringLiteral("MessageResult.ShowMessageBroadcast"),
    QStringLiteral("LiveResult.AnchorFightInfo"),
    QStringLiteral("CommonResult.UploadLogBroadcast"),
    QStringLiteral("MessageResult.NewMessageBroadcast"),
    QStringLiteral("BroadcastResult.ToastBroadcast"),
    QStringLiteral("RoomResult.MemberInfo"),
    QStringLiteral("RoomResult.AmendRoomOnlinesBroadcast"),
    QStringLiteral("ActivityResult.PopupBox"),
    QStringLiteral("ActivityResult.PopupBoxs"),
    QStringLiteral("BroadcastResult.PopupBoxBroadcast"),
    QStringLiteral("MessageResult.ShowDialoagOrToastBroadcast"),
    QStringLiteral("UserResult.UserCommonInfoBroadcast"),
    QStringLiteral("BroadcastResult.FirstRechargeBroadcast"),
    QStringLiteral("BroadcastResult.ShowConfirmWindowsBroadcast"),
    QStringLiteral("BroadcastResult.UpdateCheckSimplePassword"),
    QStringLiteral("UserResult.PlatHonorVipBroadcast"),
    QStringLiteral("InteractiveResult.IntimateBroadcast"),
    QStringLiteral("LiveResult.IsExistGuardBroadcast"),
    QStringLiteral("BroadcastResult.getWarriorCloakPropBroadcast"),
    QStringLiteral("BroadcastResult.LevelMedalChangeBroadcast"),
    QStringLiteral("BroadcastResult.UserExceptionStatusBroadcast"),
    QStringLiteral("LiveResult.PkPropMessageBroadcast"),
    QStringLiteral("BroadcastResult.AnchorUpgradeBroadcast"),
    QStringLiteral("BroadcastResult.BroGroupUpdateDataBroadCast"),
    QStringLiteral("BroadcastResult.consumeTipsBroadCast"),
    QStringLiteral("BrotherGroupResult.summerBroBroadcast"),
    QStringLiteral("BrotherGroupResult.broGroupArrivalBroadcast"),
    QStringLiteral("ActivityResult.ActivityHoldingTimeNotifyBroadcast"),
    QStringLiteral("BroadcastResult.SafeModeNoticeBroadcast"),
    QStringLiteral("BrotherGroupResult.updateBroGroupBroadcast"),
    QStringLiteral("NobleResult.GodNobleNotifyBroadcast"),
    QStringLiteral("BroadcastResult.PKBigShotLevelUpBroadCast"),
    QStringLiteral("ActivityResult.RoomBuoyInfo"),
    QStringLiteral("ActivityResult.CommonCountDownTipsBroadcast"),
    QStringLiteral("BroadcastResult.TrueLoveAndFreezeFrameCameraBroadcast"),
};

struct HttpAnswer
{
    int status = 0;
    QJsonObject body;
};

// One request on its own connection; status 0 when no answer came.
HttpAnswer postRaw(quint16 port, const QByteArray& headers, const QByteArray& body)
{
    QTcpSocket socket;
    QByteArray received;
    const QByteArray bytes = "POST /admin/push HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        + headers + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    QObject::connect(&socket, &QTcpSocket::connected, [&socket, bytes] { socket.write(bytes); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&socket, &received] { received += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!QTest::qWaitFor([&socket] { return socket.state() == QAbstractSocket::UnconnectedState; }, 10000))
        return {};
    received += socket.readAll();
    HttpAnswer answer;
    const QRegularExpressionMatch status
        = QRegularExpression(QStringLiteral("^HTTP/1\\.1 (\\d{3}) ")).match(QString::fromLatin1(received.left(32)));
    answer.status = status.hasMatch() ? status.captured(1).toInt() : 0;
    const int split = received.indexOf("\r\n\r\n");
    answer.body = QJsonDocument::fromJson(received.mid(split + 4)).object();
    return answer;
}

HttpAnswer postPush(quint16 port, const QString& token, const QJsonObject& body)
{
    return postRaw(port, "X-Admin-Token: " + token.toUtf8() + "\r\n", QJsonDocument(body).toJson());
}

// A value the schema field takes: one element for a repeated field.
QJsonValue sampleValue(const google::protobuf::FieldDescriptor* field)
{
    using FD = google::protobuf::FieldDescriptor;
    QJsonValue value;
    switch (field->cpp_type()) {
    case FD::CPPTYPE_STRING:
        value = QStringLiteral("7");
        break;
    case FD::CPPTYPE_BOOL:
        value = true;
        break;
    case FD::CPPTYPE_DOUBLE:
    case FD::CPPTYPE_FLOAT:
        value = 7.5;
        break;
    case FD::CPPTYPE_MESSAGE:
        value = QJsonObject();
        break;
    default:
        value = 7;
        break;
    }
    return field->is_repeated() ? QJsonValue(QJsonArray { value }) : value;
}

} // namespace

class TstDevAdminPush : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refused_data();
    void refused();
    void targets_data();
    void targets();
    void livePushesBuild_data();
    void livePushesBuild();
    void jsonNumbersAsIntegers();
    void roomPkPushesKeepTheFight();
    void programTakesTheGivenToken();

private:
    // Null when it does not connect (or bind).
    PushLink* openLink(const QString& session);

    std::unique_ptr<VDevServer> m_server;
    std::vector<std::unique_ptr<PushLink>> m_links;
};

void TstDevAdminPush::initTestCase()
{
    initComlane();
}

void TstDevAdminPush::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    QCOMPARE(m_server->adminToken().size(), 32);
}

void TstDevAdminPush::cleanup()
{
    m_links.clear();
    m_server.reset();
    VInstanceOwner::resetAll();
}

PushLink* TstDevAdminPush::openLink(const QString& session)
{
    m_links.push_back(std::make_unique<PushLink>());
    PushLink* link = m_links.back().get();
    link->setIndex(int(m_links.size()) - 1);
    return link->open(*m_server, session) ? link : nullptr;
}

void TstDevAdminPush::refused_data()
{
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    const QByteArray good = "{\"name\":\"RoomResult.MemberInfo\",\"fields\":{\"memberId\":\"10001\"}}";
    QTest::newRow("token missing") << QByteArray() << good << 403 << "admin token missing or wrong";
    QTest::newRow("token wrong") << QByteArray("X-Admin-Token: 0123456789abcdef0123456789abcdef\r\n") << good << 403
                                 << "admin token missing or wrong";
    QTest::newRow("token cut short") << QByteArray("X-Admin-Token: @SHORT@\r\n") << good << 403
                                     << "admin token missing or wrong";
    QTest::newRow("no JSON") << QByteArray("@TOKEN@") << QByteArray("name=x") << 400 << "body is no JSON object";
    QTest::newRow("name missing") << QByteArray("@TOKEN@") << QByteArray("{\"fields\":{}}") << 400
                                  << "\"name\" missing";
    QTest::newRow("unknown name") << QByteArray("@TOKEN@") << QByteArray("{\"name\":\"RoomResult.NoSuchPush\"}") << 400
                                  << "no schema for RoomResult.NoSuchPush";
    QTest::newRow("unknown field") << QByteArray("@TOKEN@")
                                   << QByteArray("{\"name\":\"RoomResult.MemberInfo\",\"fields\":{\"nope\":1}}") << 400
                                   << "RoomResult.MemberInfo.nope does not take 1";
    QTest::newRow("fields no object") << QByteArray("@TOKEN@")
                                      << QByteArray("{\"name\":\"RoomResult.MemberInfo\",\"fields\":[1]}") << 400
                                      << "\"fields\" is no object";
    QTest::newRow("two targets") << QByteArray(
        "@TOKEN@") << QByteArray("{\"name\":\"RoomResult.MemberInfo\",\"userId\":\"10001\",\"roomId\":\"880001\"}")
                                 << 400 << "give \"userId\" or \"roomId\", not both";
}

void TstDevAdminPush::refused()
{
    QFETCH(QByteArray, headers);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, reason);
    const QByteArray token = m_server->adminToken().toUtf8();
    headers.replace("@TOKEN@", "X-Admin-Token: " + token + "\r\n");
    headers.replace("@SHORT@", token.left(token.size() - 1));
    const PushLink* link = openLink(QString());
    QVERIFY(link);

    // A row names a field the schema lacks.
    const CvFieldProblemsAllowed badFields;
    const HttpAnswer answer = postRaw(m_server->port(), headers, body);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.body.value(QStringLiteral("error")).toString(), reason);
    QVERIFY(!answer.body.contains(QStringLiteral("sent")));
    // Frames come in order: the marker alone shows nothing went before it.
    QVERIFY(m_server->sendPush(QString(), kMarkerPush, QVariantMap()));
    QTRY_COMPARE(link->pushNames(), QStringList { kMarkerPush });
}

void TstDevAdminPush::targets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("id");
    // Links: 0, 1 the viewer's two sessions in kRoom; 2 the anchor in
    // kOtherRoom; 3 unbound.
    QTest::addColumn<QList<int>>("reached");
    QTest::newRow("user with two sessions") << "userId" << kViewer << QList<int> { 0, 1 };
    QTest::newRow("user without connection") << "userId" << QStringLiteral("10003") << QList<int> {};
    QTest::newRow("room") << "roomId" << kOtherRoom << QList<int> { 2 };
    QTest::newRow("empty room") << "roomId" << QStringLiteral("880004") << QList<int> {};
    QTest::newRow("every connection") << ""
                                      << "" << QList<int> { 0, 1, 2, 3 };
}

void TstDevAdminPush::targets()
{
    QFETCH(QString, target);
    QFETCH(QString, id);
    QFETCH(QList<int>, reached);
    VDevAccounts& accounts = m_server->accounts();
    QVERIFY(openLink(accounts.openSession(kViewer)->id));
    QVERIFY(openLink(accounts.openSession(kViewer)->id));
    QVERIFY(openLink(accounts.openSession(kAnchor)->id));
    QVERIFY(openLink(QString()));
    accounts.setUserRoom(kViewer, kRoom);
    accounts.setUserRoom(kAnchor, kOtherRoom);

    QJsonObject body { { QStringLiteral("name"), kMemberPush },
                       { QStringLiteral("fields"),
                         QJsonObject { { QStringLiteral("memberId"), kViewer }, { QStringLiteral("score"), 42 } } } };
    if (!target.isEmpty())
        body.insert(target, id);
    const HttpAnswer answer = postPush(m_server->port(), m_server->adminToken(), body);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body.value(QStringLiteral("sent")).toInt(), reached.size());

    QVERIFY(m_server->sendPush(QString(), kMarkerPush, QVariantMap()));
    for (int i = 0; i < int(m_links.size()); ++i) {
        const PushLink& link = *m_links.at(size_t(i));
        const QStringList expected
            = reached.contains(i) ? QStringList { kMemberPush, kMarkerPush } : QStringList { kMarkerPush };
        QTRY_COMPARE(link.pushNames(), expected);
    }
    if (reached.isEmpty())
        return;
    const VCommFrame& frame = m_links.at(size_t(reached.first()))->pushes().first();
    const VProtoMsgPtr member = VProtoBufMessage::createByTypeName(kMemberPush);
    QVERIFY(member->parse(frame.body));
    QCOMPARE(member->stringValue(QStringLiteral("memberId")), kViewer);
    QCOMPARE(member->stringValue(QStringLiteral("score")), QStringLiteral("42"));
}

void TstDevAdminPush::livePushesBuild_data()
{
    QTest::addColumn<QString>("name");
    QCOMPARE(kLivePushNames.size(), 53);
    for (const QString& name : kLivePushNames)
        QTest::newRow(qPrintable(name)) << name;
}

void TstDevAdminPush::livePushesBuild()
{
    QFETCH(QString, name);
    QString error;
    QVERIFY2(VDevPushBuilder::build(name, QVariantMap(), &error), qPrintable(error));
    const google::protobuf::Descriptor* type = VProtoSchemaPool::getInstance()->findMessageByTypeName(name);
    QVERIFY(type);
    for (int i = 0; i < type->field_count(); ++i) {
        const google::protobuf::FieldDescriptor* field = type->field(i);
        const QJsonObject fields { { QString::fromStdString(field->name()), sampleValue(field) } };
        QVERIFY2(VDevPushBuilder::build(name, fields.toVariantMap(), &error), qPrintable(error));
    }
    if (type->field_count() == 0)
        return;

    // The first field through the admin route, to every connection.
    const PushLink* link = openLink(QString());
    QVERIFY(link);
    const google::protobuf::FieldDescriptor* field = type->field(0);
    const QString fieldName = QString::fromStdString(field->name());
    const QJsonObject fields { { fieldName, sampleValue(field) } };
    const HttpAnswer answer = postPush(m_server->port(), m_server->adminToken(),
                                       { { QStringLiteral("name"), name }, { QStringLiteral("fields"), fields } });
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.body.value(QStringLiteral("sent")).toInt(), 1);
    QTRY_COMPARE(link->pushes().size(), 1);
    QCOMPARE(link->pushes().first().name, name);
    const VProtoMsgPtr received = VProtoBufMessage::createByTypeName(name);
    QVERIFY(received->parse(link->pushes().first().body));
    if (field->is_repeated())
        QCOMPARE(received->getFieldSize(fieldName), 1);
    else
        QVERIFY2(received->hasField(fieldName), qPrintable(fieldName));
}

void TstDevAdminPush::jsonNumbersAsIntegers()
{
    const QJsonObject json = QJsonDocument::fromJson("{\"a\":7,\"b\":7.5,\"c\":[1,{\"d\":-2}],\"e\":\"x\"}").object();
    const QVariantMap map = VDevAdminPush::fieldValue(json).toMap();
    QCOMPARE(map.value(QStringLiteral("a")).userType(), int(QMetaType::LongLong));
    QCOMPARE(map.value(QStringLiteral("b")).userType(), int(QMetaType::Double));
    const QVariantList list = map.value(QStringLiteral("c")).toList();
    QCOMPARE(list.value(0).userType(), int(QMetaType::LongLong));
    QCOMPARE(list.value(1).toMap().value(QStringLiteral("d")).toLongLong(), -2LL);
    QCOMPARE(map.value(QStringLiteral("e")).toString(), QStringLiteral("x"));
}

// A PK pushed to a room by hand is the room's fight; one pushed to every
// connection names no room and keeps none.
void TstDevAdminPush::roomPkPushesKeepTheFight()
{
    const QJsonObject invite { { QStringLiteral("inviterId"), kAnchor },
                               { QStringLiteral("inviteeId"), QStringLiteral("10006") },
                               { QStringLiteral("type"), 2 },
                               { QStringLiteral("duration"), 30 } };
    const QString name = QStringLiteral("LiveResult.InviteActionBroadcast");
    QCOMPARE(postPush(m_server->port(), m_server->adminToken(),
                      { { QStringLiteral("name"), name }, { QStringLiteral("fields"), invite } })
                 .status,
             200);
    QVERIFY(VDevFightState::fight(*m_server, kRoom).isEmpty());
    QCOMPARE(postPush(m_server->port(), m_server->adminToken(),
                      { { QStringLiteral("name"), name },
                        { QStringLiteral("fields"), invite },
                        { QStringLiteral("roomId"), kRoom } })
                 .status,
             200);
    const QJsonObject fight = VDevFightState::fight(*m_server, kRoom);
    QCOMPARE(fight.value(QStringLiteral("otherSideRoomId")).toString(), QStringLiteral("LP10006"));
    QCOMPARE(fight.value(QStringLiteral("duration")).toInt(), 30);
    QVERIFY(VDevFightState::fight(*m_server, kOtherRoom).isEmpty());
    // A refused push changes nothing.
    {
        const CvFieldProblemsAllowed badField;
        QCOMPARE(postPush(m_server->port(), m_server->adminToken(),
                          { { QStringLiteral("name"), QStringLiteral("LiveResult.FleeFightBroadcast") },
                            { QStringLiteral("fields"), QJsonObject { { QStringLiteral("noSuchField"), 1 } } },
                            { QStringLiteral("roomId"), kRoom } })
                     .status,
                 400);
    }
    QVERIFY(!VDevFightState::fight(*m_server, kRoom).isEmpty());
}

namespace {
// Killed along with the test, should the test end first.
class AdminChildProcess : public QProcess
{
protected:
    void setupChildProcess() override { prctl(PR_SET_PDEATHSIG, SIGKILL); }
};
} // namespace

void TstDevAdminPush::programTakesTheGivenToken()
{
    const QString program = qEnvironmentVariable("CV_BINARY_DIR") + QStringLiteral("/bin/cvdevserver");
    if (!QFile::exists(program))
        QSKIP("cvdevserver is not built");
    const QString token = QStringLiteral("demo-admin-token");
    AdminChildProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QTemporaryDir stateFolder;
    process.start(program,
                  { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--admin-token"), token,
                    QStringLiteral("--state"), stateFolder.filePath(QStringLiteral("state.sqlite")) });
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 10000);
    const QRegularExpression readyLine(QStringLiteral("^cvdevserver ready http://127\\.0\\.0\\.1:(\\d+)$"));
    const QRegularExpressionMatch ready = readyLine.match(QString::fromUtf8(process.readLine()).trimmed());
    QVERIFY(ready.hasMatch());
    QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 10000);
    QCOMPARE(QString::fromUtf8(process.readLine()).trimmed(), QStringLiteral("cvdevserver admin token ") + token);
    const quint16 port = ready.captured(1).toUShort();

    const QJsonObject body { { QStringLiteral("name"), kMemberPush } };
    QCOMPARE(postPush(port, token, body).status, 200);
    QCOMPARE(postPush(port, token + QLatin1Char('x'), body).status, 403);

    // The program as the client of the running one.
    const QStringList base = { QStringLiteral("--port"), QString::number(port), QStringLiteral("--push"), kMemberPush };
    const QString fields = QStringLiteral("{\"memberId\":\"10001\",\"score\":3}");
    const struct
    {
        QStringList arguments;
        int exitCode;
        QByteArray output;
    } runs[] = {
        { base + QStringList { QStringLiteral("--admin-token"), token, fields, QStringLiteral("--push-user"), kViewer },
          0, "200 {\"sent\":0}\n" },
        { base + QStringList { QStringLiteral("--admin-token"), token, QStringLiteral("{\"nope\":1}") }, 1,
          "400 {\"error\":\"RoomResult.MemberInfo.nope does not take 1\"}\n" },
        { base + QStringList { QStringLiteral("--admin-token"), QStringLiteral("wrong"), fields }, 1,
          "403 {\"error\":\"admin token missing or wrong\"}\n" },
        { base + QStringList { QStringLiteral("--admin-token"), token, QStringLiteral("[1]") }, 1, "" },
        { base + QStringList { fields }, 1, "" },
    };
    for (const auto& run : runs) {
        AdminChildProcess client;
        client.setProcessChannelMode(QProcess::SeparateChannels);
        client.start(program, run.arguments);
        QVERIFY(client.waitForFinished(10000));
        QCOMPARE(client.exitCode(), run.exitCode);
        QCOMPARE(client.readAllStandardOutput(), run.output);
    }

    process.terminate();
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitCode(), 0);
    // The token is on standard output only.
    QVERIFY(!process.readAllStandardError().contains(token.toUtf8()));
}

CV_TEST_GUILESS_MAIN(TstDevAdminPush)
#include "tst_devadminpush.moc"
