#pragma once

#include <QPoint>
#include <QString>

#include <functional>

// What the gift widgets need of the live manager, which sits above this
// area: registerGiftLiveHooks() (src/live) fills the members at start-up,
// tests set the ones they observe. An empty hook does nothing.
struct VGiftLiveHooks
{
    static VGiftLiveHooks* getInstance();

    // Gift cell: the live manager's sigShowGiftToast (text, global position).
    std::function<void(const QString& text, const QPoint& pos)> showGiftToast;

    // Logs the first use of an empty hook of that name; true when the hook is set.
    template<class Hook>
    static bool ready(const Hook& hook, const char* name)
    {
        if (hook)
            return true;
        logEmpty(name);
        return false;
    }

private:
    static void logEmpty(const char* name);
};
