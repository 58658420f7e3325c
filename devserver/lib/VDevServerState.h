#pragma once

#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QObject>
#include <QString>

// The state a command family keeps for the server's life: one T (a QObject
// made with its parent) under the server thread's context, named name and
// made on first use. Called on the server thread.
template <typename T> T& serverState(VDevServer& server, const QString& name)
{
    QObject* holder = server.serverThread().context();
    if (auto* found = holder->findChild<T*>(name, Qt::FindDirectChildrenOnly))
        return *found;
    auto* made = new T(holder);
    made->setObjectName(name);
    return *made;
}

// One typed value a module keeps for the server's life (a switch, a test's
// answer code, a table), named name and starting as initial.
template <typename T> class VDevServerValue : public QObject
{
public:
    using QObject::QObject;

    T value {};
};

template <typename T> T& serverValue(VDevServer& server, const QString& name, const T& initial = T())
{
    QObject* holder = server.serverThread().context();
    if (auto* found = holder->findChild<VDevServerValue<T>*>(name, Qt::FindDirectChildrenOnly))
        return found->value;
    auto* made = new VDevServerValue<T>(holder);
    made->setObjectName(name);
    made->value = initial;
    return made->value;
}

// A store over the server's database: T is made with
// (server.database(), parent).
template <typename T> T& serverStore(VDevServer& server, const QString& name)
{
    QObject* holder = server.serverThread().context();
    if (auto* found = holder->findChild<T*>(name, Qt::FindDirectChildrenOnly))
        return *found;
    auto* made = new T(server.database(), holder);
    made->setObjectName(name);
    return *made;
}
