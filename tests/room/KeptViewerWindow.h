#pragma once

// Room-window tests that keep one logged-in viewer and one room window from
// a test function to the next: the kept login and window, and a barrier for
// the replies still on their way.

#include "ActivityCmd.h"
#include "ActivityRainDataModel.h"
#include "CvKeptSession.h"
#include "CvWait.h"
#include "KxServerResponse.h"
#include "LoginChainFixture.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "ViewerPanelStart.h"
#include "VInstanceOwner.h"
#include "VLivePanel.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

namespace keptwindow {

// True once every command sent before was answered and its reply handled:
// the server answers a connection's commands in order (a reply it delays on
// purpose aside).
inline bool commandsAnswered(int waitMs)
{
    const auto answered = std::make_shared<bool>(false);
    ActivityCmd_getBannerTipsByType().then([answered](const KxServerResponse&) { *answered = true; }).fail([answered] {
        *answered = true;
    });
    return cvWaitFor([answered] { return *answered; }, waitMs);
}

} // namespace keptwindow

// The viewer logged in against a local server of its own, and a room window.
// The window can go alone (the next up() builds a new one on the same login)
// or with everything else.
class KeptViewerWindow
{
public:
    // Builds what is missing: the login and a window (startViewerPanel()), or
    // a window alone; false when that failed.
    bool up(int waitMs)
    {
        if (!m_fixture) {
            m_fixture = std::make_unique<LoginChainFixture>();
            return startViewerPanel(*m_fixture, m_panel, waitMs);
        }
        if (!m_panel) {
            // As startViewerPanel() makes it: no room configured, the hooks
            // filled, no request recorded yet.
            VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
            m_panel = std::make_unique<VLivePanel>();
            m_fixture->server().clearRequests();
        }
        return true;
    }

    // While false the shared instances may be gone: asking one makes it anew,
    // before the fixture has set up the client.
    bool hasLogin() const { return bool(m_fixture); }
    bool hasWindow() const { return bool(m_panel); }
    VLivePanel* panel() const { return m_panel.get(); }
    VDevServer& server() { return m_fixture->server(); }

    void dropWindow()
    {
        m_panel.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window, then the server and its thread, then the shared instances.
    void drop()
    {
        m_panel.reset();
        if (m_fixture)
            m_fixture->stopServer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VInstanceOwner::resetAll();
        m_fixture.reset();
    }

private:
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
};
