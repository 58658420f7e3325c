#pragma once

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTime>

// One room entry as the entrance lanes show it. The room window fills one
// record per entry and hands copies to the lanes; the copies share their
// arrival time, which orders the lanes' heads.
struct EnterEffectInfo
{
    EnterEffectInfo();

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
};

Q_DECLARE_METATYPE(EnterEffectInfo)
