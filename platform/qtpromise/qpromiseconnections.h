#pragma once

#include <QtCore/qobjectdefs.h>
#include <QtCore/qpointer.h>

#include <functional>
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

// Watches the context object of a guarded continuation: onDestroyed runs
// (in the destroying thread) if the object goes while the guard lives. The
// guard lets go of the object when it is released or destroyed itself.
class ContextGuard
{
public:
    ContextGuard(const QObject* context, std::function<void()> onDestroyed);
    ~ContextGuard();
    ContextGuard(const ContextGuard&) = delete;
    ContextGuard& operator=(const ContextGuard&) = delete;

    bool isAlive() const;
    void release();

private:
    QPointer<QObject> m_context;
    QMetaObject::Connection m_connection;
};

} // namespace QtPromisePrivate
