#include "VImConnection.h"

#include "VImErrors.h"
#include "VImNumber.h"

#include <QDebug>
#include <QJsonDocument>
#include <QTimer>
#include <QWebSocket>

namespace {
const QString kImConnectionTag = QStringLiteral("chatwire:");
}

VImConnection::VImConnection(QObject* parent)
    : QObject(parent)
    , m_openTimer(new QTimer(this))
{
    m_openTimer->setSingleShot(true);
    connect(m_openTimer, &QTimer::timeout, this, [this] {
        qWarning().noquote() << kImConnectionTag << "IM connection timed out";
        dropSocket();
        emit sigOpenFailed(QStringLiteral("连接超时"));
    });
}

VImConnection::~VImConnection()
{
    m_pending.clear();
    dropSocket();
}

void VImConnection::setUrl(const QUrl& url)
{
    m_url = url;
}

QUrl VImConnection::url() const
{
    return m_url;
}

void VImConnection::setTimeoutMs(int ms)
{
    m_timeoutMs = qMax(1, ms);
}

int VImConnection::timeoutMs() const
{
    return m_timeoutMs;
}

void VImConnection::open()
{
    if (m_socket)
        return;
    if (!m_url.isValid() || (m_url.scheme() != QLatin1String("ws") && m_url.scheme() != QLatin1String("wss"))) {
        QTimer::singleShot(0, this, [this] { emit sigOpenFailed(QStringLiteral("IM服务器地址无效")); });
        return;
    }
    newSocket();
    m_openTimer->start(m_timeoutMs);
    m_socket->open(m_url);
}

void VImConnection::close()
{
    const QList<qint64> waiting = m_pending.keys();
    dropSocket();
    for (qint64 id : waiting)
        finish(id, failure(VImErrors::kNetwork, QStringLiteral("IM连接已关闭")));
}

bool VImConnection::isOpen() const
{
    return m_open;
}

bool VImConnection::isOpening() const
{
    return m_socket && !m_open;
}

void VImConnection::newSocket()
{
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingFrameSize(kMaxFrameBytes);
    m_socket->setMaxAllowedIncomingMessageSize(kMaxFrameBytes);
    connect(m_socket, &QWebSocket::connected, this, &VImConnection::sltConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &VImConnection::sltDisconnected);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &VImConnection::sltText);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this,
            [] { qWarning().noquote() << kImConnectionTag << "dropped a binary frame"; });
}

void VImConnection::dropSocket()
{
    m_openTimer->stop();
    m_open = false;
    if (!m_socket)
        return;
    QWebSocket* socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void VImConnection::sltConnected()
{
    m_openTimer->stop();
    m_open = true;
    emit sigOpened();
}

void VImConnection::sltDisconnected()
{
    const bool wasOpen = m_open;
    if (m_socket && m_socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
        qWarning().noquote() << kImConnectionTag << "incoming frame over the size limit, IM connection closed";
    const QList<qint64> waiting = m_pending.keys();
    dropSocket();
    for (qint64 id : waiting)
        finish(id, failure(VImErrors::kNetwork, QStringLiteral("IM连接已断开")));
    // An answer handler may have opened a new connection; that one is not
    // the one that dropped.
    if (m_socket)
        return;
    if (wasOpen)
        emit sigClosed();
    else
        emit sigOpenFailed(QStringLiteral("IM服务器连接失败"));
}

void VImConnection::sltText(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning().noquote() << kImConnectionTag << "dropped a frame that is no JSON object";
        return;
    }
    const QJsonObject frame = doc.object();
    const QJsonValue id = frame.value(QStringLiteral("id"));
    if (!id.isDouble()) {
        emit sigPush(frame);
        return;
    }
    qint64 serial = 0;
    if (!VImNumber::toInt64(id, serial)) {
        qWarning().noquote() << kImConnectionTag << "dropped an answer whose \"id\" is no whole number in range";
        return;
    }
    finish(serial, frame);
}

void VImConnection::request(QJsonObject frame, QObject* context, Answer answer)
{
    const qint64 id = m_nextId++;
    Pending pending;
    pending.context = context;
    pending.answer = std::move(answer);
    if (!m_open) {
        m_pending.insert(id, pending);
        QTimer::singleShot(0, this,
                           [this, id] { finish(id, failure(VImErrors::kNetwork, QStringLiteral("IM未连接"))); });
        return;
    }
    frame.insert(QStringLiteral("id"), static_cast<double>(id));
    pending.timer = new QTimer(this);
    pending.timer->setSingleShot(true);
    connect(pending.timer, &QTimer::timeout, this,
            [this, id] { finish(id, failure(VImErrors::kTimeout, QStringLiteral("IM请求超时"))); });
    pending.timer->start(m_timeoutMs);
    m_pending.insert(id, pending);
    m_socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

void VImConnection::finish(qint64 id, const QJsonObject& answer)
{
    const auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    const Pending pending = it.value();
    m_pending.erase(it);
    if (pending.timer)
        pending.timer->deleteLater();
    if (pending.context && pending.answer)
        pending.answer(answer);
}

QJsonObject VImConnection::failure(int code, const QString& text)
{
    QJsonObject o;
    o.insert(QStringLiteral("code"), code);
    o.insert(QStringLiteral("text"), text);
    return o;
}
