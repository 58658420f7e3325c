#pragma once

#include "VProtoBufMessage.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class VWsChannel;

// The push channel: one websocket to the address of setServerUrl. It binds
// itself to the current "sessionId" on every open and whenever that value
// changes, reconnects by itself with backoff until closeConnection() or
// destroy(), and dispatches pushes by their key from VProtoKeyMgr.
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
    // Closes; no reconnection until the next setServerUrl.
    void closeConnection();
    // Closes, forgets the address and stops reconnecting.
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
    void dispatchBuffered();
    void dispatch(const QByteArray& bytes);
    void dispatchPush(const QString& name, const QByteArray& body);

    VWsChannel* m_channel = nullptr;
    QString m_address;
    bool m_enabled = false;
    QList<QByteArray> m_buffer;
    bool m_dispatchQueued = false;
};
