#pragma once

#include "ActivityInfo.h"
#include "RocketBoxOpenInfo.h"

#include <QObject>
#include <QString>

#include <functional>

// The live manager's rocket-box side, which sits above this area: the live
// area fills the two calls at start-up (registerRocketBoxHooks) and relays
// its box-state and opening signals into this object's. An empty call does
// nothing.
class VRocketBoxHooks : public QObject
{
    Q_OBJECT
public:
    static VRocketBoxHooks* getInstance();

    // Asks for the room's box state (answered by sigRocketBoxInfoUpdate).
    void updateRocketBoxInfo() const;
    // Asks to open the box (answered by sigOpenRocketBox).
    void shareAnnualCeremonyRocketBox(const QString& boxId) const;

    std::function<void()> updateInfoHook;
    std::function<void(const QString& boxId)> shareBoxHook;

signals:
    void sigRocketBoxInfoUpdate(ActivityInfo info);
    void sigOpenRocketBox(bool success, RocketBoxOpenInfo info);

private:
    friend class VInstanceOwner;
    VRocketBoxHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerRocketBoxHooks();
