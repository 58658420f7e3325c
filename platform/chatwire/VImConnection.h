#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QTimer;
class QWebSocket;

// The websocket to the IM endpoint: one JSON object per text frame.
// Requests carry an "id" that the answer repeats; every request gets exactly
// one answer: the server's, or {"code": -200} when the connection is not open
// or drops, or {"code": -1301} when none came within the time-out. Frames
// without "id" are pushes.
class VImConnection : public QObject
{
    Q_OBJECT

public:
    using Answer = std::function<void(const QJsonObject&)>;
    static constexpr int kMaxFrameBytes = 16 * 1024 * 1024;

    explicit VImConnection(QObject* parent = nullptr);
    ~VImConnection() override;

    void setUrl(const QUrl& url);
    QUrl url() const;
    void setTimeoutMs(int ms);
    int timeoutMs() const;

    // Opens unless open or opening; sigOpened or sigOpenFailed follows.
    void open();
    // Closes without sigClosed; waiting requests are answered with -200.
    void close();
    bool isOpen() const;
    bool isOpening() const;

    // The answer runs on this thread unless context is gone by then.
    void request(QJsonObject frame, QObject* context, Answer answer);

signals:
    void sigOpened();
    void sigOpenFailed(const QString& reason);
    // The open connection dropped.
    void sigClosed();
    void sigPush(const QJsonObject& frame);

private:
    struct Pending
    {
        QPointer<QObject> context;
        Answer answer;
        QTimer* timer = nullptr;
    };

    void newSocket();
    void dropSocket();
    void sltConnected();
    void sltDisconnected();
    void sltText(const QString& text);
    void finish(qint64 id, const QJsonObject& answer);
    static QJsonObject failure(int code, const QString& text);

    QUrl m_url;
    QWebSocket* m_socket = nullptr;
    QTimer* m_openTimer = nullptr;
    int m_timeoutMs = 10000;
    bool m_open = false;
    qint64 m_nextId = 1;
    QHash<qint64, Pending> m_pending;
};
