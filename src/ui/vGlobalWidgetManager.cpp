#include "vGlobalWidgetManager.h"

#include <QDebug>

vGlobalWidgetManager* vGlobalWidgetManager::getInstance()
{
    static vGlobalWidgetManager instance;
    return &instance;
}

void vGlobalWidgetManager::destroyAllWidgets()
{
    qInfo() << "销毁所有窗口";
}
