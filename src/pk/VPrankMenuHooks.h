#pragma once

#include <QString>

#include <functional>

class vNewPrankModel;

// What the prank menu and its lists need of the live manager and of the
// account area; filled by the live area at start-up.
struct VPrankMenuHooks
{
    static VPrankMenuHooks* getInstance();

    // The live manager's prank model; null until filled.
    vNewPrankModel* model() const { return prankModel ? prankModel() : nullptr; }

    std::function<vNewPrankModel*()> prankModel;
    // Posts a prank's text to the room's public chat.
    std::function<void(const QString& content)> sendPrankMsg;
    // The recharge window on a low balance.
    std::function<void()> openRechargeOnLowBalance;
    // The phone-binding dialog.
    std::function<void()> showCertification;

private:
    friend class VInstanceOwner;
    VPrankMenuHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerPrankMenuHooks();
