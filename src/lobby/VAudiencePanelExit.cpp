// Closing to the tray, the tray entries and the exit sequence.
#include "VAudiencePanel.h"

#include "KxPromiseError.h"
#include "MyMessageBox.h"
#include "vFriendChatManager.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLobbyConfig.h"
#include "VLoginHooks.h"
#include "VLoginOutMgr.h"
#include "vUserInfoPanelManager.h"
#include "vWebLobby.h"
#include "VWsComm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>

namespace {
constexpr int kLiveInfoTimeoutMs = 1500;
// Lives outside the panel, so the promise handlers that clear it need no panel pointer and still
// work after the panel is gone.
bool g_liveInfoInFlight = false;

bool desktopTray()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

VAudiencePanel::TrayCheck g_trayAvailable = &desktopTray;

// Ends through the event loop, so the windows write their settings and the
// log is flushed before the process goes.
void endProcess()
{
    VLiveMgr::getInstance()->endProcess(0);
}
} // namespace

// Passing null puts the desktop's own answer back. The check is called anew at each close, so a
// change takes effect at once.
void VAudiencePanel::setTrayCheck(TrayCheck available)
{
    g_trayAvailable = available ? available : &desktopTray;
}

QString VAudiencePanel::purgeaidPath()
{
    // The helper program is looked up beside the running executable, not in the current directory.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Purgeaid"));
}

void VAudiencePanel::setUpTray()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QMenu* menu = live->getTrayMenu();
    QSystemTrayIcon* tray = live->getTrayIcon();
    // Leaving here keeps the close button's "关闭" tip from the form; the tip about the tray is set
    // only when there is a tray icon to go to. setupUi must have run before, because the button is
    // used below.
    if (!menu || !tray)
        return;
    ui.pushButton_close->setToolTip(QStringLiteral("最小化到托盘图标"));
    QAction* open = menu->addAction(QStringLiteral("打开主窗口"));
    QAction* quit = menu->addAction(QIcon(QStringLiteral(":/ic_tc.png")), QStringLiteral("退出"));
    connect(open, SIGNAL(triggered()), this, SLOT(sltTrayOpen()));
    connect(quit, SIGNAL(triggered()), this, SLOT(sltTrayExit()));
    tray->setIcon(QIcon(QStringLiteral(":/CsLogo.ico")));
    tray->setToolTip(QStringLiteral("Corvale秀"));
    tray->setContextMenu(menu);
    connect(tray, &QSystemTrayIcon::activated, this, &VAudiencePanel::sltTrayActivated);
    // Shown last, because Qt warns when a tray icon becomes visible before it has an icon.
    tray->setVisible(true);
}

void VAudiencePanel::sltTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A plain click brings the lobby back. Other reasons, such as the context click that opens the
    // menu, are ignored here.
    if (reason == QSystemTrayIcon::Trigger)
        emit VLiveMgr::getInstance()->sigShowAudiencePanel();
}

void VAudiencePanel::sltTrayOpen()
{
    emit VLiveMgr::getInstance()->sigShowAudiencePanel();
}

void VAudiencePanel::sltClose()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    qInfo() << "VAudiencePanel::sltClose" << live->roomState;
    // Hidden without a tray icon to come back from, the program could not be
    // shown or left again: closing the lobby then exits.
    if (!g_trayAvailable()) {
        sltTrayExit();
        return;
    }
    emit live->sigHideSearchResult();
    emit live->sigHideAudiencePanel();
}

void VAudiencePanel::closeEvent(QCloseEvent* event)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    vUserInfoPanelManager::getInstance()->closeAllPanels();
    vFriendChatManager::getInstance()->close();
    qInfo() << "VAudiencePanel::closeEvent" << live->roomState << m_bExiting;
    // Once the exit has begun the window may really close; accepting earlier would close the lobby
    // while the program runs on.
    if (m_bExiting) {
        event->accept();
        return;
    }
    // The close is refused first, then turned into hiding or into an exit. If sltTrayExit stops
    // because the user is still in a room, the lobby therefore stays open.
    event->ignore();
    if (!g_trayAvailable()) {
        sltTrayExit();
        return;
    }
    emit live->sigHideSearchResult();
    emit live->sigHideAudiencePanel();
}

void VAudiencePanel::sltTrayExit()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    qInfo() << "VAudiencePanel::sltTrayExit" << live->roomState;
    // All three conditions must hold to block the exit: the room panel is not closed, no entry is
    // under way and a room type is set. The room panel is brought up before the message so the
    // user can leave the room there. m_bExiting is still false at the return, so a later close is
    // handled as usual.
    if (!live->panelClosed && !live->enteringRoom && live->roomType != 0) {
        emit live->sigShowAnchorPanel();
        MyMessageBox::information(nullptr, QStringLiteral("提示"),
                                  QStringLiteral("请先退出当前所在直播间，才能关闭程序哦"), false, QString());
        return;
    }
    m_bExiting = true;
    if (ui.webEngineView) {
        // The pointer is cleared at once although the object dies later in the event loop:
        // loadLobbyPage tests it, and a second call of this slot skips the block.
        ui.webEngineView->deleteLater();
        ui.webEngineView = nullptr;
        // The spacer had no width while the page was there. Now it expands into the freed space
        // and keeps the friends column at the right edge. A spacer changed inside a layout takes
        // effect only after the layout is invalidated.
        ui.horizontalSpacer_hall->changeSize(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        ui.horizontalLayout_2->invalidate();
    }
    vFriendChatManager::getInstance()->close();
    emit live->sigHideSearchResult();
    sendExitLiveInfo();
    emit live->sigCloseAnchorPanel();
    // Three endings follow. A completed logout goes on to finishExit, a timeout stops the live
    // session locally, and a KxPromiseError closes the connection. Each of them ends the process,
    // but only finishExit starts Purgeaid.
    VLoginOutMgr::getInstance()
        ->logout()
        .then(this, [this] { finishExit(); })
        .fail([](const QtPromise::QPromiseTimeoutException&) {
            qInfo() << "进行离线退出";
            VLiveMgr::getInstance()->stopLive_Exit();
            endProcess();
        })
        .fail([](const KxPromiseError& error) {
            VWsComm::getInstance()->closeConnection();
            qInfo() << "退出失败" << error.message() << error.code();
            endProcess();
        });
}

// Sent once while unanswered; the sequence does not wait for it.
void VAudiencePanel::sendExitLiveInfo()
{
    if (g_liveInfoInFlight)
        return;
    // Set before the request goes out and cleared on success as well as on failure. The timeout of
    // 1500 ms makes sure that one of the two handlers runs even if no answer comes.
    g_liveInfoInFlight = true;
    VLiveMgr::getInstance()
        ->getLiveUserInfo(lobbyUserId(), lobbyRoomId())
        .timeout(kLiveInfoTimeoutMs, QtPromise::QPromiseTimeoutException())
        .then([] { g_liveInfoInFlight = false; })
        .fail([] { g_liveInfoInFlight = false; });
}

void VAudiencePanel::finishExit()
{
    VWsComm::getInstance()->closeConnection();
    qInfo() << "已完成注销流程，退出";
    // A failed start is only logged; the process ends either way. The start is detached, so the
    // helper can outlive this process.
    if (!VLoginHooks::getInstance()->startDetached(purgeaidPath(), {}))
        qInfo() << "startDetached Purgeaid.exe fail";
    endProcess();
}
