#pragma once

#include <QObject>

// What the kit asks of the live manager and of the user-card panels, as
// signals: those managers connect them once and do the work (room toasts go
// through vSignalsMgr::sigLiveToast).
class vUiKitRelay : public QObject
{
    Q_OBJECT
public:
    static vUiKitRelay* getInstance();

signals:
    // The live manager enters the first live room of the lobby.
    void sigEnterFirstLiveRoom();
    // The live manager opens url in the client's browser.
    void sigOpenBrowser(const QString& url, bool showTitle, bool modal);
    // The user-info panel manager closes all its panels.
    void sigCloseAllUserInfoPanels();

private:
    friend class VInstanceOwner;
    vUiKitRelay() = default;
};
