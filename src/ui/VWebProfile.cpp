#include "VWebProfile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineProfile>

QWebEngineProfile* VWebProfile::profile()
{
    static QPointer<QWebEngineProfile> shared;
    // Without a storage name a profile is off the record: its HTTP cache is
    // in memory and it keeps no cookies or visited links.
    if (!shared)
        shared = new QWebEngineProfile(QCoreApplication::instance());
    return shared;
}
