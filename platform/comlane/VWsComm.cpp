/*
 * Keeps the push connection bound to the current session and turns incoming frames into signals.
 * Frames from the channel are buffered and dispatched later from the event loop; each is decoded,
 * and a push is looked up by name, parsed into a message and emitted with its key. m_enabled says
 * whether a lost connection is retried, and m_awaitSession whether a new session may open the
 * channel again. setServerUrl() sets the first and clears the second; closeConnection() does the
 * reverse as long as an address is known.
 */
#include "VWsComm.h"

#include "VInstanceOwner.h"

#include "VCommFrame.h"
#include "VGlobalConfig.h"
#include "VProtoKeyMgr.h"
#include "VProtoSchemaPool.h"
#include "VWsChannel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QPointer>
#include <QUrl>

namespace {
const QString kWsTag = QStringLiteral("VWsComm:");
const QString kSessionKey = QStringLiteral("sessionId");
} // namespace

VWsComm* VWsComm::getInstance()
{
    return VInstanceOwner::instance<VWsComm>();
}

VWsComm::VWsComm(QObject* parent)
    : QObject(parent)
    , m_channel(new VWsChannel(QStringLiteral("VWsComm"), this))
{
    connect(m_channel, &VWsChannel::sigOpened, this, &VWsComm::sltOpened);
    connect(m_channel, &VWsChannel::sigClosed, this, &VWsComm::sltClosed);
    connect(m_channel, &VWsChannel::sigBinary, this, &VWsComm::sltBinary);
    connect(m_channel, &VWsChannel::sigBadData, this, &VWsComm::sltBadData);
    connect(VGlobalConfig::getInstance(), &VGlobalConfig::sigConfigChanged, this, &VWsComm::sltConfigChanged);
}

VWsComm::~VWsComm() = default;

void VWsComm::setServerUrl(const QString& address)
{
    // Worked out before the members are overwritten. Repeating the address of a live or pending
    // connection leaves it alone, but after closeConnection() m_enabled is false and the same
    // address connects afresh.
    const bool same = address == m_address && m_enabled;
    m_address = address;
    m_enabled = true;
    m_awaitSession = false;
    if (same && (m_channel->isOpen() || m_channel->isOpening() || m_channel->reconnectPending()))
        return;
    // close() emits no sigClosed, so sltClosed does not schedule a reconnect to the old address.
    // It also cancels a pending one, which would make open() below return without doing anything.
    m_channel->close();
    m_channel->setUrl(QUrl(address));
    if (address.isEmpty()) {
        qWarning().noquote() << kWsTag << "empty push address";
        return;
    }
    m_channel->open();
}

QString VWsComm::serverUrl() const
{
    return m_address;
}

bool VWsComm::isConnected() const
{
    return m_channel->isOpen();
}

void VWsComm::clearBufferData()
{
    // A dispatch already queued then finds an empty list and does nothing.
    m_buffer.clear();
}

void VWsComm::closeConnection()
{
    m_enabled = false;
    m_awaitSession = !m_address.isEmpty();
    // Kept so that reopenForNewSession() can tell a new session from the one just ended.
    m_closedSession = VGlobalConfig::getInstance()->getConfig(kSessionKey);
    m_buffer.clear();
    m_channel->close();
    qInfo().noquote() << kWsTag << "connection closed";
}

void VWsComm::setReconnectDelayMs(int ms)
{
    m_channel->setFirstBackoffMs(ms);
}

void VWsComm::destroy()
{
    closeConnection();
    // Cleared after closeConnection(), which has just set it. A reopen still in the event queue
    // then sees false and gives up.
    m_awaitSession = false;
    m_address.clear();
}

void VWsComm::sltOpened()
{
    sendBind();
}

// Runs for failed attempts as well as lost connections, so retries go on until m_enabled is
// cleared.
void VWsComm::sltClosed(bool wasOpen)
{
    Q_UNUSED(wasOpen)
    if (m_enabled && !m_address.isEmpty())
        m_channel->scheduleReconnect();
}

void VWsComm::sltConfigChanged(const QString& key, const QString& value)
{
    Q_UNUSED(value)
    if (key != kSessionKey)
        return;
    // While the channel is not waiting for a session, a changed id only needs a new Bind on the
    // same connection.
    if (!m_awaitSession) {
        sendBind();
        return;
    }
    // Looked at once the change is over: a session set and restored within
    // one call (an unused login ended on the server) opens nothing.
    if (m_reopenQueued)
        return;
    m_reopenQueued = true;
    QMetaObject::invokeMethod(this, &VWsComm::reopenForNewSession, Qt::QueuedConnection);
}

void VWsComm::reopenForNewSession()
{
    // Reset before the checks, so a later change can queue another look even when this one opens
    // nothing.
    m_reopenQueued = false;
    const QString session = VGlobalConfig::getInstance()->getConfig(kSessionKey);
    if (!m_awaitSession || session.isEmpty() || session == m_closedSession)
        return;
    qInfo().noquote() << kWsTag << "opening again for the new session";
    setServerUrl(m_address);
}

void VWsComm::sendBind()
{
    // Nothing is lost when the channel is closed: sltOpened sends the Bind with the value current
    // at that time.
    if (!m_channel->isOpen())
        return;
    VCommFrame frame;
    frame.kind = VCommFrame::Bind;
    frame.session = VGlobalConfig::getInstance()->getConfig(kSessionKey);
    m_channel->send(frame.encode());
}

void VWsComm::sltBinary(const QByteArray& bytes)
{
    m_buffer.append(bytes);
    if (m_dispatchQueued)
        return;
    // One queued call serves the whole buffer: three frames arriving before it runs are dispatched
    // together, in order of arrival.
    m_dispatchQueued = true;
    QMetaObject::invokeMethod(this, &VWsComm::dispatchBuffered, Qt::QueuedConnection);
}

void VWsComm::sltBadData(const QString& reason)
{
    qWarning().noquote() << kWsTag << "dropped incoming data:" << reason;
    emit sigParseError();
}

void VWsComm::dispatchBuffered()
{
    // Cleared before the loop, so frames that arrive while a receiver spins an event loop get a
    // dispatch of their own. Each frame leaves the list before it is handled, so a nested run
    // cannot deliver it twice.
    m_dispatchQueued = false;
    while (!m_buffer.isEmpty())
        dispatch(m_buffer.takeFirst());
}

void VWsComm::dispatch(const QByteArray& bytes)
{
    VCommFrame frame;
    QString reason;
    if (!VCommFrame::decode(bytes, frame, &reason)) {
        sltBadData(reason);
        return;
    }
    // Reached only by frames that decode. Their kind does not matter: an ignored one resets the
    // backoff too.
    m_channel->markHealthy();
    switch (frame.kind) {
    case VCommFrame::Push:
        dispatchPush(frame.name, frame.body);
        break;
    case VCommFrame::ForceOffline:
        qInfo().noquote() << kWsTag << "forced offline";
        emit sigForceOffLine(frame.text);
        break;
    case VCommFrame::PopupNotice:
        emit sigPopupNotify(frame.text);
        break;
    default:
        qInfo().noquote() << kWsTag << "ignored a frame of kind" << frame.kind;
        break;
    }
}

void VWsComm::dispatchPush(const QString& name, const QByteArray& body)
{
    // Key 0 stands for an unknown name. Such a push is logged and skipped without sigParseError,
    // unlike a known name that has no schema.
    const int key = VProtoKeyMgr::getInstance()->key(name);
    if (key == 0) {
        qInfo().noquote() << QStringLiteral("未知推送: %1").arg(name);
        return;
    }
    const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(name);
    if (!msg) {
        qWarning().noquote() << kWsTag << "push without schema:" << name;
        emit sigParseError();
        return;
    }
    // Just made, so empty: parsed in place, without parse()'s check for that.
    if (!VProtoSchemaPool::parseIntoEmpty(*msg->rawMessage(), body.constData(), body.size())) {
        qWarning().noquote() << kWsTag << "push body does not parse as" << name;
        emit sigParseError();
        return;
    }
    emit sigRecvBroadCast(key, msg);
}
