/*
 * Passes the flag through and, for an unset hook, records "owner.name" in a mutex-guarded static
 * set, so threads share one log line per pair.
 */
#include "VHookCheck.h"

#include <QByteArray>
#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

bool vHookIsSet(bool set, const char* owner, const char* name)
{
    if (set)
        return true;
    static QMutex loggedMutex;
    static QSet<QByteArray> logged;
    const QByteArray key = QByteArray(owner) + '.' + name;
    QMutexLocker lock(&loggedMutex);
    if (!logged.contains(key)) {
        logged.insert(key);
        qInfo() << owner << ": no hook for" << name;
    }
    return false;
}
