/*
 * Drives the KxServerComm client against a VDevServer started by the test, and compares the
 * VCommFrame codec with the Comlane.proto schema. init starts a fresh server, points the KxServer
 * setting at it and sets long timeouts; cleanup closes the client before the server goes and
 * resets the shared instances last. Requests return promises that become outcome objects, which
 * the tests poll while the event loop runs. The results are then compared with the requests the
 * server recorded. Reconnect and heartbeat tests stop, restart or mute the server and watch the
 * client's signals.
 */
#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VProtoSchemaPool.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <limits>

#include "ChannelProbe.h"
#include "PromiseOutcome.h"

#include <memory>

// Lets frames travel through QTest::addColumn and QFETCH, which store values as QVariant. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(VCommFrame)

namespace {
const QString kEcho = QStringLiteral("TransportTest.echo");
const QString kSchema = QStringLiteral("TransportTest.proto");

VGlobalConfig* config()
{
    return VGlobalConfig::getInstance();
}

KxServerComm* comm()
{
    return KxServerComm::getInstance();
}

using OutcomePtr = std::shared_ptr<PromiseOutcome<KxServerResponse>>;

OutcomePtr track(const QtPromise::QPromise<KxServerResponse>& promise)
{
    return trackPromise(promise);
}

VProtoMsgPtr echoMessage(const QString& text, int number = 0)
{
    VProtoMsgPtr msg = VProtoBufMessage::create(kSchema, kEcho);
    msg->setString(QStringLiteral("text"), text);
    msg->setInt32(QStringLiteral("number"), number);
    return msg;
}

OutcomePtr sendEcho(const QString& text, bool flag1 = false, bool flag2 = false)
{
    // The temporary message dies at the end of this statement, so the client must take what it
    // needs from it during the call.
    return track(comm()->requestKxServer(kEcho, *echoMessage(text), flag1, flag2));
}

// Answers with the text, number + 1 and the blob of the request.
VDevReply echoHandler(const VDevRequest& request)
{
    VDevReply reply;
    reply.text = QStringLiteral("ok");
    reply.message = VProtoBufMessage::create(kSchema, QStringLiteral("TransportTest.echoReply"));
    // A request without a readable message still gets a reply of the right type, with its fields
    // unset.
    if (request.message) {
        reply.message->setString(QStringLiteral("text"), request.message->stringValue(QStringLiteral("text")));
        // The incremented number shows that the handler ran on the decoded request: 41 comes back
        // as 42, which a plain echo of the bytes would not give.
        reply.message->setInt32(QStringLiteral("number"),
                                static_cast<int>(request.message->intValue(QStringLiteral("number"))) + 1);
        reply.message->setBytes(QStringLiteral("blob"), request.message->bytesValue(QStringLiteral("blob")));
    }
    return reply;
}

// The 256 values include zero and those above 127, so a step that treats the bytes as a C string
// or as text would change them.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

VProtoMsgPtr envelope()
{
    return VProtoBufMessage::create(QStringLiteral("Comlane.proto"), QStringLiteral("Comlane.Frame"));
}

// The frame serialised through the envelope schema: its non-default fields.
QByteArray schemaBytes(const VCommFrame& frame)
{
    const VProtoMsgPtr message = envelope();
    // A kind outside the known set is left out, so for the "unknown kind" row with 42 the expected
    // bytes hold just seq 3 and the name.
    if (VCommFrame::isKnownKind(frame.kind))
        message->setInt32(QStringLiteral("kind"), frame.kind);
    // Zero and empty values are skipped here and below, because setting a field could write it
    // even at its default. For a bare heartbeat the result is then the kind field alone.
    if (frame.seq)
        message->setUInt64(QStringLiteral("seq"), frame.seq);
    if (!frame.name.isEmpty())
        message->setString(QStringLiteral("name"), frame.name);
    if (!frame.body.isEmpty())
        message->setBytes(QStringLiteral("body"), frame.body);
    if (frame.code)
        message->setInt32(QStringLiteral("code"), frame.code);
    if (!frame.text.isEmpty())
        message->setString(QStringLiteral("text"), frame.text);
    if (!frame.session.isEmpty())
        message->setString(QStringLiteral("session"), frame.session);
    if (frame.flag1)
        message->setBool(QStringLiteral("flag1"), true);
    if (frame.flag2)
        message->setBool(QStringLiteral("flag2"), true);
    if (frame.serverTimeMs)
        message->setInt64(QStringLiteral("serverTimeMs"), frame.serverTimeMs);
    return message->serialize();
}

// The arguments follow the order in which the fields are assigned below. Two adjacent bools and
// several integers convert silently, so a swapped pair would still compile.
VCommFrame makeFrame(int kind, quint64 seq, const QString& name, const QByteArray& body, int code, const QString& text,
                     const QString& session, bool flag1, bool flag2, qint64 serverTimeMs)
{
    VCommFrame frame;
    frame.kind = kind;
    frame.seq = seq;
    frame.name = name;
    frame.body = body;
    frame.code = code;
    frame.text = text;
    frame.session = session;
    frame.flag1 = flag1;
    frame.flag2 = flag2;
    frame.serverTimeMs = serverTimeMs;
    return frame;
}

// Frames of every field's edge values, for both directions of the codec.
QVector<QPair<const char*, VCommFrame>> edgeFrames()
{
    const QString none;
    // The values sit where the protobuf encoding changes shape. A varint takes one byte for 127
    // and two for 128, a negative int32 takes ten, and a body of 300 bytes needs a two-byte
    // length. The 200 Chinese characters become 600 bytes of UTF-8, so a length counted in
    // characters would be wrong.
    return {
        { "kind only", makeFrame(VCommFrame::HeartBeat, 0, none, {}, 0, none, none, false, false, 0) },
        { "request",
          makeFrame(VCommFrame::Request, 7, QStringLiteral("UserCmd.login"), QByteArray("\x0a\x02hi", 4), 0, none,
                    QStringLiteral("s-1"), true, false, 0) },
        { "reply of every field",
          makeFrame(VCommFrame::Reply, 1ULL << 40, QStringLiteral("UserCmd.loginReply"), everyByte(), -1301,
                    QStringLiteral("超时"), QStringLiteral("abc"), true, true, 1700000000123) },
        { "extreme numbers",
          makeFrame(VCommFrame::Bind, ~0ULL, none, {}, std::numeric_limits<int>::min(), none, none, false, true,
                    std::numeric_limits<qint64>::min()) },
        { "largest numbers",
          makeFrame(VCommFrame::Push, 127, none, {}, std::numeric_limits<int>::max(), none, none, false, false,
                    std::numeric_limits<qint64>::max()) },
        { "negative time", makeFrame(VCommFrame::HeartBeatAck, 128, none, {}, -1, none, none, false, false, -5) },
        { "unknown kind", makeFrame(42, 3, QStringLiteral("x"), {}, 0, none, none, false, false, 0) },
        { "no kind",
          makeFrame(0, 0, none, QByteArray(300, 'b'), 0, QString(200, QChar(0x4e2d)), none, false, false, 0) },
    };
}
} // namespace

class TstServerComm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void frameRoundTripMatchesSchema();
    void frameRejects_data();
    void frameRejects();
    void frameBytesAreTheSchemas_data();
    void frameBytesAreTheSchemas();
    void frameReadsAsTheSchema_data();
    void frameReadsAsTheSchema();

    void replyReachesPromise_data();
    void replyReachesPromise();
    void failuresWithoutReply_data();
    void failuresWithoutReply();
    void serverCodesPassUnchanged_data();
    void serverCodesPassUnchanged();
    void undefinedCommandRejects_data();
    void undefinedCommandRejects();
    void priorityRequestGoesFirst();
    void timeoutsEndWithTheirRequests_data();
    void timeoutsEndWithTheirRequests();
    void earlierDeadlineIsNotKeptWaiting();
    void resendOnceAfterReconnect();

    void heartBeatReportsServerTime();
    void heartBeatReconnectsAfterRestart();
    void connectionLostUntilBack();
    void missedHeartBeatsDropTheChannel();
    void sessionExpiredSignal();
    void protoErrorFrame();
    void badFramesDropped_data();
    void badFramesDropped();
    void secretsStayOutOfTheLog();

    void unInitClosesAndStays();

private:
    void useServer();

    std::unique_ptr<VDevServer> m_server;
};

void TstServerComm::initTestCase()
{
    // Added once for the run, before the first message is created from these schemas.
    VProtoSchemaPool::addSearchPath(qEnvironmentVariable("CV_SOURCE_DIR")
                                    + QStringLiteral("/tests/platform/comlane/proto"));
    initComlane();
    QVERIFY(echoMessage(QString()));
}

void TstServerComm::init()
{
    // A new server starts with no recorded requests, which the exact request counts in the tests
    // depend on.
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    // The session id is set empty below, so without this the echo command would be refused with
    // the invalid session code.
    m_server->setSessionRequired(kEcho, false);
    m_server->setHandler(kEcho, echoHandler);
    // Called after start, as the address is taken from the running server.
    useServer();
    comm()->setReconnectDelayMs(kTestReconnectMs);
    // Ten seconds is longer than the five a QTRY check waits by default, so neither a request
    // deadline nor a heartbeat tick interferes with a test that doesn't shorten them.
    config()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("10000"));
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("10000"));
    config()->setConfig(QStringLiteral("sessionId"), QString());
}

void TstServerComm::cleanup()
{
    // The client closes first, while its server and its instance still exist. In the other order
    // it would see the server vanish and could start reconnecting.
    comm()->shutdown();
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstServerComm::useServer()
{
    config()->setConfig(QStringLiteral("KxServer"), m_server->wsBase() + QStringLiteral("/cmd"));
}

void TstServerComm::frameRoundTripMatchesSchema()
{
    VCommFrame frame;
    frame.kind = VCommFrame::Reply;
    // 2^40 doesn't fit in 32 bits, so a sequence number narrowed on the way would come back as 0.
    frame.seq = 1ULL << 40;
    frame.name = QStringLiteral("UserCmd.loginReply");
    frame.body = everyByte();
    frame.code = -1301;
    frame.text = QStringLiteral("超时");
    frame.session = QStringLiteral("abc");
    frame.flag1 = true;
    frame.flag2 = true;
    frame.serverTimeMs = 1700000000123;
    const QByteArray bytes = frame.encode();

    VCommFrame back;
    QVERIFY(VCommFrame::decode(bytes, back));
    QCOMPARE(back.kind, frame.kind);
    QCOMPARE(back.seq, frame.seq);
    QCOMPARE(back.name, frame.name);
    QCOMPARE(back.body, frame.body);
    QCOMPARE(back.code, frame.code);
    QCOMPARE(back.text, frame.text);
    QCOMPARE(back.session, frame.session);
    QVERIFY(back.flag1 && back.flag2);
    QCOMPARE(back.serverTimeMs, frame.serverTimeMs);

    // The same bytes read through the envelope schema.
    const VProtoMsgPtr schema
        = VProtoBufMessage::create(QStringLiteral("Comlane.proto"), QStringLiteral("Comlane.Frame"));
    // A round trip alone would pass if encode and decode shared the same mistake, such as two
    // swapped field numbers. Reading the bytes through the schema rules that out.
    QVERIFY(schema && schema->parse(bytes));
    // The schema accessors return 64-bit values, and QCOMPARE needs both sides to have the same
    // type, hence the casts.
    QCOMPARE(schema->intValue(QStringLiteral("kind")), qint64(VCommFrame::Reply));
    QCOMPARE(schema->uintValue(QStringLiteral("seq")), frame.seq);
    QCOMPARE(schema->bytesValue(QStringLiteral("body")), frame.body);
    QCOMPARE(schema->intValue(QStringLiteral("code")), qint64(-1301));
    QCOMPARE(schema->intValue(QStringLiteral("serverTimeMs")), frame.serverTimeMs);
}

void TstServerComm::frameRejects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("garbage") << QByteArray("\xff\xff\xff\xff\xff", 5);
    // The tag is that of kind and the value 0x2a is 42, the same unknown kind that edgeFrames
    // uses.
    QTest::newRow("unknown kind") << QByteArray("\x08\x2a", 2);
    // Well-formed bytes that carry a seq of 5 and nothing else: a frame must name its kind to be
    // accepted.
    QTest::newRow("no kind") << QByteArray("\x10\x05", 2);
    // The name announces 16 bytes, but the array ends after six of them.
    QTest::newRow("truncated") << QByteArray("\x08\x02\x1a\x10UserCmd", 10);
    VCommFrame push;
    push.kind = VCommFrame::Push;
    // The body alone reaches kMaxBytes, so the tags, the kind and the length push the whole frame
    // over the limit.
    push.body = QByteArray(VCommFrame::kMaxBytes, 'x');
    QTest::newRow("oversized") << push.encode();
}

void TstServerComm::frameRejects()
{
    QFETCH(QByteArray, bytes);
    VCommFrame frame;
    QString reason;
    // A rejected frame must also give a reason, which is checked for being present and not for its
    // wording.
    QVERIFY(!VCommFrame::decode(bytes, frame, &reason));
    QVERIFY(!reason.isEmpty());
}

void TstServerComm::frameBytesAreTheSchemas_data()
{
    QTest::addColumn<VCommFrame>("frame");
    for (const auto& row : edgeFrames())
        QTest::newRow(row.first) << row.second;
}

void TstServerComm::frameBytesAreTheSchemas()
{
    QFETCH(VCommFrame, frame);
    // Compared as hex so that a mismatch prints readable bytes. Field order counts as well as
    // content.
    QCOMPARE(frame.encode().toHex(), schemaBytes(frame).toHex());
}

void TstServerComm::frameReadsAsTheSchema_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const auto& row : edgeFrames())
        QTest::newRow(row.first) << schemaBytes(row.second);
    // From here on the bytes are written by hand. No row states its expected result: the schema
    // parser decides it in the test, and the codec has to agree.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown field") << QByteArray("\x08\x02\x10\x05\x58\x01", 6);
    // The unknown field comes before seq, so the decoder has to skip exactly its one byte of
    // content to find the 5 that follows.
    QTest::newRow("unknown length field") << QByteArray("\x08\x02\x62\x01z\x10\x05", 7);
    // Here and in the next row a known field number arrives with a wire type that doesn't belong
    // to it.
    QTest::newRow("seq as bytes") << QByteArray("\x08\x02\x12\x01z", 5);
    QTest::newRow("name as varint") << QByteArray("\x08\x02\x18\x05", 4);
    QTest::newRow("kind twice, last wins") << QByteArray("\x08\x02\x08\x05", 4);
    QTest::newRow("unknown kind after a known one") << QByteArray("\x08\x02\x08\x2a", 4);
    // The varint holds 2^32 + 2, whose low 32 bits are 2. Protobuf cuts an int32 down this way
    // instead of refusing it.
    QTest::newRow("kind past 32 bits") << QByteArray("\x08\x82\x80\x80\x80\x10", 6);
    QTest::newRow("long form of a small kind") << QByteArray("\x08\x82\x00", 3);
    // A varint has at most ten bytes. This one still has its continuation bit set on the tenth.
    QTest::newRow("eleven-byte varint") << QByteArray("\x08\x02\x10\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 14);
    // Nine bytes carry 63 bits, so a tenth has room for just one more. The value 3 sets a bit
    // beyond the 64.
    QTest::newRow("tenth byte over the top bit")
        << QByteArray("\x08\x02\x10\xff\xff\xff\xff\xff\xff\xff\xff\xff\x03", 13);
    QTest::newRow("code past 32 bits") << QByteArray("\x08\x02\x28\x81\x80\x80\x80\x10", 8);
    QTest::newRow("bool of 2") << QByteArray("\x08\x02\x40\x02", 4);
    // The literal is split because a hex escape takes in all hex digits that follow, and "a" and
    // "b" are hex digits. The text announces five bytes and has two.
    QTest::newRow("text cut short") << QByteArray("\x08\x02\x32\x05"
                                                  "ab",
                                                  6);
    // The announced length is 2^32 - 1. A bounds check that adds it to the position in 32 bits
    // would wrap and let it pass.
    QTest::newRow("length past the end") << QByteArray("\x08\x02\x22\xff\xff\xff\xff\x0f", 8);
    QTest::newRow("varint cut short") << QByteArray("\x08\x02\x10\x80", 4);
    QTest::newRow("tag zero") << QByteArray("\x08\x02\x00", 3);
    QTest::newRow("group") << QByteArray("\x08\x02\x5b\x58\x01\x5c", 6);
    QTest::newRow("wire type 7") << QByteArray("\x08\x02\x0f", 3);
    QTest::newRow("bad utf-8 text") << QByteArray("\x08\x02\x32\x02\xff\xfe", 6);
}

// Whatever path reads a frame, it reads what the envelope schema reads.
void TstServerComm::frameReadsAsTheSchema()
{
    QFETCH(QByteArray, bytes);
    const VProtoMsgPtr schema = envelope();
    const bool parses = schema->parse(bytes);
    // Zero stands for bytes that don't parse as well as for a missing kind. The parse result is
    // checked first because the fields mean nothing after a failure.
    const int kind
        = parses && schema->hasField(QStringLiteral("kind")) ? int(schema->intValue(QStringLiteral("kind"))) : 0;
    VCommFrame frame;
    // decode is stricter than the schema in one point: bytes that parse but have no known kind are
    // refused as well.
    QCOMPARE(VCommFrame::decode(bytes, frame), parses && VCommFrame::isKnownKind(kind));
    // The fields are compared just for accepted frames. What a refused frame leaves in the output
    // is not fixed here.
    if (!parses || !VCommFrame::isKnownKind(kind))
        return;
    QCOMPARE(frame.kind, kind);
    QCOMPARE(frame.seq, schema->uintValue(QStringLiteral("seq")));
    QCOMPARE(frame.name, schema->stringValue(QStringLiteral("name")));
    QCOMPARE(frame.body, schema->bytesValue(QStringLiteral("body")));
    QCOMPARE(qint64(frame.code), schema->intValue(QStringLiteral("code")));
    QCOMPARE(frame.text, schema->stringValue(QStringLiteral("text")));
    QCOMPARE(frame.session, schema->stringValue(QStringLiteral("session")));
    QCOMPARE(frame.flag1, schema->boolValue(QStringLiteral("flag1")));
    QCOMPARE(frame.flag2, schema->boolValue(QStringLiteral("flag2")));
    QCOMPARE(frame.serverTimeMs, schema->intValue(QStringLiteral("serverTimeMs")));
}

void TstServerComm::replyReachesPromise_data()
{
    QTest::addColumn<bool>("messageOverload");
    QTest::addColumn<bool>("flag1");
    QTest::addColumn<bool>("flag2");
    QTest::newRow("command overload") << false << false << false;
    QTest::newRow("message overload") << true << false << false;
    QTest::newRow("flags true true") << false << true << true;
    // The two flags differ in this row alone, so it is the one that would catch them being
    // swapped.
    QTest::newRow("flags false true") << true << false << true;
}

void TstServerComm::replyReachesPromise()
{
    QFETCH(bool, messageOverload);
    QFETCH(bool, flag1);
    QFETCH(bool, flag2);
    // The id is not an argument of the request. The client reads it from the configuration, and
    // the server's record is checked for it below.
    config()->setConfig(QStringLiteral("sessionId"), QStringLiteral("s-1"));

    // Declared outside the block so that it outlives the message, which is destroyed before the
    // reply is awaited.
    OutcomePtr outcome;
    {
        // The channel takes what it sends during the call.
        VProtoMsgPtr msg = echoMessage(QStringLiteral("你好"), 41);
        msg->setBytes(QStringLiteral("blob"), everyByte());
        outcome = messageOverload ? track(comm()->requestKxServer(*msg, flag1, flag2))
                                  : track(comm()->requestKxServer(kEcho, *msg, flag1, flag2));
    }
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    QVERIFY(outcome->onGuiThread);
    QCOMPARE(outcome->value.code, 1);
    QCOMPARE(outcome->value.text, QStringLiteral("ok"));
    const VProtoMsgPtr reply = outcome->value.pbMsg;
    QVERIFY(reply);
    QCOMPARE(reply->typeName(), QStringLiteral("TransportTest.echoReply"));
    QCOMPARE(reply->stringValue(QStringLiteral("text")), QStringLiteral("你好"));
    QCOMPARE(reply->intValue(QStringLiteral("number")), qint64(42));
    QCOMPARE(reply->bytesValue(QStringLiteral("blob")), everyByte());

    const QList<VDevRequest> seen = m_server->requests(kEcho);
    // Exactly one recorded request also shows that flag2 causes no second sending while the
    // connection holds.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().session, QStringLiteral("s-1"));
    QCOMPARE(seen.first().flag1, flag1);
    QCOMPARE(seen.first().flag2, flag2);
    QVERIFY(seen.first().message);
    QCOMPARE(seen.first().message->stringValue(QStringLiteral("text")), QStringLiteral("你好"));
}

// These failures arise on the client's side. They resolve the promise with a code and don't reject
// it, and neither text nor message comes with them.
void TstServerComm::failuresWithoutReply_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("code");
    QTest::newRow("no address") << "no address" << KxResultCode::NetworkError;
    QTest::newRow("closed port") << "closed port" << KxResultCode::NetworkError;
    QTest::newRow("server stops") << "server stops" << KxResultCode::NetworkError;
    QTest::newRow("silent command") << "silent" << KxResultCode::Timeout;
    QTest::newRow("request too large") << "too large" << KxResultCode::NetworkError;
}

void TstServerComm::failuresWithoutReply()
{
    QFETCH(QString, scenario);
    QFETCH(int, code);
    // Keeps the silent row short, since its request can end only by its deadline.
    config()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("300"));
    const ClosedPort closed;
    if (scenario == QLatin1String("no address"))
        config()->setConfig(QStringLiteral("KxServer"), QString());
    if (scenario == QLatin1String("closed port"))
        config()->setConfig(QStringLiteral("KxServer"), closed.url(QStringLiteral("ws"), QStringLiteral("/cmd")));
    // Without an answer the request stays open, so in the "server stops" row it can't settle
    // before the connection is dropped.
    if (scenario == QLatin1String("server stops") || scenario == QLatin1String("silent"))
        m_server->setSilent(kEcho, true);
    if (scenario == QLatin1String("server stops")) {
        // Long enough that only the dropped connection can end it.
        config()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("5000"));
    }

    const VProtoMsgPtr msg = echoMessage(QStringLiteral("x"));
    // The blob alone is as large as a whole frame may be, so the encoded request exceeds the
    // limit.
    if (scenario == QLatin1String("too large"))
        msg->setBytes(QStringLiteral("blob"), QByteArray(VCommFrame::kMaxBytes, 'b'));
    const OutcomePtr outcome = track(comm()->requestKxServer(kEcho, *msg, false, false));
    if (scenario == QLatin1String("server stops")) {
        // Stopping before the request has arrived would test a failed connection instead of one
        // lost while waiting for a reply.
        QTRY_COMPARE(m_server->requests(kEcho).size(), 1);
        m_server->stop();
    }
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value.code, code);
    QVERIFY(outcome->value.text.isEmpty());
    QVERIFY(!outcome->value.pbMsg);
    // The size is checked before sending, so the server has seen no request at all.
    if (scenario == QLatin1String("too large"))
        QVERIFY(m_server->requests().isEmpty());
}

void TstServerComm::serverCodesPassUnchanged_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("sessionRequired");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasMessage");
    QTest::newRow("unknown command") << "TransportTest.unhandled" << false << 9404
                                     << "未知命令: TransportTest.unhandled" << false;
    // The session check comes before the handler: the code is 9401, although the handler installed
    // below would answer 2006.
    QTest::newRow("no session") << "TransportTest.echo" << true << 9401 << "会话无效" << true;
    QTest::newRow("handler code") << "TransportTest.echo" << false << 2006 << "余额不足" << true;
}

void TstServerComm::serverCodesPassUnchanged()
{
    QFETCH(QString, command);
    QFETCH(bool, sessionRequired);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(bool, hasMessage);
    m_server->setSessionRequired(kEcho, sessionRequired);
    // Installed for all three rows, but its answer shows in the last one alone.
    m_server->setHandler(kEcho, [](const VDevRequest&) {
        VDevReply reply;
        reply.code = 2006;
        reply.text = QStringLiteral("余额不足");
        return reply;
    });

    // The command is also the type name of its request message, so one string serves for both.
    const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(command);
    QVERIFY(msg);
    const OutcomePtr outcome = track(comm()->requestKxServer(command, *msg, false, false));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value.code, code);
    QCOMPARE(outcome->value.text, text);
    // The handler sets no message, yet the response still carries one of the reply type. An
    // unknown command brings none.
    QCOMPARE(bool(outcome->value.pbMsg), hasMessage);
    // The reply type is derived from the command: TransportTest.echo gives
    // TransportTest.echoReply.
    if (hasMessage)
        QCOMPARE(outcome->value.pbMsg->typeName(), command + QStringLiteral("Reply"));
}

void TstServerComm::undefinedCommandRejects_data()
{
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("command");
    QTest::newRow("message not made") << false << QString();
    QTest::newRow("command without schema") << true << "NoSuchCmd.thing";
}

// A request that can't be formed rejects its promise, unlike the transport failures above, which
// resolve with a code.
void TstServerComm::undefinedCommandRejects()
{
    QFETCH(bool, made);
    QFETCH(QString, command);
    VProtoBufMessage msg;
    if (made)
        QVERIFY(msg.make(kSchema, kEcho));
    // An empty command selects the overload that has to take the command from the message, which
    // was never made in that row.
    const OutcomePtr outcome = command.isEmpty() ? track(comm()->requestKxServer(msg, false, false))
                                                 : track(comm()->requestKxServer(command, msg, false, false));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->errorCode, KxResultCode::NetworkError);
    QVERIFY(!outcome->errorText.isEmpty());

    // A request made after it is the first the server sees: the rejected one
    // never went out ahead of it.
    const OutcomePtr after = sendEcho(QStringLiteral("after"));
    QTRY_VERIFY(after->settled);
    QCOMPARE(after->value.code, 1);
    const QList<VDevRequest> seen = m_server->requests();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().command, kEcho);
}

void TstServerComm::timeoutsEndWithTheirRequests_data()
{
    QTest::addColumn<int>("answered");
    QTest::addColumn<int>("silent");
    QTest::newRow("answered requests") << 200 << 0;
    QTest::newRow("answered and timed out") << 50 << 5;
}

// A reply disarms its request's deadline: deadlines do not pile up with the
// number of requests, and those left end by timing out.
void TstServerComm::timeoutsEndWithTheirRequests()
{
    QFETCH(int, answered);
    QFETCH(int, silent);
    // The command has no handler and is set silent, so its requests stay open while echo requests
    // are answered on the same connection.
    const QString silentCommand = QStringLiteral("TransportTest.unhandled");
    m_server->setSessionRequired(silentCommand, false);
    m_server->setSilent(silentCommand, true);
    config()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("300"));
    QVector<OutcomePtr> waiting;
    for (int i = 0; i < silent; ++i)
        waiting << track(comm()->requestKxServer(silentCommand, *echoMessage(QStringLiteral("s")), false, false));
    // The timeout is read when a request is made, so the silent requests keep their 300 ms while
    // those made from here on get ten seconds.
    config()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("10000"));
    QVector<OutcomePtr> outcomes;
    for (int i = 0; i < answered; ++i)
        outcomes << sendEcho(QString::number(i));
    QTRY_VERIFY(std::all_of(outcomes.begin(), outcomes.end(), [](const OutcomePtr& o) { return o->settled; }));
    for (const OutcomePtr& outcome : qAsConst(outcomes))
        QCOMPARE(outcome->value.code, 1);
    // Only the unanswered requests still have a deadline.
    const int open
        = int(std::count_if(waiting.begin(), waiting.end(), [](const OutcomePtr& o) { return !o->settled; }));
    QCOMPARE(comm()->armedTimeoutCount(), open);

    QTRY_VERIFY(std::all_of(waiting.begin(), waiting.end(), [](const OutcomePtr& o) { return o->settled; }));
    for (const OutcomePtr& outcome : qAsConst(waiting))
        QCOMPARE(outcome->value.code, int(KxResultCode::Timeout));
    QCOMPARE(comm()->armedTimeoutCount(), 0);
}

// A request whose deadline comes before those already armed times out at its
// own deadline, not at theirs.
void TstServerComm::earlierDeadlineIsNotKeptWaiting()
{
    // Opens the connection first, so the time taken to connect doesn't mix with the short deadline
    // below.
    const OutcomePtr opened = sendEcho(QStringLiteral("open"));
    QTRY_VERIFY(opened->settled);
    const QString silentCommand = QStringLiteral("TransportTest.unhandled");
    m_server->setSessionRequired(silentCommand, false);
    m_server->setSilent(silentCommand, true);
    // Ten minutes for the first request and 200 ms for the second: a timer left running for the
    // first deadline would miss the second by far.
    config()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("600000"));
    const OutcomePtr late
        = track(comm()->requestKxServer(silentCommand, *echoMessage(QStringLiteral("l")), false, false));
    config()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("200"));
    const OutcomePtr early
        = track(comm()->requestKxServer(silentCommand, *echoMessage(QStringLiteral("e")), false, false));
    QTRY_VERIFY(early->settled);
    QCOMPARE(early->value.code, int(KxResultCode::Timeout));
    QVERIFY(!late->settled);
    QCOMPARE(comm()->armedTimeoutCount(), 1); // the late one is still armed
    // Ends the late request at once. shutdown has to settle what is still open and disarm its
    // deadline, or its promise would wait the ten minutes.
    comm()->shutdown();
    QTRY_VERIFY(late->settled);
    QCOMPARE(late->value.code, int(KxResultCode::NetworkError));
    QCOMPARE(comm()->armedTimeoutCount(), 0);
}

void TstServerComm::priorityRequestGoesFirst()
{
    // All four are queued before the channel is open.
    const QStringList texts = { "first", "second", "urgent", "urgent too" };
    QList<OutcomePtr> outcomes;
    // The first flag is set for the two texts that begin with "urgent", which are queued last.
    for (const QString& text : texts)
        outcomes << sendEcho(text, text.startsWith(QLatin1String("urgent")), false);
    QTRY_VERIFY(std::all_of(outcomes.cbegin(), outcomes.cend(), [](const OutcomePtr& o) { return o->settled; }));

    QStringList order;
    for (const VDevRequest& request : m_server->requests(kEcho))
        order << request.message->stringValue(QStringLiteral("text"));
    // Priority requests pass the others but keep their own order, and so do the plain ones.
    QCOMPARE(order, QStringList({ "urgent", "urgent too", "first", "second" }));
    // The sending order differs from the calling order, so each reply must find its promise by its
    // request and not by position.
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(outcomes[i]->value.pbMsg->stringValue(QStringLiteral("text")), texts[i]);
}

// flag2 is what separates the two requests: the one without it fails with the connection, the one
// with it is sent once more on the next.
void TstServerComm::resendOnceAfterReconnect()
{
    m_server->setSilent(kEcho, true);
    const OutcomePtr plain = sendEcho(QStringLiteral("plain"), false, false);
    const OutcomePtr again = sendEcho(QStringLiteral("again"), false, true);
    // Both must have reached the server before it stops, or the request would merely be sent late
    // and not sent again.
    QTRY_COMPARE(m_server->requests(kEcho).size(), 2);

    // The client keeps its configured address, so the server has to come back on the same port.
    const quint16 port = m_server->port();
    m_server->stop();
    // Changed while the server is down, so that the repeated request is answered as soon as it
    // arrives.
    m_server->setSilent(kEcho, false);
    QVERIFY(m_server->start(port));

    QTRY_VERIFY_WITH_TIMEOUT(plain->settled && again->settled, 5000);
    QCOMPARE(plain->value.code, KxResultCode::NetworkError);
    QCOMPARE(again->value.code, 1);
    QCOMPARE(again->value.pbMsg->stringValue(QStringLiteral("text")), QStringLiteral("again"));
    const QList<VDevRequest> seen = m_server->requests(kEcho);
    // The record spans the restart: plain, again, and again a second time.
    QCOMPARE(seen.size(), 3);
    // The repeat keeps its sequence number, so the server's two records of it show the same
    // request.
    QCOMPARE(seen.last().seq, seen.at(1).seq);
}

void TstServerComm::heartBeatReportsServerTime()
{
    const int intervalMs = 150;
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QString::number(intervalMs));
    QSignalSpy spy(comm(), &KxServerComm::sigHeartBeatStatus);
    // Client and server run on one machine, so the reported time must lie between this reading and
    // the one taken after the signal.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    comm()->startHeartBeat();
    QVERIFY(comm()->isHeartBeatActive());
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(spy.first().at(0).toInt(), 1);
    const qint64 serverMs = spy.first().at(1).toLongLong();
    QVERIFY(serverMs >= before && serverMs <= QDateTime::currentMSecsSinceEpoch());

    // A heartbeat without an acknowledgement is reported as status 0, with a server time of 0.
    m_server->setHeartBeatAck(false);
    spy.clear();
    QTRY_VERIFY(!spy.isEmpty() && spy.last().at(0).toInt() == 0);
    QCOMPARE(spy.last().at(1).toLongLong(), qint64(0));

    comm()->stopHeartBeat();
    QVERIFY(!comm()->isHeartBeatActive());
    spy.clear();
    // A missing acknowledgement would be reported on the second tick.
    QVERIFY(passReconnectDelay(3 * intervalMs));
    QVERIFY(spy.isEmpty());
}

void TstServerComm::heartBeatReconnectsAfterRestart()
{
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("200"));
    QSignalSpy spy(comm(), &KxServerComm::sigHeartBeatStatus);
    comm()->startHeartBeat();
    // Waits for one good heartbeat, so the later 0 means a lost connection and not one that was
    // never made.
    QTRY_VERIFY(!spy.isEmpty() && spy.last().at(0).toInt() == 1);

    const quint16 port = m_server->port();
    m_server->stop();
    QTRY_VERIFY(spy.last().at(0).toInt() == 0);
    QVERIFY(m_server->start(port));
    // Drops the reports gathered so far, so the next status of 1 has to come from the new
    // connection.
    spy.clear();
    // No request: the heartbeat alone brings the channel back.
    QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty() && spy.last().at(0).toInt() == 1, 5000);
    // One connection and not several: repeated attempts during the outage must not leave extra
    // channels behind.
    QCOMPARE(m_server->commandConnectionCount(), 1);

    const OutcomePtr outcome = sendEcho(QStringLiteral("after restart"));
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(outcome->value.code, 1);
}

// The session's channel reports its loss once, and its return once.
void TstServerComm::connectionLostUntilBack()
{
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("200"));
    QSignalSpy lost(comm(), &KxServerComm::sigConnectionLost);
    const quint16 port = m_server->port();
    // Without a session a dropped channel is nobody's concern.
    const OutcomePtr before = sendEcho(QStringLiteral("before"));
    QTRY_VERIFY(before->settled);
    QCOMPARE(m_server->commandConnectionCount(), 1);
    m_server->stop();
    // Four reconnect delays leave time for several attempts, and none of them may raise the
    // signal.
    QVERIFY(passReconnectDelay(4 * kTestReconnectMs));
    QVERIFY(lost.isEmpty());
    QVERIFY(!comm()->isConnectionLost());
    QVERIFY(m_server->start(port));

    QSignalSpy status(comm(), &KxServerComm::sigHeartBeatStatus);
    // From here the channel belongs to a session, and this alone makes the same stop of the server
    // count as a loss.
    comm()->startHeartBeat();
    QTRY_VERIFY(!status.isEmpty() && status.last().at(0).toInt() == 1);
    m_server->stop();
    QTRY_VERIFY(comm()->isConnectionLost());
    QCOMPARE(lost.size(), 1);
    QCOMPARE(lost.at(0).at(0).toBool(), true);
    // Failed attempts to open again report nothing new.
    QVERIFY(passReconnectDelay(4 * kTestReconnectMs));
    // Still the single report of the loss, although the client has kept trying.
    QCOMPARE(lost.size(), 1);

    QVERIFY(m_server->start(port));
    QTRY_VERIFY_WITH_TIMEOUT(!comm()->isConnectionLost(), 5000);
    QCOMPARE(lost.size(), 2);
    QCOMPARE(lost.at(1).at(0).toBool(), false);

    // A session that ends while the channel is away ends the loss too.
    m_server->stop();
    QTRY_VERIFY(comm()->isConnectionLost());
    // The server is still stopped, so the loss ends through this call and not through a new
    // connection. The check right after it runs without waiting.
    comm()->stopHeartBeat();
    QVERIFY(!comm()->isConnectionLost());
    // The two outages give four reports in pairs: true, false, true, false.
    QCOMPARE(lost.size(), 4);
    QCOMPARE(lost.at(3).at(0).toBool(), false);
}

// A server that holds the connection but answers no heartbeat is as gone as
// a closed one: the loss is reported and the channel opened anew.
void TstServerComm::missedHeartBeatsDropTheChannel()
{
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("150"));
    QSignalSpy lost(comm(), &KxServerComm::sigConnectionLost);
    // Created before the heartbeat starts, so that the first connection is counted too.
    QSignalSpy connected(m_server.get(), &VDevServer::sigCommandConnected);
    QSignalSpy status(comm(), &KxServerComm::sigHeartBeatStatus);
    comm()->startHeartBeat();
    QTRY_VERIFY(!status.isEmpty() && status.last().at(0).toInt() == 1);
    QCOMPARE(connected.size(), 1);

    m_server->setHeartBeatAck(false);
    QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), 5000);
    QCOMPARE(lost.first().at(0).toBool(), true);

    // Acknowledgements return before the client has settled again. Left off, each new channel
    // would be dropped like the first.
    m_server->setHeartBeatAck(true);
    status.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty() && status.last().at(0).toInt() == 1, 5000);
    QTRY_VERIFY(!comm()->isConnectionLost());
    // Not exactly two, because another channel may have been opened and dropped while
    // acknowledgements were off.
    QVERIFY(connected.size() >= 2);
    // The stalled connection has to be gone on the server's side as well, leaving just its
    // replacement.
    QTRY_COMPARE(m_server->commandConnectionCount(), 1);
    const OutcomePtr outcome = sendEcho(QStringLiteral("after the stall"));
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(outcome->value.code, 1);
}

void TstServerComm::sessionExpiredSignal()
{
    const VDevAccounts::Session* session = m_server->accounts().openSession(QStringLiteral("10001"));
    QVERIFY(session);
    const QString sessionId = session->id;
    config()->setConfig(QStringLiteral("sessionId"), sessionId);
    // init switched the check off for this command. With it on, the first request shows that the
    // session is valid before it expires.
    m_server->setSessionRequired(kEcho, true);
    const OutcomePtr live = sendEcho(QStringLiteral("live"));
    QTRY_VERIFY(live->settled);
    QCOMPARE(live->value.code, 1);

    QSignalSpy spy(comm(), &KxServerComm::sigSessionTimeLimit);
    m_server->expireSession(sessionId);
    QVERIFY(spy.wait());

    // The configuration still holds the expired id, so this request goes out with it and the
    // server refuses it.
    const OutcomePtr stale = sendEcho(QStringLiteral("stale"));
    QTRY_VERIFY(stale->settled);
    QCOMPARE(stale->value.code, VDevServer::kInvalidSession);
    // The refusal arrives as a plain response code and doesn't raise the signal a second time.
    QCOMPARE(spy.size(), 1);
}

void TstServerComm::protoErrorFrame()
{
    // The server can send a frame on its own only once a client is connected, and the first
    // request opens the channel.
    const OutcomePtr opened = sendEcho(QStringLiteral("open"));
    QTRY_VERIFY(opened->settled);
    QSignalSpy spy(comm(), &KxServerComm::sigProtoError);
    QVERIFY(m_server->sendProtoError(QString(), QStringLiteral("proto access error")));
    QVERIFY(spy.wait());
    QCOMPARE(spy.first().at(0).toString(), QStringLiteral("proto access error"));
}

void TstServerComm::badFramesDropped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("garbled") << QByteArray("\xff\xfe\xfd\xfc\xfb\xfa", 6);
    QTest::newRow("unknown kind") << QByteArray("\x08\x63", 2);
    // One byte over the limit, so the frame has to be refused for its size whatever it contains.
    QTest::newRow("oversized") << QByteArray(VCommFrame::kMaxBytes + 1, 'x');
}

void TstServerComm::badFramesDropped()
{
    QFETCH(QByteArray, bytes);
    const OutcomePtr opened = sendEcho(QStringLiteral("open"));
    QTRY_VERIFY(opened->settled);

    QSignalSpy spy(comm(), &KxServerComm::sigProtoError);
    m_server->sendRawToCommand(bytes);
    QVERIFY(spy.wait(5000));
    // The three rows give the same fixed text, unlike a protocol error sent by the server, whose
    // own text is passed on.
    QCOMPARE(spy.first().at(0).toString(), QStringLiteral("协议数据错误"));

    // The next request must succeed, on the same channel or a new one: a bad frame must not leave
    // the client unusable.
    const OutcomePtr after = sendEcho(QStringLiteral("still working"));
    QTRY_VERIFY_WITH_TIMEOUT(after->settled, 5000);
    QCOMPARE(after->value.code, 1);
    // One report for one bad frame, with none added by the request after it.
    QCOMPARE(spy.size(), 1);
}

void TstServerComm::secretsStayOutOfTheLog()
{
    const QString sessionId = QStringLiteral("session-6b1f0e77");
    const QString secretText = QStringLiteral("body-text-4c2d");
    config()->setConfig(QStringLiteral("sessionId"), sessionId);
    // Starts after the id is configured, so the lines come from connecting and from the request
    // itself.
    CvLogCapture log;
    const OutcomePtr outcome = sendEcho(secretText);
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(outcome->value.code, 1);
    const QString lines = log.joined();
    // Without this line the two checks below would also pass on an empty log. It shows that the
    // request was logged by its command.
    QVERIFY(lines.contains(kEcho));
    QVERIFY(!lines.contains(sessionId));
    QVERIFY(!lines.contains(secretText));
}

void TstServerComm::unInitClosesAndStays()
{
    const int intervalMs = 100;
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QString::number(intervalMs));
    QSignalSpy spy(comm(), &KxServerComm::sigHeartBeatStatus);
    comm()->startHeartBeat();
    QTRY_VERIFY(!spy.isEmpty());
    QCOMPARE(m_server->commandConnectionCount(), 1);

    // Called twice because closing what is already closed must do no harm. initComlane is repeated
    // below for the same reason.
    unInitComlane();
    unInitComlane();
    QVERIFY(!comm()->isHeartBeatActive());
    QTRY_COMPARE(m_server->commandConnectionCount(), 0);
    // Several heartbeat ticks and reconnect delays later it is still closed.
    QVERIFY(passReconnectDelay(4 * qMax(intervalMs, kTestReconnectMs)));
    QCOMPARE(m_server->commandConnectionCount(), 0);

    initComlane();
    initComlane();
    // The server setting was never changed, so a request after the new start opens the channel
    // again.
    const OutcomePtr outcome = sendEcho(QStringLiteral("again"));
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(outcome->value.code, 1);
}

CV_TEST_GUILESS_MAIN(TstServerComm)
#include "tst_servercomm.moc"
