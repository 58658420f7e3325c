#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

// A loopback TCP server whose answers a test writes byte by byte: HTTP
// replies that lie about or exceed their length, websocket frames no
// well-behaved server sends, or nothing at all. The handler runs once per
// connection, when the request head (up to the blank line) has arrived; what
// the client sends later is read and ignored. Connections close with the
// server. Needs Qt Network.
class CvRawServer
{
public:
    using Handler = std::function<void(QTcpSocket* socket, const QByteArray& head)>;

    explicit CvRawServer(Handler handler)
        : m_handler(std::move(handler))
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString url(const QString& scheme, const QString& path) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(m_server.serverPort()).arg(path);
    }
    int connections() const { return m_connections; }
    // Connections the client (or the handler) has closed.
    int disconnects() const { return m_disconnects; }

    // The 101 answer to a websocket opening request.
    static QByteArray websocketAccept(const QByteArray& head)
    {
        static const QRegularExpression keyLine(QStringLiteral("(?im)^Sec-WebSocket-Key:\\s*(\\S+)"));
        const QByteArray key = keyLine.match(QString::fromLatin1(head)).captured(1).toLatin1();
        const QByteArray accept
            = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1)
                  .toBase64();
        return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Accept: "
            + accept + "\r\n\r\n";
    }

    // The head of an unmasked, final server frame (opcode 1 text, 2 binary).
    static QByteArray frameHeader(int opcode, quint64 payloadLength)
    {
        QByteArray header;
        header.append(static_cast<char>(0x80 | opcode));
        if (payloadLength < 126) {
            header.append(static_cast<char>(payloadLength));
        } else if (payloadLength <= 0xFFFF) {
            header.append(static_cast<char>(126));
            for (int shift = 8; shift >= 0; shift -= 8)
                header.append(static_cast<char>((payloadLength >> shift) & 0xFF));
        } else {
            header.append(static_cast<char>(127));
            for (int shift = 56; shift >= 0; shift -= 8)
                header.append(static_cast<char>((payloadLength >> shift) & 0xFF));
        }
        return header;
    }

    static QByteArray binaryFrame(const QByteArray& payload) { return frameHeader(2, payload.size()) + payload; }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_connections;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { ++m_disconnects; });
        }
    }

    void read(QTcpSocket* socket)
    {
        QByteArray& head = m_heads[socket];
        if (head.endsWith("\r\n\r\n")) {
            socket->readAll();
            return;
        }
        head += socket->readAll();
        const int end = head.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        head.truncate(end + 4);
        m_handler(socket, head);
    }

    Handler m_handler;
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_heads;
    int m_connections = 0;
    int m_disconnects = 0;
};
