#pragma once

#include "VDevServer.h"

#include <QObject>
#include <QString>
#include <QTest>

// Puts the local server in strict mode: a command it has no handler for is
// answered with a failure and fails the running test, naming the command.
inline void failOnUnroutedCommands(VDevServer& server)
{
    server.setStrict(true);
    QObject::connect(&server, &VDevServer::sigUnroutedCommand, &server, [](const QString& command) {
        QTest::qFail(qPrintable(QStringLiteral("unrouted command ") + command), __FILE__, __LINE__);
    });
}
