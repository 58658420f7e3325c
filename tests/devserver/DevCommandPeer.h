#pragma once

// A raw command connection of its own session for the devserver tests:
// requests go out at once without waiting, the replies are kept by their seq,
// so that several connections can race one command.

#include "DevServerClient.h"
#include "VCommFrame.h"
#include "VDevDatabase.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QWebSocket>

#include <functional>

Q_DECLARE_METATYPE(VDevServer::ThreadMode)

namespace CvDevTest {

constexpr int kPeerWaitMs = 20000;

// The demo password of the users the peers log in as.
inline QString demoPassword(const QString& userId)
{
    static const QHash<QString, QString> passwords { { QStringLiteral("10001"), QStringLiteral("demo1234") },
                                                     { QStringLiteral("10002"), QStringLiteral("anchor1234") },
                                                     { QStringLiteral("10003"), QStringLiteral("123456") } };
    return passwords.value(userId);
}

// One command connection of its own session: requests go out at once, the
// replies are kept by their seq.
class Peer
{
public:
    bool open(VDevServer& server, const QString& userId)
    {
        QObject::connect(&m_socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray& bytes) {
            VCommFrame frame;
            if (VCommFrame::decode(bytes, frame) && frame.kind == VCommFrame::Reply)
                m_replies.insert(frame.seq, frame);
        });
        QSignalSpy connected(&m_socket, &QWebSocket::connected);
        m_socket.open(QUrl(server.wsBase() + QStringLiteral("/cmd")));
        if (!connected.wait(kPeerWaitMs) && connected.isEmpty())
            return false;
        const quint64 seq = sendMessage(kLogin, *loginMessage(kLogin, userId, md5Upper(demoPassword(userId))));
        const VProtoMsgPtr login = wait(seq);
        m_session = login ? login->stringValue(QStringLiteral("sessionId")) : QString();
        return !m_session.isEmpty();
    }
    // Sends without waiting; the seq of the reply, 0 when it does not build.
    quint64 send(const QString& command, const QVariantMap& fields)
    {
        const VProtoMsgPtr msg = VDevPushBuilder::build(command, fields);
        return msg ? sendMessage(command, *msg) : 0;
    }
    bool answered(quint64 seq) const { return m_replies.contains(seq); }
    int code(quint64 seq) const { return m_replies.value(seq).code; }
    // The reply's message once it came (null for none or no message).
    VProtoMsgPtr wait(quint64 seq)
    {
        if (!QTest::qWaitFor([this, seq] { return answered(seq); }, kPeerWaitMs))
            return VProtoMsgPtr();
        const VCommFrame frame = m_replies.value(seq);
        const VProtoMsgPtr body = VProtoBufMessage::createByTypeName(frame.name);
        return body && body->parse(frame.body) ? body : VProtoMsgPtr();
    }

private:
    quint64 sendMessage(const QString& command, const VProtoBufMessage& msg)
    {
        VCommFrame frame;
        frame.kind = VCommFrame::Request;
        frame.seq = ++m_seq;
        frame.name = command;
        frame.body = msg.serialize();
        frame.session = m_session;
        m_socket.sendBinaryMessage(frame.encode());
        return frame.seq;
    }

    QWebSocket m_socket;
    QString m_session;
    quint64 m_seq = 0;
    QHash<quint64, VCommFrame> m_replies;
};

// The proto keys the command messages are built with.
inline bool loadProtoKeys()
{
    return VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(qEnvironmentVariable("CV_SOURCE_DIR")
                                                             + QStringLiteral("/config/ProtoKey.json"));
}

// The server's thread modes with their names for data rows.
inline QList<QPair<VDevServer::ThreadMode, const char*>> threadModes()
{
    return { { VDevServer::OwnThread, "own thread" }, { VDevServer::SameThread, "same thread" } };
}

// One row per thread mode of a table whose first column is "mode".
inline void addThreadModeRows()
{
    QTest::addColumn<VDevServer::ThreadMode>("mode");
    for (const auto& mode : threadModes())
        QTest::newRow(mode.second) << mode.first;
}

// Runs body on the server's thread, where the database lives.
template <typename F> auto onServer(VDevServer& server, F body)
{
    return server.serverThread().run([&] { return body(server.database()); });
}

} // namespace CvDevTest

// A raw command connection on the thread it lives on: the frames queued
// before open() go out together once it is connected; what comes back is kept.
class CommandPeer : public QObject
{
public:
    void queue(const VCommFrame& frame) { m_outgoing << frame.encode(); }
    void open(const QString& url)
    {
        m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        connect(m_socket, &QWebSocket::connected, this, [this] {
            for (const QByteArray& bytes : qAsConst(m_outgoing))
                m_socket->sendBinaryMessage(bytes);
            m_outgoing.clear();
        });
        connect(m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& bytes) {
            VCommFrame frame;
            if (VCommFrame::decode(bytes, frame))
                received.append(frame);
            if (onFrame)
                onFrame();
        });
        m_socket->open(QUrl(url));
    }
    // The kinds of the frames received, oldest first, with the seq of replies.
    QStringList kinds() const
    {
        QStringList kinds;
        for (const VCommFrame& frame : received)
            kinds << (frame.kind == VCommFrame::Reply ? QStringLiteral("reply %1").arg(frame.seq)
                                                      : QStringLiteral("kind %1").arg(frame.kind));
        return kinds;
    }
    const VCommFrame* reply(quint64 seq) const
    {
        for (const VCommFrame& frame : received) {
            if (frame.kind == VCommFrame::Reply && frame.seq == seq)
                return &frame;
        }
        return nullptr;
    }

    QList<VCommFrame> received;
    std::function<void()> onFrame;

private:
    QWebSocket* m_socket = nullptr;
    QList<QByteArray> m_outgoing;
};
