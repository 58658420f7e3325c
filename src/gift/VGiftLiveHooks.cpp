/*
 * Hands out the single hooks object and remembers, behind a mutex, which hook names were already
 * reported missing, so that an empty hook is logged once per name.
 */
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

bool giftLiveHookFirstMiss(const char* name)
{
    static QMutex mutex;
    static QSet<QByteArray> missed;
    QMutexLocker locker(&mutex);
    const QByteArray key(name);
    if (missed.contains(key))
        return false;
    missed.insert(key);
    qInfo() << "VGiftLiveHooks: no hook" << key << "- nothing done";
    return true;
}
