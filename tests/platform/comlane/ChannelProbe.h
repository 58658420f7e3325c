#pragma once

#include "VWsChannel.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

// A loopback port nobody listens on. It stays bound, not listening, for the
// object's life, so no other program can start a server there meanwhile:
// connections to it are refused.
class ClosedPort
{
public:
    ClosedPort() { m_socket.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress); }
    quint16 port() const { return m_socket.localPort(); }
    QString url(const QString& scheme, const QString& path = QString()) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(port()).arg(path);
    }

private:
    QTcpSocket m_socket;
};

// First reconnect delay the channels get in these tests.
constexpr int kTestReconnectMs = 50;

// Waits until a channel of our own, failing against a closed port, has tried
// again after delayMs: by then every timer of this thread due within delayMs
// of the call has fired (reconnects and heartbeats of the channels under test
// included).
inline bool passReconnectDelay(int delayMs)
{
    ClosedPort closed;
    VWsChannel probe(QStringLiteral("probe"));
    probe.setFirstBackoffMs(delayMs);
    probe.setUrl(QUrl(closed.url(QStringLiteral("ws"), QStringLiteral("/"))));
    QSignalSpy failed(&probe, &VWsChannel::sigClosed);
    QObject::connect(&probe, &VWsChannel::sigClosed, &probe, [&probe] { probe.scheduleReconnect(); });
    probe.open();
    return QTest::qWaitFor([&failed] { return failed.size() >= 2; }, delayMs + 10000);
}
