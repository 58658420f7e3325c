#pragma once

// The login and room window a room-window test program keeps across its
// functions: how it ends, and how a function's replies are waited out.

#include "CvKeptSession.h"
#include "LoginChainFixture.h"
#include "PromiseOutcome.h"
#include "ViewerSessionReset.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"

#include <QTest>

#include <memory>

// The window goes first, then the server and its thread, then the shared
// instances; nothing to do when no fixture is left.
inline void endViewerPanel(std::unique_ptr<LoginChainFixture>& fixture, std::unique_ptr<VLivePanel>& panel)
{
    panel.reset();
    if (!fixture)
        return;
    fixture->stopServer();
    VInstanceOwner::resetAll();
    fixture.reset();
}
