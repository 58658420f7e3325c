#pragma once

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTime>

// One room entry as the entrance lanes show it. The room window fills one
// record per entry and hands copies to the lanes; the copies share their
// arrival number, which orders the lanes' heads.
struct EnterEffectInfo
{
    EnterEffectInfo();

    // The next number of the process-wide arrival counter.
    static quint64 nextArrival();

    QTime arrivalTime;
    int showKind = -1;
    QString userId;
    QString nickName;
    QString logoPath;
    QString carId;
    QString carResource;
    QString carEffectName;
    QString carEffectVersion;
    int identity = 0;
    int funLevel = 0;
    int guardDays = 0;
    QString guardName;
    int nobleId = 0;
    int logoTime = 0;
    QString thirdIconurl;
    QSharedPointer<QObject> userData;
    int carShowType = 0;
    QString streamShowFlash;
    QString leftUserHeadUrl;
    QString rightUserHeadUrl;
    QString streamText;
    QString streamColor;
    // Monotonic arrival number (set at construction, kept by copies).
    quint64 arrivalSeq = 0;
};

Q_DECLARE_METATYPE(EnterEffectInfo)
