// The websocket channel against servers that misbehave: frames over the
// limit, and servers that accept and then send garbage (the reconnect delays
// must grow) or a sound frame (they must not).
#include "Comlane.h"
#include "CvRawServer.h"
#include "CvTestMain.h"
#include "VCommFrame.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VWsChannel.h"

#include <QSignalSpy>
#include <QTest>

#include "ChannelProbe.h"

namespace {
constexpr int kWaitMs = 10000;
constexpr qint64 kOversized = 17LL * 1024 * 1024;

enum Owner
{
    CommandChannel,
    PushChannel,
};

QByteArray soundFrame(Owner owner)
{
    VCommFrame frame;
    frame.kind = owner == CommandChannel ? VCommFrame::HeartBeatAck : VCommFrame::PopupNotice;
    frame.text = QStringLiteral("hello");
    return frame.encode();
}

QList<int> delaysOf(const QSignalSpy& spy)
{
    QList<int> delays;
    for (const QList<QVariant>& args : spy)
        delays << args.first().toInt();
    return delays;
}
} // namespace

class TstWsChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void oversizedFrameRefusedAsItArrives();
    void backoffResetsOnlyWhenHealthy_data();
    void backoffResetsOnlyWhenHealthy();
};

void TstWsChannel::initTestCase()
{
    initComlane();
}

void TstWsChannel::cleanup()
{
    unInitComlane();
    VInstanceOwner::resetAll();
}

void TstWsChannel::oversizedFrameRefusedAsItArrives()
{
    // Only the head of the frame and a little of it ever come: the channel
    // must not wait for the rest.
    CvRawServer server([](QTcpSocket* socket, const QByteArray& head) {
        socket->write(CvRawServer::websocketAccept(head));
        socket->write(CvRawServer::frameHeader(2, kOversized));
        socket->write(QByteArray(4096, 'x'));
    });
    QVERIFY(server.listen());
    VWsChannel channel(QStringLiteral("test"));
    channel.setUrl(QUrl(server.url(QStringLiteral("ws"), QStringLiteral("/"))));
    QSignalSpy opened(&channel, &VWsChannel::sigOpened);
    QSignalSpy closed(&channel, &VWsChannel::sigClosed);
    QSignalSpy bad(&channel, &VWsChannel::sigBadData);
    QSignalSpy binary(&channel, &VWsChannel::sigBinary);
    channel.open();
    QVERIFY(closed.wait(kWaitMs));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(closed.first().first().toBool(), true);
    QCOMPARE(bad.size(), 1);
    QCOMPARE(bad.first().first().toString(), QStringLiteral("oversized message"));
    QVERIFY(binary.isEmpty());
    QVERIFY(!channel.isOpen());
}

void TstWsChannel::backoffResetsOnlyWhenHealthy_data()
{
    QTest::addColumn<int>("owner");
    QTest::addColumn<bool>("sound");
    QTest::addColumn<QList<int>>("delays");
    const QList<int> growing { kTestReconnectMs, 2 * kTestReconnectMs, 4 * kTestReconnectMs, 8 * kTestReconnectMs };
    const QList<int> steady { kTestReconnectMs, kTestReconnectMs, kTestReconnectMs, kTestReconnectMs };
    QTest::newRow("command channel, garbage") << int(CommandChannel) << false << growing;
    QTest::newRow("command channel, sound frame") << int(CommandChannel) << true << steady;
    QTest::newRow("push channel, garbage") << int(PushChannel) << false << growing;
    QTest::newRow("push channel, sound frame") << int(PushChannel) << true << steady;
}

void TstWsChannel::backoffResetsOnlyWhenHealthy()
{
    QFETCH(int, owner);
    QFETCH(bool, sound);
    QFETCH(QList<int>, delays);
    // Accepts, sends one frame and hangs up.
    const QByteArray payload = sound ? soundFrame(Owner(owner)) : QByteArray("\xff\xfe\xfd\xfc\xfb\xfa", 6);
    QVERIFY(!payload.isEmpty());
    CvRawServer server([payload](QTcpSocket* socket, const QByteArray& head) {
        socket->write(CvRawServer::websocketAccept(head));
        socket->write(CvRawServer::binaryFrame(payload));
        socket->disconnectFromHost();
    });
    QVERIFY(server.listen());
    const QString url = server.url(QStringLiteral("ws"), QStringLiteral("/"));

    QObject* comm = nullptr;
    if (owner == CommandChannel) {
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("KxServer"), url);
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("600000"));
        KxServerComm::getInstance()->setReconnectDelayMs(kTestReconnectMs);
        comm = KxServerComm::getInstance();
    } else {
        VWsComm::getInstance()->setReconnectDelayMs(kTestReconnectMs);
        comm = VWsComm::getInstance();
    }
    auto* channel = comm->findChild<VWsChannel*>();
    QVERIFY(channel);
    QSignalSpy scheduled(channel, &VWsChannel::sigReconnectScheduled);
    if (owner == CommandChannel)
        KxServerComm::getInstance()->startHeartBeat();
    else
        VWsComm::getInstance()->setServerUrl(url);

    QTRY_VERIFY_WITH_TIMEOUT(scheduled.size() >= delays.size(), kWaitMs);
    QCOMPARE(delaysOf(scheduled).mid(0, delays.size()), delays);
    QVERIFY(server.connections() >= delays.size());
}

CV_TEST_GUILESS_MAIN(TstWsChannel)
#include "tst_wschannel.moc"
