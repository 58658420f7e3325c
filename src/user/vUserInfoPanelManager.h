#pragma once

#include "vCloakPopup.h"

#include <QMap>
#include <QObject>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QString>

class VInstanceOwner;
class VUserInfoPanel;

// Opens the user card of an id from anywhere: one card window per user,
// reused; the warrior-cloak popup stands in for a cloaked user's card.
// Needs the application object before its first use.
class vUserInfoPanelManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vUserInfoPanelManager* getInstance();

    // Fetches the user's detail, then shows the card (or the cloak popup).
    void showUserInfoPanel(const QString& userId, bool checkCloak);
    // Finds or creates the card and brings it up at once.
    void showPanel(const QString& userId);
    void closeAllPanels();
    vCloakPopup* getCloakPopup() { return &m_cloakPopup; }
    VUserInfoPanel* panelOf(const QString& userId) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vUserInfoPanelManager();
    ~vUserInfoPanelManager() override;

    // Guarded: a card deleted elsewhere is made anew.
    QMap<QString, QPointer<VUserInfoPanel>> m_panels;
    QObjectCleanupHandler m_cleanup;
    vCloakPopup m_cloakPopup;
};
