#pragma once

// The start and end of a room-window test against the login chain: the
// fixture's viewer logged in, a room window of its own, its room left after.

#include "ActivityRainDataModel.h"
#include "CvWait.h"
#include "LoginChainFixture.h"
#include "VChatList.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VImMgr.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "vWebLobby.h"

#include <QDebug>
#include <QTest>

#include <memory>

// The viewer logged in, IM included, no room configured, the guard widgets'
// and the live manager's ranking hooks filled, a new room window and no request recorded yet; false when the login did
// not end within waitMs.
inline bool startViewerPanel(LoginChainFixture& fixture, std::unique_ptr<VLivePanel>& panel, int waitMs)
{
    if (!fixture.start() || !fixture.loginViewer())
        return false;
    if (!cvWaitFor([] { return VImMgr::getInstance().isLoggedIn(); }, waitMs))
        return false;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    panel = std::make_unique<VLivePanel>();
    fixture.server().clearRequests();
    return true;
}

// Leaves the window's room when one is open and not being entered.
inline void leaveOpenRoom(VLivePanel& panel, int waitMs)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    if (live->currentRoomId.isEmpty() || live->enteringRoom)
        return;
    panel.sltCloseLiveRoom(true);
    if (!QTest::qWaitFor([live] { return live->currentRoomId.isEmpty(); }, waitMs))
        qWarning() << "room not left at cleanup";
}

// The public chat page of the window's chat column.
inline vWebLobby* publicChatPage(const VLivePanel& panel)
{
    return panel.findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"))->publicChatWeb();
}
