#pragma once

#include "BuilderCheck.h"
#include "VDevServer.h"
#include "vGiftManager.h"
#include "VRoomGifts.h"

#include <memory>

// The local server answering the gift-box command without a session, the gift
// manager's refreshes reaching the part; null when the server did not start.
inline std::unique_ptr<VDevServer> startGiftBoxServer(VRoomGifts& gifts)
{
    auto server = std::make_unique<VDevServer>();
    if (!useBuilderServer(*server))
        return nullptr;
    server->setSessionRequired(QStringLiteral("MyCmd.getGiftBoxTabInfo"), false);
    QObject::connect(vGiftManager::getInstance(), &vGiftManager::sigGiftBoxInfoUpdate, &gifts,
                     &VRoomGifts::sltGiftBoxInfoUpdate);
    return server;
}
