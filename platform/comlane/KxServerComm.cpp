#include "KxServerComm.h"

#include "VInstanceOwner.h"
#include "VLog.h"

#include "KxPromiseError.h"
#include "VCommFrame.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"
#include "VWsChannel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QMutex>
#include <QPointer>
#include <QStringBuilder>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <limits>

namespace {
const QString kCommTag = QStringLiteral("KxServerComm:");
const QString kBadFrameText = QStringLiteral("协议数据错误");
constexpr int kDefaultRequestTimeoutMs = 10000;
constexpr int kDefaultHeartBeatMs = 10000;

VGlobalConfig* config()
{
    return VGlobalConfig::getInstance();
}
} // namespace

struct KxServerComm::Pending
{
    quint64 seq = 0;
    QString command;
    QByteArray frame;
    bool priority = false; // flag1
    bool resendOnce = false; // flag2
    bool sent = false;
    bool resent = false;
    qint64 dueMs = -1; // its key in m_deadlines while armed
    std::function<void(const KxServerResponse&)> resolve;
};

KxServerComm* KxServerComm::getInstance()
{
    return VInstanceOwner::instance<KxServerComm>();
}

KxServerComm::KxServerComm(QObject* parent)
    : QObject(parent)
    , m_channel(new VWsChannel(QStringLiteral("KxServerComm"), this))
    , m_heartBeatTimer(new QTimer(this))
    , m_deadlineTimer(new QTimer(this))
{
    m_clock.start();
    m_deadlineTimer->setSingleShot(true);
    connect(m_deadlineTimer, &QTimer::timeout, this, &KxServerComm::sltDeadlinesDue);
    connect(m_channel, &VWsChannel::sigOpened, this, &KxServerComm::sltOpened);
    connect(m_channel, &VWsChannel::sigClosed, this, &KxServerComm::sltClosed);
    connect(m_channel, &VWsChannel::sigBinary, this, &KxServerComm::sltBinary);
    connect(m_channel, &VWsChannel::sigBadData, this, &KxServerComm::sltBadData);
    connect(m_heartBeatTimer, &QTimer::timeout, this, &KxServerComm::sltHeartBeatTick);
}

KxServerComm::~KxServerComm() = default;

QtPromise::QPromise<KxServerResponse> KxServerComm::requestKxServer(VProtoBufMessage& msg, bool flag1, bool flag2)
{
    return requestKxServer(msg.typeName(), msg, flag1, flag2);
}

QtPromise::QPromise<KxServerResponse> KxServerComm::requestKxServer(const QString& command, const VProtoBufMessage& msg,
                                                                    bool flag1, bool flag2)
{
    const bool known = msg.isValid() && !command.isEmpty()
        && (command == msg.typeName() || VProtoBufMessage::createByTypeName(command));
    if (!known) {
        const QString text = QStringLiteral("未定义的命令: %1").arg(command);
        qWarning().noquote() << kCommTag << "no schema for command" << command;
        return QtPromise::QPromise<KxServerResponse>::reject(KxPromiseError(text, KxResultCode::NetworkError));
    }

    auto request = PendingPtr::create();
    request->seq = ++m_lastSeq;
    request->command = command;
    request->priority = flag1;
    request->resendOnce = flag2;
    VCommFrame frame;
    frame.kind = VCommFrame::Request;
    frame.seq = request->seq;
    frame.name = command;
    frame.body = msg.serialize();
    frame.session = config()->getConfig(QStringLiteral("sessionId"));
    frame.flag1 = flag1;
    frame.flag2 = flag2;
    request->frame = frame.encode();

    return QtPromise::QPromise<KxServerResponse>(
        [this, request](const QtPromise::QPromiseResolve<KxServerResponse>& resolve,
                        const QtPromise::QPromiseReject<KxServerResponse>&) {
            request->resolve = [resolve](const KxServerResponse& response) { resolve(response); };
            if (QThread::currentThread() == thread())
                enqueue(request);
            else
                QMetaObject::invokeMethod(
                    this, [this, request] { enqueue(request); }, Qt::QueuedConnection);
        });
}

void KxServerComm::enqueue(const PendingPtr& request)
{
    const quint64 seq = request->seq;
    m_pending.insert(seq, request);
    int position = m_queue.size();
    if (request->priority) {
        // Behind earlier priority requests, ahead of everything else.
        position = 0;
        while (position < m_queue.size()) {
            const PendingPtr queued = m_pending.value(m_queue.at(position));
            if (!queued || !queued->priority)
                break;
            ++position;
        }
    }
    m_queue.insert(position, seq);
    vLogInfo(kCommTag % QLatin1String(" request ") % request->command % QLatin1String(" seq ") % QString::number(seq));

    armTimeout(request);

    if (request->frame.isEmpty() || request->frame.size() > VCommFrame::kMaxBytes) {
        qWarning().noquote() << kCommTag << "cannot send" << request->command << "- frame of" << request->frame.size()
                             << "bytes";
        finishWithCode(seq, KxResultCode::NetworkError);
        return;
    }
    if (m_channel->isOpen())
        flushQueue();
    else
        openChannel();
}

void KxServerComm::openChannel()
{
    if (m_channel->isOpen() || m_channel->isOpening() || m_channel->reconnectPending())
        return;
    const QString address = config()->getConfig(QStringLiteral("KxServer"));
    m_channel->setUrl(QUrl(address));
    m_channel->setOpenTimeoutMs(config()->getConfigInt(QStringLiteral("RequestTimeoutMs"), kDefaultRequestTimeoutMs));
    if (address.isEmpty())
        qWarning().noquote() << kCommTag << "\"KxServer\" is not configured";
    m_channel->open();
}

void KxServerComm::flushQueue()
{
    while (m_channel->isOpen() && !m_queue.isEmpty()) {
        const quint64 seq = m_queue.takeFirst();
        const PendingPtr request = m_pending.value(seq);
        if (!request)
            continue;
        if (!m_channel->send(request->frame)) {
            qWarning().noquote() << kCommTag << "could not send" << request->command;
            finishWithCode(seq, KxResultCode::NetworkError);
            continue;
        }
        request->sent = true;
    }
}

void KxServerComm::finish(quint64 seq, const KxServerResponse& response)
{
    const PendingPtr request = m_pending.take(seq);
    if (!request)
        return;
    disarmTimeout(*request);
    if (!request->sent)
        m_queue.removeOne(seq); // a sent request has left the queue already
    vLogInfo(kCommTag % QLatin1String(" result ") % request->command % QLatin1String(" seq ") % QString::number(seq)
             % QLatin1String(" code ") % QString::number(response.code));
    if (request->resolve)
        request->resolve(response);
}

void KxServerComm::finishWithCode(quint64 seq, int code)
{
    KxServerResponse response;
    response.code = code;
    finish(seq, response);
}

void KxServerComm::sltRequestTimeout(quint64 seq)
{
    const PendingPtr request = m_pending.value(seq);
    if (!request)
        return;
    // Never sent in time: the channel could not deliver it.
    finishWithCode(seq, request->sent ? KxResultCode::Timeout : KxResultCode::NetworkError);
}

void KxServerComm::armTimeout(const PendingPtr& request)
{
    const int timeoutMs = config()->getConfigInt(QStringLiteral("RequestTimeoutMs"), kDefaultRequestTimeoutMs);
    request->dueMs = m_clock.elapsed() + (timeoutMs > 0 ? timeoutMs : kDefaultRequestTimeoutMs);
    m_deadlines.emplace(std::make_pair(request->dueMs, request->seq), true);
    scheduleDeadlineTimer();
}

void KxServerComm::disarmTimeout(const Pending& request)
{
    if (request.dueMs < 0)
        return;
    // The timer runs on when none is left: it finds nothing due, and the next
    // request does not have to start it again.
    m_deadlines.erase(std::make_pair(request.dueMs, request.seq));
}

void KxServerComm::scheduleDeadlineTimer()
{
    if (m_deadlines.empty()) {
        m_deadlineTimer->stop();
        return;
    }
    const qint64 wait = std::max<qint64>(0, m_deadlines.begin()->first.first - m_clock.elapsed());
    // Re-armed only for an earlier deadline: a later one waits for this one.
    if (!m_deadlineTimer->isActive() || wait < m_deadlineTimer->remainingTime())
        m_deadlineTimer->start(int(std::min<qint64>(wait, std::numeric_limits<int>::max())));
}

void KxServerComm::sltDeadlinesDue()
{
    const qint64 now = m_clock.elapsed();
    while (!m_deadlines.empty() && m_deadlines.begin()->first.first <= now) {
        const quint64 seq = m_deadlines.begin()->first.second;
        m_deadlines.erase(m_deadlines.begin());
        if (const PendingPtr request = m_pending.value(seq))
            request->dueMs = -1;
        sltRequestTimeout(seq);
    }
    scheduleDeadlineTimer();
}

int KxServerComm::armedTimeoutCount() const
{
    return int(m_deadlines.size());
}

bool KxServerComm::channelNeeded() const
{
    return m_heartBeatActive || !m_queue.isEmpty();
}

bool KxServerComm::isConnectionLost() const
{
    return m_connectionLost;
}

void KxServerComm::setConnectionLost(bool lost)
{
    if (lost == m_connectionLost)
        return;
    m_connectionLost = lost;
    qInfo().noquote() << kCommTag << (lost ? "connection lost" : "connection back");
    emit sigConnectionLost(lost);
}

void KxServerComm::shutdown()
{
    stopHeartBeat();
    m_channel->close();
    const QList<quint64> waiting = m_pending.keys();
    for (quint64 seq : waiting)
        finishWithCode(seq, KxResultCode::NetworkError);
}

void KxServerComm::setReconnectDelayMs(int ms)
{
    m_channel->setFirstBackoffMs(ms);
}

void KxServerComm::sltOpened()
{
    setConnectionLost(false);
    flushQueue();
    if (m_heartBeatActive && !m_awaitingAck)
        sendHeartBeat();
}

void KxServerComm::sltClosed(bool wasOpen)
{
    // Before the waiting requests fail: their handlers see the loss.
    if (m_heartBeatActive)
        setConnectionLost(true);
    QList<quint64> sentSeqs;
    for (const PendingPtr& request : qAsConst(m_pending)) {
        if (request->sent)
            sentSeqs.append(request->seq);
    }
    std::sort(sentSeqs.begin(), sentSeqs.end());
    QList<quint64> resend;
    for (quint64 seq : qAsConst(sentSeqs)) {
        const PendingPtr request = m_pending.value(seq);
        if (request->resendOnce && !request->resent) {
            request->sent = false;
            request->resent = true;
            resend.append(seq);
        } else {
            finishWithCode(seq, KxResultCode::NetworkError);
        }
    }
    if (!wasOpen) {
        // The channel could not be opened: nothing queued can go out.
        const QList<quint64> queued = m_queue;
        for (quint64 seq : queued)
            finishWithCode(seq, KxResultCode::NetworkError);
    }
    m_queue = resend + m_queue;

    if (m_heartBeatActive) {
        m_awaitingAck = false;
        m_missedAcks = 0;
        emit sigHeartBeatStatus(0, 0);
    }
    if (channelNeeded())
        m_channel->scheduleReconnect();
}

void KxServerComm::sltBinary(const QByteArray& bytes)
{
    VCommFrame frame;
    QString reason;
    if (!VCommFrame::decode(bytes, frame, &reason)) {
        sltBadData(reason);
        return;
    }
    m_channel->markHealthy();
    switch (frame.kind) {
    case VCommFrame::Reply:
        handleReply(frame);
        break;
    case VCommFrame::HeartBeatAck:
        handleHeartBeatAck(frame);
        break;
    case VCommFrame::SessionExpired:
        qInfo().noquote() << kCommTag << "session expired";
        emit sigSessionTimeLimit();
        break;
    case VCommFrame::ProtoError:
        qWarning().noquote() << kCommTag << "protocol error from the server:" << frame.text;
        emit sigProtoError(frame.text);
        break;
    default:
        qInfo().noquote() << kCommTag << "ignored a frame of kind" << frame.kind;
        break;
    }
}

void KxServerComm::sltBadData(const QString& reason)
{
    qWarning().noquote() << kCommTag << "dropped incoming data:" << reason;
    emit sigProtoError(kBadFrameText);
}

void KxServerComm::handleReply(const VCommFrame& frame)
{
    const PendingPtr request = m_pending.value(frame.seq);
    if (!request || !request->sent) {
        qInfo().noquote() << kCommTag << "reply without a waiting request, seq" << frame.seq;
        return;
    }
    KxServerResponse response;
    response.code = frame.code;
    response.text = frame.text;
    if (!frame.name.isEmpty()) {
        response.pbMsg = VProtoBufMessage::createByTypeName(frame.name);
        if (!response.pbMsg) {
            qWarning().noquote() << kCommTag << "reply type without schema:" << frame.name;
        } else if (!response.pbMsg->parse(frame.body)) {
            qWarning().noquote() << kCommTag << "reply body does not parse as" << frame.name;
            response.pbMsg.reset();
        }
    }
    finish(frame.seq, response);
}

void KxServerComm::handleHeartBeatAck(const VCommFrame& frame)
{
    if (!m_heartBeatActive)
        return;
    m_awaitingAck = false;
    m_missedAcks = 0;
    emit sigHeartBeatStatus(1, frame.serverTimeMs);
}

void KxServerComm::startHeartBeat()
{
    const int interval = config()->getConfigInt(QStringLiteral("HeartBeatIntervalMs"), kDefaultHeartBeatMs);
    m_heartBeatTimer->start(interval > 0 ? interval : kDefaultHeartBeatMs);
    m_heartBeatActive = true;
    m_awaitingAck = false;
    m_missedAcks = 0;
    sendHeartBeat();
}

void KxServerComm::stopHeartBeat()
{
    m_heartBeatTimer->stop();
    m_heartBeatActive = false;
    m_awaitingAck = false;
    m_missedAcks = 0;
    setConnectionLost(false);
}

bool KxServerComm::isHeartBeatActive() const
{
    return m_heartBeatActive;
}

void KxServerComm::sltHeartBeatTick()
{
    if (m_awaitingAck) {
        m_awaitingAck = false;
        qWarning().noquote() << kCommTag << "heartbeat not acknowledged";
        if (++m_missedAcks >= kMissedAcksForLoss) {
            // The server holds the connection but no longer answers.
            m_channel->abandon();
            return;
        }
        emit sigHeartBeatStatus(0, 0);
    }
    sendHeartBeat();
}

void KxServerComm::sendHeartBeat()
{
    if (!m_channel->isOpen()) {
        openChannel();
        return;
    }
    VCommFrame frame;
    frame.kind = VCommFrame::HeartBeat;
    frame.seq = ++m_lastSeq;
    frame.session = config()->getConfig(QStringLiteral("sessionId"));
    if (m_channel->send(frame.encode()))
        m_awaitingAck = true;
}
