#include "VLauncher.h"

#include "ActivityCmd.h"
#include "FrameLess.h"
#include "VAudiencePanel.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VLoginWidget.h"
#include "vUserInfoManager.h"

VLauncher* VLauncher::instance()
{
    return VInstanceOwner::instance<VLauncher>();
}

VLoginWidget* VLauncher::loginWidget() const
{
    return m_loginWidget;
}

void VLauncher::sltStart()
{
    if (m_started == 1)
        return;
    m_started = 1;

    auto* login = new VLoginWidget;
    login->setAttribute(Qt::WA_DeleteOnClose);
    m_loginWidget = login;
    connect(login, &VLoginWidget::sigLoginFinished, this, [this](bool isSuccess) { onLoginFinished(isSuccess); },
            Qt::QueuedConnection);
    login->show();
}

void VLauncher::onLoginFinished(bool isSuccess)
{
    if (!isSuccess)
        return;
    ActivityCmd_getActivityPopupBox();
    ActivityCmd_getActivityPopupBoxDirect();
    vUserInfoManager::getInstance()->checkSimplePwd();
    if (m_loginWidget)
        m_loginWidget->close();

    auto* lobby = new VAudiencePanel;
    lobby->setAttribute(Qt::WA_DeleteOnClose);
    lobby->show();

    auto* room = new VLivePanel;
    (new FrameLess(room))->setParent(room);
    room->setAttribute(Qt::WA_DeleteOnClose);
    room->hide();

    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigHideAnchorPanel();
    live->updateTrayToolTip();
    vUserInfoManager::getInstance()->checkSimplePwd();
}
