#pragma once

// A room-window test program keeps its logged-in session and window from one
// test function to the next: init() builds them when none is kept, cleanup()
// keeps them only after a function that passed and whose changes it undid.

#include "CvKeptSession.h"
#include "PromiseOutcome.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "ViewerSessionReset.h"
#include "VLiveMgr.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTest>

#include <initializer_list>
#include <utility>

class KeptPanelSession
{
public:
    // True when the previous function left its session to this one; the
    // session then counts as used until keep().
    bool take() { return std::exchange(m_kept, false); }
    // The running function's session goes to the next one, unless it failed.
    void keep() { m_kept = !QTest::currentTestFailed(); }

private:
    bool m_kept = false;
};

// The server's routes of some commands, put back as they were after a
// function replaced them: read and written on the server's thread, so that
// a built-in route stays on it.
class KeptCommandRoutes
{
public:
    void save(VDevServer& server, const QStringList& commands)
    {
        m_routes.clear();
        for (const QString& command : commands)
            m_routes.insert(command,
                            server.serverThread().run([&server, &command] { return server.handler(command); }));
    }

    void restore(VDevServer& server) const
    {
        for (auto it = m_routes.cbegin(); it != m_routes.cend(); ++it)
            server.serverThread().run([&server, &it] { return server.setHandler(it.key(), it.value()); });
    }

private:
    QHash<QString, VDevServer::CommandHandler> m_routes;
};
