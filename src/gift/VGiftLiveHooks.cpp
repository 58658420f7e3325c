#include "VGiftLiveHooks.h"

#include "VInstanceOwner.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

VGiftLiveHooks* VGiftLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VGiftLiveHooks>();
}

void VGiftLiveHooks::logEmpty(const char* name)
{
    static QMutex mutex;
    static QSet<QByteArray> logged;
    QMutexLocker locker(&mutex);
    if (logged.contains(name))
        return;
    logged.insert(name);
    qInfo() << "VGiftLiveHooks: no hook for" << name;
}
