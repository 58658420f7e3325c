#pragma once

// A loopback websocket server for the harnesses that need an open
// connection: it accepts every client and hands each text message, with the
// socket it came on, to the handler (binary messages are read and dropped).

#include <QHostAddress>
#include <QObject>
#include <QWebSocket>
#include <QWebSocketServer>

#include <functional>

namespace CvFuzz {

class VFuzzWsServer : public QObject
{
public:
    using TextHandler = std::function<void(QWebSocket* socket, const QString& text)>;

    explicit VFuzzWsServer(QObject* parent = nullptr)
        : QObject(parent)
        , m_server(new QWebSocketServer(QStringLiteral("cvfuzz"), QWebSocketServer::NonSecureMode, this))
    {
        m_server->listen(QHostAddress::LocalHost, 0);
        connect(m_server, &QWebSocketServer::newConnection, this, [this] { accept(); });
    }

    QString url(const QString& path) const
    {
        return QStringLiteral("ws://127.0.0.1:%1%2").arg(m_server->serverPort()).arg(path);
    }

    void setTextHandler(TextHandler handler) { m_onText = std::move(handler); }

private:
    void accept()
    {
        while (QWebSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& text) {
                if (m_onText)
                    m_onText(socket, text);
            });
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QWebSocketServer* m_server;
    TextHandler m_onText;
};

} // namespace CvFuzz
