#pragma once

// A second IM user for room chat tests: its own IM client, logged in with a
// new session of the in-process server and joined to the room's group.

#include "VCustomItem.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VImClient.h"
#include "VImMsg.h"

#include <QSignalSpy>

#include <memory>

inline std::unique_ptr<VImClient> loginRoomPeer(VDevServer& server, const QString& userId, const QString& roomId,
                                                int waitMs)
{
    auto peer = std::make_unique<VImClient>();
    peer->setRequestTimeoutMs(waitMs);
    const VDevAccounts::Session* session = server.accounts().openSession(userId);
    if (!session || !peer->initIM(userId))
        return nullptr;
    QSignalSpy done(peer.get(), &VImClient::sigImLoginFinished);
    QSignalSpy joined(peer.get(), &VImClient::sigJoinGroup);
    if (!peer->loginIM(userId, session->tlsSig) || !done.wait(waitMs) || !done.first().first().toBool())
        return nullptr;
    if (!peer->joinGroup(roomId) || !joined.wait(waitMs))
        return nullptr;
    return peer;
}

// The text of a room line: its first custom element's description.
inline QString descOf(const VImMsg& msg)
{
    for (VMsgItem* item : msg.getMsgList()) {
        if (auto* custom = qobject_cast<VCustomItem*>(item))
            return custom->getDesc();
    }
    return QString();
}
