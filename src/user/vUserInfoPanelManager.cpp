#include "vUserInfoPanelManager.h"

#include "KxPromiseError.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vUiKitRelay.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VUserInfoPanel.h"

#include <QCoreApplication>
#include <QEvent>

vUserInfoPanelManager* vUserInfoPanelManager::getInstance()
{
    return VInstanceOwner::instance<vUserInfoPanelManager>();
}

vUserInfoPanelManager::vUserInfoPanelManager()
{
    m_cloakPopup.setWindowFlags(Qt::FramelessWindowHint);
    QCoreApplication::instance()->installEventFilter(this);
    // The global windows holder closes the cards first at exit.
    connect(vUiKitRelay::getInstance(), &vUiKitRelay::sigCloseAllUserInfoPanels, this,
            &vUserInfoPanelManager::closeAllPanels);
}

vUserInfoPanelManager::~vUserInfoPanelManager()
{
    closeAllPanels();
}

void vUserInfoPanelManager::showUserInfoPanel(const QString& userId, bool checkCloak)
{
    vUserInfoManager::getInstance()
        ->requestUserDetail(userId, true)
        .then(this,
              [this, userId, checkCloak] {
                  if (checkCloak) {
                      const auto record = vUserInfoManager::getInstance()->getUserInfo(userId);
                      if (record && record->isWarriorCloak()) {
                          m_cloakPopup.show();
                          return;
                      }
                  }
                  showPanel(userId);
              })
        .fail(this,
              [](const KxPromiseError& error) { emit VLiveSession::getInstance()->sigPopupNotify(error.message()); })
        .fail([] {});
}

void vUserInfoPanelManager::showPanel(const QString& userId)
{
    VUserInfoPanel* panel = m_panels.value(userId).data();
    if (panel) {
        panel->setAvatar(userId);
    } else {
        panel = new VUserInfoPanel(userId, nullptr);
        m_cleanup.add(panel);
        m_panels.insert(userId, panel);
    }
    panel->showNormal();
    panel->activateWindow();
}

VUserInfoPanel* vUserInfoPanelManager::panelOf(const QString& userId) const
{
    return m_panels.value(userId).data();
}

void vUserInfoPanelManager::closeAllPanels()
{
    m_panels.clear();
    m_cleanup.clear();
}

bool vUserInfoPanelManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        m_cloakPopup.hide();
    Q_UNUSED(watched)
    return false;
}
