#pragma once

#include "VDevRequest.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

// Fields of a request whose body may not have decoded (message null): empty
// or 0 then.
inline QString requestText(const VDevRequest& request, const char* name)
{
    return request.message ? request.message->stringValue(QLatin1String(name)) : QString();
}

inline int requestInt(const VDevRequest& request, const char* name)
{
    return request.message ? int(request.message->intValue(QLatin1String(name))) : 0;
}

inline QStringList requestTexts(const VDevRequest& request, const char* name)
{
    return request.message ? request.message->getRepeatedString(QLatin1String(name)) : QStringList();
}

// The same for a field that only some of the commands a handler serves have:
// empty or 0 for the others.
inline QString requestOptionalText(const VDevRequest& request, const char* name)
{
    return request.message && request.message->definesField(QLatin1String(name)) ? requestText(request, name)
                                                                                 : QString();
}

inline int requestOptionalInt(const VDevRequest& request, const char* name)
{
    return request.message && request.message->definesField(QLatin1String(name)) ? requestInt(request, name) : 0;
}
