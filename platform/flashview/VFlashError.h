#pragma once

#include <QString>

// Reports text through an optional error out-parameter.
inline void setFlashError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
