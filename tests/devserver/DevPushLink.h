#pragma once

#include "VCommFrame.h"
#include "VDevServer.h"
#include "VProtoBufMessage.h"

#include <QList>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QVariantMap>
#include <QWebSocket>

// A raw push connection: bound to a session when one is given.
class PushLink
{
public:
    bool open(VDevServer& server, const QString& session)
    {
        QObject::connect(&m_socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray& bytes) {
            VCommFrame frame;
            if (VCommFrame::decode(bytes, frame) && frame.kind == VCommFrame::Push)
                m_pushes.append(frame);
        });
        QSignalSpy connected(&m_socket, &QWebSocket::connected);
        m_socket.open(QUrl(server.wsBase() + QStringLiteral("/push")));
        if (!connected.wait(10000) && connected.isEmpty())
            return false;
        if (session.isEmpty())
            return QTest::qWaitFor([&server, this] { return server.pushConnectionCount() > m_index; }, 10000);
        QSignalSpy bound(&server, &VDevServer::sigPushBound);
        VCommFrame bind;
        bind.kind = VCommFrame::Bind;
        bind.session = session;
        m_socket.sendBinaryMessage(bind.encode());
        return bound.wait(10000) && bound.last().at(0).toString() == session;
    }
    void setIndex(int index) { m_index = index; }
    // Sends a marker push to the session and waits until it arrives, so that
    // every push sent before it has come; false when it does not.
    bool settle(VDevServer& server, const QString& session)
    {
        const QString marker = QStringLiteral("BroadcastResult.ToastBroadcast");
        const int before = m_pushes.size();
        return server.sendPush(session, marker, QVariantMap())
            && QTest::qWaitFor([&] { return pushNames().lastIndexOf(marker) >= before; }, 30000);
    }
    QStringList pushNames() const
    {
        QStringList names;
        for (const VCommFrame& frame : m_pushes)
            names.append(frame.name);
        return names;
    }
    const QList<VCommFrame>& pushes() const { return m_pushes; }
    // The newest push of that name, parsed; null when none came.
    VProtoMsgPtr last(const QString& name) const
    {
        const int index = pushNames().lastIndexOf(name);
        return index < 0 ? VProtoMsgPtr() : parsed(m_pushes.at(index));
    }
    // The frame's body as its push type; null when it does not parse.
    static VProtoMsgPtr parsed(const VCommFrame& frame)
    {
        const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(frame.name);
        return push && push->parse(frame.body) ? push : VProtoMsgPtr();
    }

private:
    QWebSocket m_socket;
    QList<VCommFrame> m_pushes;
    int m_index = 0;
};
