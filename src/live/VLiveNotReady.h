#pragma once

#include "KxPromiseError.h"

#include <QDebug>
#include <QString>
#include <QtPromise>

// A request member whose work is not in this build yet: it says so in the log
// and settles at once, so that no caller waits for ever.
template <class T> QtPromise::QPromise<T> liveNotReady(const char* member)
{
    qInfo() << "VLiveMgr::" << member;
    return QtPromise::QPromise<T>::reject(
        KxPromiseError(QStringLiteral("VLiveMgr::%1 not available").arg(QLatin1String(member)), -1));
}
