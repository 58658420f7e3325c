/*
 * Hands out the one shared hook table and logs an empty hook's name the first time it is asked
 * for, under a lock because callers may share the set.
 */
#include "VMicLiveHooks.h"

#include "VInstanceOwner.h"

#include <QByteArray>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

VMicLiveHooks* VMicLiveHooks::getInstance()
{
    return VInstanceOwner::instance<VMicLiveHooks>();
}

bool VMicLiveHooks::isSet(bool set, const char* name)
{
    if (set)
        return true;
    static QMutex loggedMutex;
    static QSet<QByteArray> logged;
    QMutexLocker lock(&loggedMutex);
    if (!logged.contains(name)) {
        logged.insert(name);
        qInfo() << "VMicLiveHooks: no hook for" << name;
    }
    return false;
}
