// The send-envelope dialog's room window and recharge window, from the live manager.
#include "VLiveMgr.h"
#include "vPayment.h"
#include "vSendBonusWidget.h"

void registerSendBonusHooks()
{
    vSendBonusWidget::Hooks hooks;
    hooks.roomPanel = [] { return qobject_cast<QWidget*>(VLiveMgr::getInstance()->roomPanel.data()); };
    hooks.showPayment = [](int page) { vPayment::getInstance()->showPayment(page); };
    vSendBonusWidget::setHooks(std::move(hooks));
}
