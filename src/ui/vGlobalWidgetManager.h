#pragma once

#include <QObject>

// Holder of the program's global top-level windows.
class vGlobalWidgetManager : public QObject
{
    Q_OBJECT
public:
    static vGlobalWidgetManager* getInstance();

    // Closes and deletes every global window that was created.
    void destroyAllWidgets();

private:
    vGlobalWidgetManager() = default;
};
