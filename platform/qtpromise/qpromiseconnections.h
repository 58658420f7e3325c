#pragma once

#include <QtCore/qobjectdefs.h>

#include <mutex>
#include <vector>

namespace QtPromisePrivate {

// The signal connections that settle one promise; all go at the first settlement.
class PromiseConnections
{
public:
    // A connection added after disconnectAll() is dropped at once.
    void add(const QMetaObject::Connection& connection);
    void disconnectAll();

private:
    std::mutex m_mutex;
    bool m_closed = false;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace QtPromisePrivate
