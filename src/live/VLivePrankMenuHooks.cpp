// The prank menu's hooks into the live manager and the phone binding.
#include "VLiveMgr.h"
#include "VPrankMenuHooks.h"
#include "vCertificationWidget.h"

void registerPrankMenuHooks()
{
    VPrankMenuHooks* hooks = VPrankMenuHooks::getInstance();
    VLiveMgr* live = VLiveMgr::getInstance();
    hooks->prankModel = [live] { return live->getPrankModel(); };
    hooks->sendPrankMsg = [live](const QString& content) { live->sendPrankMsg(content); };
    hooks->openRechargeOnLowBalance = [live] { live->openRechargeOnLowBalance(); };
    hooks->showCertification = [] { vCertificationWidget::getInstance()->showWindow(); };
}
