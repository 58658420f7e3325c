/*
 * Runs one websocket at a time as a small state machine made of m_open, m_opening and the
 * reconnect timer. open() starts an attempt that ends in sltConnected, sltDisconnected or
 * sltOpenTimeout, and the outcome goes to the owner as sigOpened or sigClosed. The channel does
 * not retry by itself: the owner answers sigClosed with scheduleReconnect(), whose timer calls
 * open() again. Slots and timers share these flags without a lock, so everything belongs on the
 * object's own thread.
 */
#include "VWsChannel.h"

#include "VCommFrame.h"

#include <QDebug>
#include <QTimer>
#include <QWebSocket>

namespace {
constexpr int kDefaultOpenTimeoutMs = 10000;
}

VWsChannel::VWsChannel(const QString& tag, QObject* parent)
    : QObject(parent)
    , m_tag(tag)
    , m_reconnectTimer(new QTimer(this))
    , m_openTimer(new QTimer(this))
{
    m_reconnectTimer->setSingleShot(true);
    m_openTimer->setSingleShot(true);
    m_openTimer->setInterval(kDefaultOpenTimeoutMs);
    connect(m_reconnectTimer, &QTimer::timeout, this, &VWsChannel::open);
    connect(m_openTimer, &QTimer::timeout, this, &VWsChannel::sltOpenTimeout);
}

VWsChannel::~VWsChannel()
{
    dropSocket();
}

// Each attempt gets a fresh socket: close codes of an earlier connection
// must not leak into the next one.
void VWsChannel::newSocket()
{
    // m_socket is null or the one current socket; the old one goes before the pointer is
    // overwritten.
    dropSocket();
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingFrameSize(VCommFrame::kMaxBytes);
    m_socket->setMaxAllowedIncomingMessageSize(VCommFrame::kMaxBytes);
    connect(m_socket, &QWebSocket::connected, this, &VWsChannel::sltConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &VWsChannel::sltDisconnected);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, &VWsChannel::sltBinary);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &VWsChannel::sltText);
}

void VWsChannel::dropSocket()
{
    if (!m_socket)
        return;
    // Disconnected first, because abort() can emit disconnected at once and sltDisconnected would
    // report a loss the channel caused itself. deleteLater() is used since this may run inside a
    // slot called by that very socket.
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
}

void VWsChannel::setUrl(const QUrl& url)
{
    m_url = url;
}

QUrl VWsChannel::url() const
{
    return m_url;
}

void VWsChannel::setOpenTimeoutMs(int ms)
{
    m_openTimer->setInterval(ms > 0 ? ms : kDefaultOpenTimeoutMs);
}

void VWsChannel::setFirstBackoffMs(int ms)
{
    // Clamped to 1..kMaxBackoffMs: 0 becomes 1 and 20000 becomes 8000.
    m_firstBackoffMs = qBound(1, ms, kMaxBackoffMs);
    m_backoffMs = m_firstBackoffMs;
}

void VWsChannel::open()
{
    // A single-shot timer is already inactive when it fires, so the call coming from
    // m_reconnectTimer gets past this test.
    if (m_open || m_opening || m_reconnectTimer->isActive())
        return;
    if (!m_url.isValid() || m_url.isEmpty()) {
        qWarning().noquote() << m_tag << "no address to open";
        // An unusable address counts as a failed attempt and is reported before open() returns.
        emit sigClosed(false);
        return;
    }
    // Set before the socket starts, since sltDisconnected ignores a failure that finds neither
    // flag set.
    m_opening = true;
    m_openTimer->start();
    newSocket();
    m_socket->open(m_url);
}

void VWsChannel::scheduleReconnect()
{
    if (m_open || m_opening || m_reconnectTimer->isActive())
        return;
    // The current delay is used first and doubled for the next time: 500, 1000, 2000, 4000, 8000,
    // then 8000 again until markHealthy() or close().
    const int delayMs = m_backoffMs;
    m_reconnectTimer->start(delayMs);
    m_backoffMs = qMin(m_backoffMs * 2, kMaxBackoffMs);
    qInfo().noquote() << m_tag << "reconnecting in" << delayMs << "ms";
    emit sigReconnectScheduled(delayMs);
}

void VWsChannel::markHealthy()
{
    m_backoffMs = m_firstBackoffMs;
}

bool VWsChannel::reconnectPending() const
{
    return m_reconnectTimer->isActive();
}

void VWsChannel::close()
{
    m_reconnectTimer->stop();
    m_openTimer->stop();
    m_backoffMs = m_firstBackoffMs;
    m_open = false;
    m_opening = false;
    // Closing is ours: the owner does not hear of it.
    dropSocket();
}

void VWsChannel::abandon()
{
    if (!m_open && !m_opening)
        return;
    // Remembered before the flags are cleared, as sigClosed has to tell a lost connection from a
    // failed attempt.
    const bool wasOpen = m_open;
    m_openTimer->stop();
    m_open = false;
    m_opening = false;
    dropSocket();
    qWarning().noquote() << m_tag << "connection given up";
    emit sigClosed(wasOpen);
}

bool VWsChannel::isOpen() const
{
    return m_open;
}

bool VWsChannel::isOpening() const
{
    return m_opening;
}

bool VWsChannel::send(const QByteArray& bytes)
{
    if (!m_open || !m_socket || bytes.isEmpty())
        return false;
    // True means the socket accepted the whole message, not that the peer has received it.
    return m_socket->sendBinaryMessage(bytes) == bytes.size();
}

void VWsChannel::sltConnected()
{
    m_openTimer->stop();
    m_opening = false;
    m_open = true;
    qInfo().noquote() << m_tag << "connected";
    emit sigOpened();
}

void VWsChannel::sltDisconnected()
{
    if (!m_socket)
        return;
    m_openTimer->stop();
    const bool wasOpen = m_open;
    // Neither open nor opening means this end was already reported, so sigClosed is not emitted
    // twice.
    if (!wasOpen && !m_opening)
        return;
    m_open = false;
    m_opening = false;
    // The size limits set in newSocket() make the socket close itself with this code. The owner
    // hears sigBadData first and sigClosed after it.
    if (wasOpen && m_socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData) {
        qWarning().noquote() << m_tag << "incoming message over the size limit, connection closed";
        emit sigBadData(QStringLiteral("oversized message"));
    }
    if (wasOpen)
        qInfo().noquote() << m_tag << "disconnected";
    else
        qInfo().noquote() << m_tag << "could not connect:" << m_socket->errorString();
    emit sigClosed(wasOpen);
}

void VWsChannel::sltOpenTimeout()
{
    // A timeout that comes after the attempt has ended changes nothing.
    if (!m_opening)
        return;
    qWarning().noquote() << m_tag << "open timed out";
    m_opening = false;
    dropSocket();
    emit sigClosed(false);
}

void VWsChannel::sltBinary(const QByteArray& bytes)
{
    if (bytes.size() > VCommFrame::kMaxBytes) {
        emit sigBadData(QStringLiteral("oversized message"));
        return;
    }
    emit sigBinary(bytes);
}

void VWsChannel::sltText(const QString& text)
{
    Q_UNUSED(text)
    emit sigBadData(QStringLiteral("text message"));
}
