#pragma once

// A raw IM connection of the devserver tests.

#include "VDevAccounts.h"
#include "VDevServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

namespace CvDevTest {

constexpr int kImWaitMs = 10000;

// One IM connection logged in as a user: call() waits for the answer of a
// request, pushes collects the messages it is sent.
class DevImLink
{
public:
    // A session of the in-process server.
    bool open(VDevServer& server, const QString& userId)
    {
        const VDevAccounts::Session* session = server.accounts().openSession(userId);
        return session && open(server.wsBase() + QStringLiteral("/im"), userId, session->tlsSig);
    }

    // Any endpoint with the "tlsSig" of a login.
    bool open(const QString& imUrl, const QString& userId, const QString& sign)
    {
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
            if (frame.value(QStringLiteral("op")).toString() == QLatin1String("msg"))
                pushes.append(frame.value(QStringLiteral("msg")).toObject());
            else
                m_answers.append(frame);
        });
        QSignalSpy opened(&m_socket, &QWebSocket::connected);
        m_socket.open(QUrl(imUrl));
        if (!opened.wait(kImWaitMs))
            return false;
        return call({ { "op", "login" }, { "userId", userId }, { "sign", sign } }).value("code").toInt(-1) == 0;
    }

    QJsonObject call(QJsonObject frame)
    {
        const int id = ++m_lastId;
        frame.insert(QStringLiteral("id"), id);
        m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
        QJsonObject found;
        const bool answered = QTest::qWaitFor(
            [&] {
                for (const QJsonObject& answer : qAsConst(m_answers)) {
                    if (answer.value(QStringLiteral("id")).toInt() == id)
                        found = answer;
                }
                return !found.isEmpty();
            },
            kImWaitMs);
        return answered ? found : QJsonObject();
    }

    int send(int convType, const QString& to, const QJsonArray& elems)
    {
        return call({ { "op", "send" }, { "convType", convType }, { "to", to }, { "elems", elems } })
            .value("code")
            .toInt(-1);
    }

    QList<QJsonObject> pushes;

private:
    QWebSocket m_socket;
    QList<QJsonObject> m_answers;
    int m_lastId = 0;
};

} // namespace CvDevTest
