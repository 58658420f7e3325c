#pragma once

// Server-side helpers of the going-live and room-data tests.

#include "PromiseOutcome.h"
#include "VCommFrame.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"

#include <QObject>
#include <QString>
#include <QTest>

inline QString goLiveConfigured(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The command is answered with code 1 and no message at all.
inline void answerWithoutMessage(VDevServer& server, const QString& command)
{
    server.setSilent(command, true);
    VDevServer* target = &server;
    QObject::connect(target, &VDevServer::sigRequest, target, [target, command](const VDevRequest& request) {
        if (request.command != command)
            return;
        VCommFrame reply;
        reply.kind = VCommFrame::Reply;
        reply.seq = request.seq;
        reply.code = 1;
        target->sendRawToCommand(reply.encode());
    });
}

// True once every command sent before was answered and handled: the
// commands are answered in order.
inline bool drainLiveCommands()
{
    const auto marker = trackPromise(VLiveMgr::getInstance()->getLiveRoomSpeakSpend(QStringLiteral("LP0")));
    return QTest::qWaitFor([marker] { return marker->settled; }, 10000);
}
