/*
 * Makes each shared window on first request and deletes it on destroyAllWidgets or with the
 * holder. The makers survive destroyAllWidgets, so a later request builds a fresh window.
 */
#include "vGlobalWidgetManager.h"

#include "VInstanceOwner.h"
#include "vUiKitRelay.h"

#include <QDebug>
#include <QWidget>

vGlobalWidgetManager* vGlobalWidgetManager::getInstance()
{
    return VInstanceOwner::instance<vGlobalWidgetManager>();
}

vGlobalWidgetManager::~vGlobalWidgetManager()
{
    release(nobleMainWidget);
    release(chargeBoxResult);
    release(serviceChatWidget);
}

QWidget* vGlobalWidgetManager::getNobleMainWidget()
{
    return getOrMake(nobleMainWidget, nobleMaker);
}

QWidget* vGlobalWidgetManager::getChargeBoxResult()
{
    return getOrMake(chargeBoxResult, chargeBoxMaker);
}

QWidget* vGlobalWidgetManager::getServiceChatWidget()
{
    return getOrMake(serviceChatWidget, serviceChatMaker);
}

// Affects the next creation only; a window already held stays.
void vGlobalWidgetManager::setNobleMainWidgetMaker(WidgetMaker maker)
{
    nobleMaker = std::move(maker);
}

void vGlobalWidgetManager::setChargeBoxResultMaker(WidgetMaker maker)
{
    chargeBoxMaker = std::move(maker);
}

void vGlobalWidgetManager::setServiceChatWidgetMaker(WidgetMaker maker)
{
    serviceChatMaker = std::move(maker);
}

void vGlobalWidgetManager::destroyAllWidgets()
{
    // Sent while the held windows still exist; directly connected listeners finish before the
    // first deletion.
    emit vUiKitRelay::getInstance()->sigCloseAllUserInfoPanels();
    release(nobleMainWidget);
    release(chargeBoxResult);
    release(serviceChatWidget);
    qInfo() << "销毁所有窗口";
}

QWidget* vGlobalWidgetManager::getOrMake(QPointer<QWidget>& slot, const WidgetMaker& maker)
{
    // A QPointer turns null when its window is deleted elsewhere, so the next request makes a new
    // one. The maker is tested because calling an empty std::function throws.
    if (!slot && maker)
        slot = maker();
    return slot.data();
}

// The holder owns its windows; the guard also covers a window that was
// deleted elsewhere in the meantime.
void vGlobalWidgetManager::release(QPointer<QWidget>& slot)
{
    QWidget* window = slot.data();
    // Cleared before the delete, so code run by the window's destructor finds the slot empty.
    // Deleting null does nothing.
    slot.clear();
    delete window;
}
