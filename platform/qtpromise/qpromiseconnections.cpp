#include "qpromiseconnections.h"

#include <QObject>

namespace QtPromisePrivate {

void PromiseConnections::add(const QMetaObject::Connection& connection)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_closed) {
            m_connections.push_back(connection);
            return;
        }
    }
    QObject::disconnect(connection);
}

void PromiseConnections::disconnectAll()
{
    std::vector<QMetaObject::Connection> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        connections.swap(m_connections);
    }
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
}

} // namespace QtPromisePrivate
