#pragma once

#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QObject>
#include <QString>

// The state a command family keeps for the server's life: one T (a QObject
// made with its parent) under the server thread's context, named name and
// made on first use. Called on the server thread.
template <typename T>
T& serverState(VDevServer& server, const QString& name)
{
    QObject* holder = server.serverThread().context();
    if (auto* found = holder->findChild<T*>(name, Qt::FindDirectChildrenOnly))
        return *found;
    auto* made = new T(holder);
    made->setObjectName(name);
    return *made;
}

// The same for a store over the server's database: T is made with
// (server.database(), parent).
template <typename T>
T& serverStore(VDevServer& server, const QString& name)
{
    QObject* holder = server.serverThread().context();
    if (auto* found = holder->findChild<T*>(name, Qt::FindDirectChildrenOnly))
        return *found;
    auto* made = new T(server.database(), holder);
    made->setObjectName(name);
    return *made;
}
