#pragma once

#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketServer>

// An IM endpoint that answers each request by its "op" with a set object
// ({"code":0} unless set), the request's "id" added unless the object has
// one, and sends whatever text a test gives it. Loopback only.
class ScriptedImServer
{
public:
    ScriptedImServer()
        : m_server(QStringLiteral("scripted-im"), QWebSocketServer::NonSecureMode)
    {
        QObject::connect(&m_server, &QWebSocketServer::newConnection, &m_server, [this] { accept(); });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/im").arg(m_server.serverPort())); }

    void setAnswer(const QString& op, const QJsonObject& answer) { m_answers.insert(op, answer); }
    int received(const QString& op) const { return m_received.value(op); }
    int clientCount() const { return m_clients.size(); }

    void sendToAll(const QString& text)
    {
        for (const QPointer<QWebSocket>& client : qAsConst(m_clients)) {
            if (client)
                client->sendTextMessage(text);
        }
    }

private:
    void accept()
    {
        while (QWebSocket* socket = m_server.nextPendingConnection()) {
            m_clients.append(socket);
            QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                             [this, socket](const QString& text) { answer(socket, text); });
        }
    }

    void answer(QWebSocket* socket, const QString& text)
    {
        const QJsonObject request = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString op = request.value(QStringLiteral("op")).toString();
        ++m_received[op];
        QJsonObject reply = m_answers.value(op, QJsonObject { { QStringLiteral("code"), 0 } });
        if (!reply.contains(QStringLiteral("id")))
            reply.insert(QStringLiteral("id"), request.value(QStringLiteral("id")));
        socket->sendTextMessage(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    }

    QWebSocketServer m_server;
    QList<QPointer<QWebSocket>> m_clients;
    QHash<QString, QJsonObject> m_answers;
    QHash<QString, int> m_received;
};
