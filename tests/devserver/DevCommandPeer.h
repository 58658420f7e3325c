#pragma once

#include "VCommFrame.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QWebSocket>

#include <functional>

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
