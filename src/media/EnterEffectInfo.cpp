#include "EnterEffectInfo.h"

#include <QAtomicInteger>

EnterEffectInfo::EnterEffectInfo()
    : arrivalTime(QTime::currentTime())
    , arrivalSeq(nextArrival())
{
}

quint64 EnterEffectInfo::nextArrival()
{
    static QAtomicInteger<quint64> counter;
    return counter.fetchAndAddOrdered(1) + 1;
}
