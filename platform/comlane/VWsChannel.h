#pragma once

#include <QObject>
#include <QUrl>

class QTimer;
class QWebSocket;

// One client websocket of ours: binary frames only, at most
// VCommFrame::kMaxBytes per frame and message (refused as it arrives),
// opening with a time-out and reconnecting on request with exponential
// backoff (500 ms unless set otherwise, doubling to 8 s). The owner decides
// when a reconnect is wanted, and calls markHealthy() once the connection has
// shown itself sound (a valid frame): only that resets the backoff, so a
// server that accepts and then misbehaves is retried ever more slowly.
class VWsChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFirstBackoffMs = 500;
    static constexpr int kMaxBackoffMs = 8000;

    explicit VWsChannel(const QString& tag, QObject* parent = nullptr);
    ~VWsChannel() override;

    void setUrl(const QUrl& url);
    QUrl url() const;
    void setOpenTimeoutMs(int ms);
    // The first reconnect delay (kFirstBackoffMs); also restarts the backoff.
    void setFirstBackoffMs(int ms);

    // Opens now unless open, opening or waiting for a reconnect.
    void open();
    // Opens after the current backoff delay (no-op when one is pending).
    void scheduleReconnect();
    // The connection works (a frame of it, read now or just after it dropped,
    // was sound): the next reconnect waits the first delay again.
    void markHealthy();
    bool reconnectPending() const;
    // Closes, cancels a pending reconnect and resets the backoff; emits no
    // sigClosed.
    void close();
    // The connection is broken although the socket still stands (a peer that
    // stopped answering): drops it and emits sigClosed as a lost connection.
    void abandon();

    bool isOpen() const;
    bool isOpening() const;
    // False when the channel is not open or the socket refused the bytes.
    bool send(const QByteArray& bytes);

signals:
    void sigOpened();
    // wasOpen false: the attempt to open failed.
    void sigClosed(bool wasOpen);
    void sigBinary(const QByteArray& bytes);
    // Incoming data that is no frame of ours (text, oversized).
    void sigBadData(const QString& reason);
    // A reconnect will be tried after delayMs.
    void sigReconnectScheduled(int delayMs);

private:
    void newSocket();
    void dropSocket();
    void sltConnected();
    void sltDisconnected();
    void sltOpenTimeout();
    void sltBinary(const QByteArray& bytes);
    void sltText(const QString& text);

    QString m_tag;
    QUrl m_url;
    QWebSocket* m_socket = nullptr;
    QTimer* m_reconnectTimer = nullptr;
    QTimer* m_openTimer = nullptr;
    int m_firstBackoffMs = kFirstBackoffMs;
    int m_backoffMs = kFirstBackoffMs;
    bool m_open = false;
    bool m_opening = false;
};
