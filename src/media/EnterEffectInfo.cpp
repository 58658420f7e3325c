/*
 * Stamps a default-constructed record with the current local time of day.
 */
#include "EnterEffectInfo.h"

EnterEffectInfo::EnterEffectInfo()
    : arrivalTime(QTime::currentTime())
{
}
