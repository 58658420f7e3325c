/*
 * Shows the noble page for a level in the shared window, or just logs when the holder has no such
 * window.
 */
#include "openNobleWindow.h"

#include "vGlobalWidgetManager.h"
#include "vNobleMainWidget.h"

#include <QDebug>

void openNobleWindow(int level, bool pay)
{
    auto* window = qobject_cast<vNobleMainWidget*>(vGlobalWidgetManager::getInstance()->getNobleMainWidget());
    if (!window) {
        qInfo() << "openNobleWindow ignore by no window";
        return;
    }
    window->showNoblePage(level, pay);
}
