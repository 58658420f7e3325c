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

ContextGuard::ContextGuard(const QObject* context, std::function<void()> onDestroyed)
    : m_context(const_cast<QObject*>(context))
{
    if (context)
        m_connection = QObject::connect(context, &QObject::destroyed, std::move(onDestroyed));
}

ContextGuard::~ContextGuard()
{
    release();
}

bool ContextGuard::isAlive() const
{
    return !m_context.isNull();
}

void ContextGuard::release()
{
    if (m_connection)
        QObject::disconnect(m_connection);
    m_connection = QMetaObject::Connection();
}

} // namespace QtPromisePrivate
