#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "VProtoSchemaPool.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "ChannelProbe.h"

namespace {
const QString kGift = QStringLiteral("TransportTest.GiftBroadcast");
const QString kNoSchema = QStringLiteral("NoSchemaResult.Nothing");

VWsComm* ws()
{
    return VWsComm::getInstance();
}

QString realKeyFile()
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/ProtoKey.json");
}

QJsonObject readObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

VProtoMsgPtr gift(const QString& name, int count)
{
    VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(kGift);
    msg->setString(QStringLiteral("giftName"), name);
    msg->setInt32(QStringLiteral("count"), count);
    return msg;
}
} // namespace

class TstWsComm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bindsSessionOnOpenAndChange();
    void pushWithKeyFromProtoKeyFile();
    void pushDecodesAndTargetsSessions_data();
    void pushDecodesAndTargetsSessions();
    void unknownPushNameNotDispatched();
    void noticesReachSignals_data();
    void noticesReachSignals();
    void badFramesRaiseParseError_data();
    void badFramesRaiseParseError();
    void pendingPushesDropped_data();
    void pendingPushesDropped();
    void reconnectsAfterServerRestart();
    void closeConnectionStopsReconnecting_data();
    void closeConnectionStopsReconnecting();
    void newSessionAfterClosing_data();
    void newSessionAfterClosing();

private:
    // Connects with a fresh session and waits until the server bound it.
    void connectBound();
    // connectBound(), then closeConnection() or destroy() until the server
    // has seen the connection go.
    void closeBound(bool destroy);
    // A session of the server for user, set as the client's "sessionId".
    QString newSession(const QString& user);
    QString pushUrl() const;

    QTemporaryDir m_dir;
    QString m_realName; // a push name of the real ProtoKey.json
    int m_realKey = 0;
    QString m_testKeyFile;
    std::unique_ptr<VDevServer> m_server;
    QString m_session;
};

void TstWsComm::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QJsonObject realKeys = readObject(realKeyFile());
    QVERIFY(!realKeys.isEmpty());
    m_realName = realKeys.constBegin().key();
    m_realKey = realKeys.constBegin().value().toInt();
    QVERIFY(m_realKey != 0);

    // A bare schema for that push when the embedded schemas lack it; added
    // before any lookup so the pool never records the file as missing.
    const QString family = m_realName.section(QLatin1Char('.'), 0, 0);
    if (!QFile::exists(QStringLiteral(":/proto/%1.proto").arg(family))) {
        QFile schema(m_dir.filePath(family + QStringLiteral(".proto")));
        QVERIFY(schema.open(QIODevice::WriteOnly));
        schema.write(QStringLiteral("syntax = \"proto2\";\npackage %1;\nmessage %2 {}\n")
                         .arg(family, m_realName.section(QLatin1Char('.'), 1))
                         .toUtf8());
        schema.close();
        VProtoSchemaPool::addSearchPath(m_dir.path());
    }
    VProtoSchemaPool::addSearchPath(qEnvironmentVariable("CV_SOURCE_DIR")
                                    + QStringLiteral("/tests/platform/comlane/proto"));

    // The real table plus the test pushes.
    QJsonObject keys = realKeys;
    keys.insert(kGift, 990001);
    keys.insert(kNoSchema, 990002);
    m_testKeyFile = m_dir.filePath(QStringLiteral("ProtoKey.json"));
    QFile file(m_testKeyFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(keys).toJson());
    file.close();

    initComlane();
}

void TstWsComm::init()
{
    QVERIFY(VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(m_testKeyFile));
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    ws()->setReconnectDelayMs(kTestReconnectMs);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), QString());
}

void TstWsComm::cleanup()
{
    ws()->destroy();
    m_server.reset();
    VInstanceOwner::resetAll();
}

QString TstWsComm::pushUrl() const
{
    return m_server->wsBase() + QStringLiteral("/push");
}

QString TstWsComm::newSession(const QString& user)
{
    const QString session = m_server->accounts().openSession(user)->id;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session);
    return session;
}

void TstWsComm::connectBound()
{
    m_session = newSession(QStringLiteral("10001"));
    QSignalSpy bound(m_server.get(), &VDevServer::sigPushBound);
    ws()->setServerUrl(pushUrl());
    QVERIFY(bound.wait());
    QCOMPARE(bound.last().at(0).toString(), m_session);
    QVERIFY(ws()->isConnected());
}

void TstWsComm::closeBound(bool destroy)
{
    connectBound();
    if (destroy)
        ws()->destroy();
    else
        ws()->closeConnection();
    QTRY_COMPARE(m_server->pushConnectionCount(), 0);
}

void TstWsComm::bindsSessionOnOpenAndChange()
{
    QSignalSpy bound(m_server.get(), &VDevServer::sigPushBound);
    ws()->setServerUrl(pushUrl());
    QVERIFY(bound.wait());
    QCOMPARE(bound.last().at(0).toString(), QString()); // no session yet

    const QString session = m_server->accounts().openSession(QStringLiteral("10002"))->id;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session);
    QVERIFY(bound.wait());
    QCOMPARE(bound.last().at(0).toString(), session);
    QCOMPARE(m_server->pushConnectionCount(), 1);
}

void TstWsComm::pushWithKeyFromProtoKeyFile()
{
    QVERIFY(VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(realKeyFile()));
    connectBound();
    QSignalSpy spy(ws(), &VWsComm::sigRecvBroadCast);
    const VProtoMsgPtr body = VProtoBufMessage::createByTypeName(m_realName);
    QVERIFY(body);
    QVERIFY(m_server->sendPush(m_session, m_realName, *body));
    QVERIFY(spy.wait());
    QCOMPARE(spy.first().at(0).toInt(), m_realKey);
    const VProtoMsgPtr msg = spy.first().at(1).value<VProtoMsgPtr>();
    QVERIFY(msg);
    QCOMPARE(msg->typeName(), m_realName);
}

void TstWsComm::pushDecodesAndTargetsSessions_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("own session") << "own" << true;
    QTest::newRow("everyone") << "" << true;
    QTest::newRow("other session") << "other" << false;
}

void TstWsComm::pushDecodesAndTargetsSessions()
{
    QFETCH(QString, target);
    QFETCH(bool, delivered);
    connectBound();
    QString sessionId = target;
    if (target == QLatin1String("own"))
        sessionId = m_session;
    if (target == QLatin1String("other"))
        sessionId = m_server->accounts().openSession(QStringLiteral("10002"))->id;

    QSignalSpy spy(ws(), &VWsComm::sigRecvBroadCast);
    QCOMPARE(m_server->sendPush(sessionId, kGift, *gift(QStringLiteral("玫瑰"), 3)), delivered);
    if (!delivered) {
        // A push for this session, sent after it, is the first to arrive.
        QVERIFY(m_server->sendPush(m_session, kGift, *gift(QStringLiteral("marker"), 1)));
        QVERIFY(spy.wait());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(1).value<VProtoMsgPtr>()->stringValue(QStringLiteral("giftName")),
                 QStringLiteral("marker"));
        return;
    }
    QVERIFY(spy.wait());
    QCOMPARE(spy.first().at(0).toInt(), 990001);
    const VProtoMsgPtr msg = spy.first().at(1).value<VProtoMsgPtr>();
    QCOMPARE(msg->typeName(), kGift);
    QCOMPARE(msg->stringValue(QStringLiteral("giftName")), QStringLiteral("玫瑰"));
    QCOMPARE(msg->intValue(QStringLiteral("count")), qint64(3));
}

void TstWsComm::unknownPushNameNotDispatched()
{
    connectBound();
    QSignalSpy pushes(ws(), &VWsComm::sigRecvBroadCast);
    QSignalSpy errors(ws(), &VWsComm::sigParseError);
    CvLogCapture log;
    // Not in the key table: dropped with a log line, no error.
    QVERIFY(m_server->sendPush(m_session, QStringLiteral("TransportTest.NotInKeys"), *gift(QStringLiteral("x"), 1)));
    QVERIFY(m_server->sendPush(m_session, kGift, *gift(QStringLiteral("marker"), 1)));
    QVERIFY(pushes.wait());
    QCOMPARE(pushes.size(), 1);
    QCOMPARE(pushes.first().at(1).value<VProtoMsgPtr>()->stringValue(QStringLiteral("giftName")),
             QStringLiteral("marker"));
    QVERIFY(errors.isEmpty());
    QVERIFY(log.joined().contains(QStringLiteral("未知推送: TransportTest.NotInKeys")));
}

void TstWsComm::noticesReachSignals_data()
{
    QTest::addColumn<bool>("forceOffline");
    QTest::newRow("forced offline") << true;
    QTest::newRow("pop-up notice") << false;
}

void TstWsComm::noticesReachSignals()
{
    QFETCH(bool, forceOffline);
    connectBound();
    const QString text = QStringLiteral("您的账号在别处登录");
    QSignalSpy offline(ws(), &VWsComm::sigForceOffLine);
    QSignalSpy popup(ws(), &VWsComm::sigPopupNotify);
    QSignalSpy& expected = forceOffline ? offline : popup;
    QSignalSpy& other = forceOffline ? popup : offline;
    QVERIFY(forceOffline ? m_server->sendForceOffline(m_session, text) : m_server->sendPopupNotice(m_session, text));
    QVERIFY(expected.wait());
    QCOMPARE(expected.first().at(0).toString(), text);
    QVERIFY(other.isEmpty());
}

void TstWsComm::badFramesRaiseParseError_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("garbled") << QByteArray("\xff\xfe\xfd\xfc\xfb\xfa", 6);
    QTest::newRow("unknown kind") << QByteArray("\x08\x63", 2);
    QTest::newRow("oversized") << QByteArray(VCommFrame::kMaxBytes + 1, 'x');

    VCommFrame noSchema;
    noSchema.kind = VCommFrame::Push;
    noSchema.name = kNoSchema;
    QTest::newRow("push without schema") << noSchema.encode();

    VCommFrame badBody;
    badBody.kind = VCommFrame::Push;
    badBody.name = kGift;
    badBody.body = QByteArray("\xff\xff\xff", 3);
    QTest::newRow("body does not parse") << badBody.encode();
}

void TstWsComm::badFramesRaiseParseError()
{
    QFETCH(QByteArray, bytes);
    connectBound();
    QSignalSpy errors(ws(), &VWsComm::sigParseError);
    QSignalSpy pushes(ws(), &VWsComm::sigRecvBroadCast);
    QSignalSpy bound(m_server.get(), &VDevServer::sigPushBound);
    m_server->sendRawToPush(bytes);
    QVERIFY(errors.wait(10000));
    QVERIFY(pushes.isEmpty());

    // The channel keeps working (after reconnecting by itself if it had to).
    if (!ws()->isConnected())
        QVERIFY(bound.wait(10000));
    QVERIFY(m_server->sendPush(m_session, kGift, *gift(QStringLiteral("after"), 2)));
    QVERIFY(pushes.wait());
    QCOMPARE(errors.size(), 1);
}

void TstWsComm::pendingPushesDropped_data()
{
    QTest::addColumn<bool>("close");
    QTest::newRow("clearBufferData") << false;
    QTest::newRow("closeConnection, then a new session") << true;
}

void TstWsComm::pendingPushesDropped()
{
    QFETCH(bool, close);
    connectBound();
    QSignalSpy pushes(ws(), &VWsComm::sigRecvBroadCast);
    // The three frames arrive together; the first dispatch drops the rest.
    connect(ws(), &VWsComm::sigRecvBroadCast, this, [close] {
        if (close)
            ws()->closeConnection();
        else
            ws()->clearBufferData();
    });
    for (int i = 1; i <= 3; ++i)
        QVERIFY(m_server->sendPush(m_session, kGift, *gift(QStringLiteral("g%1").arg(i), i)));
    QVERIFY(pushes.wait());
    disconnect(ws(), &VWsComm::sigRecvBroadCast, this, nullptr);
    if (close) {
        QSignalSpy bound(m_server.get(), &VDevServer::sigPushBound);
        m_session = newSession(QStringLiteral("10001"));
        QVERIFY(bound.wait());
        QCOMPARE(bound.last().at(0).toString(), m_session);
    }

    // A push sent afterwards comes next: the two dropped ones never follow.
    QVERIFY(m_server->sendPush(m_session, kGift, *gift(QStringLiteral("later"), 4)));
    const auto giftName = [&pushes](int i) {
        return pushes.at(i).at(1).value<VProtoMsgPtr>()->stringValue(QStringLiteral("giftName"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(pushes.size() >= 2, 10000);
    QCOMPARE(pushes.size(), 2);
    QCOMPARE(giftName(0), QStringLiteral("g1"));
    QCOMPARE(giftName(1), QStringLiteral("later"));
}

void TstWsComm::reconnectsAfterServerRestart()
{
    connectBound();
    QSignalSpy errors(ws(), &VWsComm::sigParseError);
    QSignalSpy bound(m_server.get(), &VDevServer::sigPushBound);
    // An oversized frame first: the drop that follows it is no parse error.
    m_server->sendRawToPush(QByteArray(VCommFrame::kMaxBytes + 1, 'x'));
    QVERIFY(bound.wait(10000));
    QCOMPARE(errors.size(), 1);

    const quint16 port = m_server->port();
    m_server->stop();
    QVERIFY(m_server->start(port));
    QVERIFY(bound.wait(10000));
    QCOMPARE(bound.last().at(0).toString(), m_session);
    QCOMPARE(errors.size(), 1);

    QSignalSpy pushes(ws(), &VWsComm::sigRecvBroadCast);
    QVERIFY(m_server->sendPush(m_session, kGift, *gift(QStringLiteral("back"), 1)));
    QVERIFY(pushes.wait());
}

void TstWsComm::closeConnectionStopsReconnecting_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("closeConnection") << false;
    QTest::newRow("destroy") << true;
}

void TstWsComm::closeConnectionStopsReconnecting()
{
    QFETCH(bool, destroy);
    closeBound(destroy);
    QCOMPARE(ws()->serverUrl().isEmpty(), destroy);
    QVERIFY(passReconnectDelay(4 * kTestReconnectMs));
    QCOMPARE(m_server->pushConnectionCount(), 0);
    QVERIFY(!ws()->isConnected());

    QSignalSpy bound(m_server.get(), &VDevServer::sigPushBound);
    ws()->setServerUrl(pushUrl());
    QVERIFY(bound.wait());
    QCOMPARE(m_server->pushConnectionCount(), 1);
}

void TstWsComm::newSessionAfterClosing_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::addColumn<QString>("change"); // of "sessionId" after closing
    QTest::addColumn<bool>("reopens");
    QTest::newRow("closed, new session") << false << "new" << true;
    QTest::newRow("closed, session cleared") << false << "cleared" << false;
    QTest::newRow("closed, new session set and restored") << false << "restored" << false;
    QTest::newRow("destroyed, new session") << true << "new" << false;
}

// As the login does it: the connection closes before the login, and the
// session of the login reply opens it again, bound to that session.
void TstWsComm::newSessionAfterClosing()
{
    QFETCH(bool, destroy);
    QFETCH(QString, change);
    QFETCH(bool, reopens);
    closeBound(destroy);

    QSignalSpy bound(m_server.get(), &VDevServer::sigPushBound);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QString closed = m_session;
    if (change == QLatin1String("cleared")) {
        config->setConfig(QStringLiteral("sessionId"), QString());
    } else {
        m_session = newSession(QStringLiteral("10002"));
        if (change == QLatin1String("restored"))
            config->setConfig(QStringLiteral("sessionId"), closed);
    }
    if (reopens) {
        QVERIFY(bound.wait());
        QCOMPARE(bound.last().at(0).toString(), m_session);
        QCOMPARE(m_server->pushConnectionCount(), 1);
        QSignalSpy pushes(ws(), &VWsComm::sigRecvBroadCast);
        QVERIFY(m_server->sendPush(m_session, kGift, *gift(QStringLiteral("reopened"), 1)));
        QVERIFY(pushes.wait());
        return;
    }
    QVERIFY(passReconnectDelay(4 * kTestReconnectMs));
    const auto* channel = ws()->findChild<VWsChannel*>();
    QVERIFY(channel);
    QVERIFY(!channel->isOpen() && !channel->isOpening() && !channel->reconnectPending());
    QCOMPARE(m_server->pushConnectionCount(), 0);
    QVERIFY(bound.isEmpty());
}

CV_TEST_GUILESS_MAIN(TstWsComm)
#include "tst_wscomm.moc"
