#pragma once

#include "VDevServer.h"

#include <QList>
#include <QPair>
#include <QString>

// A command handler that reads the server's data.
using VDevAnswer = VDevReply (*)(VDevServer&, const VDevRequest&);

// Installs each answer as the handler of its command.
inline void installAnswers(VDevServer& server, const QList<QPair<QString, VDevAnswer>>& answers)
{
    VDevServer* target = &server;
    for (const auto& entry : answers) {
        const VDevAnswer answer = entry.second;
        server.setHandler(entry.first, [target, answer](const VDevRequest& request) { return answer(*target, request); });
    }
}
