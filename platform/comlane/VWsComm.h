#pragma once

#include "VProtoBufMessage.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class VWsChannel;

// The push channel: one websocket to the address of setServerUrl. It binds
// itself to the current "sessionId" on every open and whenever that value
// changes, reconnects by itself with backoff, and dispatches pushes by their
// key from VProtoKeyMgr. closeConnection() ends the connection of the session
// at hand: the channel opens again once "sessionId" names a new session.
// Only destroy() stops it until the next setServerUrl.
class VWsComm : public QObject
{
    Q_OBJECT

public:
    static VWsComm* getInstance();
    ~VWsComm() override;

    // Stores the address and (re)connects; re-arms reconnection.
    void setServerUrl(const QString& address);
    QString serverUrl() const;
    bool isConnected() const;

    // Drops incoming frames not yet dispatched.
    void clearBufferData();
    // Closes and drops the frames not yet dispatched; opens again (and binds)
    // when "sessionId" changes to a session other than the one at hand, or
    // at the next setServerUrl.
    void closeConnection();
    // Closes, forgets the address and stays closed until setServerUrl.
    void destroy();
    // The first delay before reconnecting (VWsChannel::kFirstBackoffMs); it
    // doubles on each reconnect until a frame that decodes arrives.
    void setReconnectDelayMs(int ms);

signals:
    void sigRecvBroadCast(int key, VProtoMsgPtr msg);
    void sigForceOffLine(const QString& text);
    void sigPopupNotify(const QString& text);
    // A frame that is no frame of ours, too large, or a push without schema.
    void sigParseError();

private:
    friend class VInstanceOwner;
    explicit VWsComm(QObject* parent = nullptr);

    void sltOpened();
    void sltClosed(bool wasOpen);
    void sltBinary(const QByteArray& bytes);
    void sltBadData(const QString& reason);
    void sltConfigChanged(const QString& key, const QString& value);
    void sendBind();
    void reopenForNewSession();
    void dispatchBuffered();
    void dispatch(const QByteArray& bytes);
    void dispatchPush(const QString& name, const QByteArray& body);

    VWsChannel* m_channel = nullptr;
    QString m_address;
    bool m_enabled = false;
    // Closed by closeConnection(): a new session opens the channel again.
    bool m_awaitSession = false;
    bool m_reopenQueued = false;
    QString m_closedSession;
    QList<QByteArray> m_buffer;
    bool m_dispatchQueued = false;
};
