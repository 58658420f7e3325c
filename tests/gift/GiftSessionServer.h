#pragma once

#include "BuilderCheck.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"

#include <QString>

// The local server with a session of userId that the client's requests carry,
// and a request time-out long enough for held-back answers; false when the
// server did not start or the user is unknown.
inline bool startGiftSession(VDevServer& server, const QString& userId)
{
    if (!useBuilderServer(server))
        return false;
    const VDevAccounts::Session* session = server.accounts().openSession(userId);
    if (!session)
        return false;
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("sessionId"), session->id);
    config->setConfig(QStringLiteral("userId"), userId);
    config->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("30000"));
    return true;
}
