#include "VGiftLiveHooks.h"

#include "VInstanceOwner.h"

#include <QByteArray>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

VGiftLiveHooks* VGiftLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VGiftLiveHooks>();
}

bool VGiftLiveHooks::isSet(bool set, const char* name)
{
    if (set)
        return true;
    static QMutex loggedMutex;
    static QSet<QByteArray> logged;
    QMutexLocker lock(&loggedMutex);
    if (!logged.contains(name)) {
        logged.insert(name);
        qInfo() << "VGiftLiveHooks: no hook for" << name;
    }
    return false;
}
