#pragma once

#include <QMetaType>

// Attempts of the throttled download of one key and kind.
struct ImageRetryState
{
    qint64 lastAttempt = 0; // seconds since the epoch
    int count = 0;
};

Q_DECLARE_METATYPE(ImageRetryState)
