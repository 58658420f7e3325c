#pragma once

// The viewer logged in to an in-process local server, kept across the test
// functions of a program: logIn() when it is not up, tearDown() after a
// failed function or before one that needs a new login. The routes a
// function replaced and the commands it silenced go back with
// restoreRoutes().

#include "LoginChainFixture.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

class KeptViewerLogin
{
public:
    bool isUp() const { return bool(m_fixture); }

    // A new server with the viewer logged in; false (and nothing kept) when
    // that failed.
    bool logIn()
    {
        tearDown();
        m_fixture = std::make_unique<LoginChainFixture>();
        if (m_fixture->start() && m_fixture->loginViewer())
            return true;
        tearDown();
        return false;
    }

    // The server goes before the shared instances: its thread uses them.
    void tearDown()
    {
        m_routes.clear();
        m_silenced.clear();
        if (!m_fixture)
            return;
        m_fixture->stopServer();
        VInstanceOwner::resetAll();
        m_fixture.reset();
    }

    LoginChainFixture& fixture() { return *m_fixture; }
    VDevServer& server() { return m_fixture->server(); }

    // The command's answer until restoreRoutes().
    void route(const QString& command, VDevServer::CommandHandler handler)
    {
        if (!m_routes.contains(command))
            m_routes.insert(command, server().handler(command));
        server().setHandler(command, std::move(handler));
    }

    // Recorded and never answered until restoreRoutes().
    void silence(const QString& command)
    {
        m_silenced << command;
        server().setSilent(command, true);
    }

    // A command was silenced since the last restoreRoutes(): a request of it
    // may still wait for its answer.
    bool silencedAny() const { return !m_silenced.isEmpty(); }

    void restoreRoutes()
    {
        for (auto it = m_routes.constBegin(); it != m_routes.constEnd(); ++it)
            server().setHandler(it.key(), it.value());
        for (const QString& command : std::as_const(m_silenced))
            server().setSilent(command, false);
        m_routes.clear();
        m_silenced.clear();
    }

private:
    std::unique_ptr<LoginChainFixture> m_fixture;
    QMap<QString, VDevServer::CommandHandler> m_routes; // the routes replaced
    QStringList m_silenced;
};

// The values the fields tie() names have now; the function returned writes
// them back. tie() returns a std::tie of the fields.
template <class Tie> std::function<void()> fieldRestorer(Tie tie)
{
    auto values = std::apply([](const auto&... field) { return std::make_tuple(field...); }, tie());
    return [tie, values] { tie() = values; };
}

// The configuration values of the keys now; the function returned writes
// them back.
inline std::function<void()> configRestorer(const QStringList& keys)
{
    QList<QPair<QString, QString>> values;
    for (const QString& key : keys)
        values.append({ key, VGlobalConfig::getInstance()->getConfig(key) });
    return [values] {
        for (const auto& value : values)
            VGlobalConfig::getInstance()->setConfig(value.first, value.second);
    };
}
