#pragma once

#include "KxServerResponse.h"

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QtPromise>

#include <map>
#include <utility>

class QTimer;
class VProtoBufMessage;
class VWsChannel;
struct VCommFrame;

// The command channel: one websocket to the global configuration's
// "KxServer" address, opened by the first request and kept. Every request
// resolves on this object's (the GUI) thread with the server's code, -200
// when it could not be sent or the connection dropped before the reply, or
// -1301 when no reply came within "RequestTimeoutMs". The only rejection is a
// KxPromiseError(text, -200) for a command no schema defines.
//
// The two request flags:
//  flag1 - priority: the request goes out ahead of requests still queued
//          while the channel (re)connects;
//  flag2 - the request is sent again, once, after a reconnect when the
//          connection dropped before its reply came.
class KxServerComm : public QObject
{
    Q_OBJECT

public:
    static KxServerComm* getInstance();
    ~KxServerComm() override;

    QtPromise::QPromise<KxServerResponse> requestKxServer(const QString& command, const VProtoBufMessage& msg,
                                                          bool flag1, bool flag2);
    // The command is the message's type name.
    QtPromise::QPromise<KxServerResponse> requestKxServer(VProtoBufMessage& msg, bool flag1, bool flag2);

    // A heartbeat every "HeartBeatIntervalMs" (the first at once). After
    // kMissedAcksForLoss heartbeats in a row without an acknowledgement the
    // channel counts as broken: it is dropped and opened again.
    static constexpr int kMissedAcksForLoss = 2;
    void startHeartBeat();
    void stopHeartBeat();
    bool isHeartBeatActive() const;

    // Closes the channel and answers waiting requests with -200; the next
    // request opens it again.
    void shutdown();
    // The first delay before reopening a dropped channel
    // (VWsChannel::kFirstBackoffMs); it doubles on each reconnect until a
    // frame that decodes arrives.
    void setReconnectDelayMs(int ms);
    // Requests whose "RequestTimeoutMs" deadline is still armed (one timer
    // serves them all; an answered request disarms its deadline).
    int armedTimeoutCount() const;
    // The channel of a running session (heartbeat on) dropped and has not
    // opened again yet.
    bool isConnectionLost() const;

signals:
    // 1 and the server's clock (ms since epoch) on each acknowledgement;
    // 0, 0 when an acknowledgement is missing or the connection dropped.
    void sigHeartBeatStatus(int status, qint64 serverTimeMs);
    void sigProtoError(const QString& text);
    void sigSessionTimeLimit();
    // true when the session's channel drops, false when it opens again or
    // the session ends (heartbeat stopped) meanwhile.
    void sigConnectionLost(bool lost);

private:
    struct Pending;
    using PendingPtr = QSharedPointer<Pending>;

    friend class VInstanceOwner;
    friend class VFuzzAccess;
    explicit KxServerComm(QObject* parent = nullptr);

    void enqueue(const PendingPtr& request);
    void openChannel();
    void flushQueue();
    void finish(quint64 seq, const KxServerResponse& response);
    void finishWithCode(quint64 seq, int code);
    void sltRequestTimeout(quint64 seq);
    void armTimeout(const PendingPtr& request);
    void disarmTimeout(const Pending& request);
    void sltDeadlinesDue();
    void scheduleDeadlineTimer();
    bool channelNeeded() const;
    void setConnectionLost(bool lost);

    void sltOpened();
    void sltClosed(bool wasOpen);
    void sltBinary(const QByteArray& bytes);
    void sltBadData(const QString& reason);
    void handleReply(const VCommFrame& frame);
    void handleHeartBeatAck(const VCommFrame& frame);

    void sltHeartBeatTick();
    void sendHeartBeat();

    VWsChannel* m_channel = nullptr;
    QTimer* m_heartBeatTimer = nullptr;
    QTimer* m_deadlineTimer = nullptr;
    QElapsedTimer m_clock;
    std::map<std::pair<qint64, quint64>, bool> m_deadlines; // (due ms on m_clock, seq)
    QHash<quint64, PendingPtr> m_pending;
    QList<quint64> m_queue; // not yet sent, in sending order
    QAtomicInteger<quint64> m_lastSeq { 0 };
    bool m_heartBeatActive = false;
    bool m_awaitingAck = false;
    int m_missedAcks = 0;
    bool m_connectionLost = false;
};
