#pragma once

#include <QMetaType>
#include <QString>

// Stream ids of the current broadcast.
struct stTRTCStreamIds
{
    bool pushSingle = false;
    QString mainStreamId;
    QString streamId;
    QString mixStreamId;
    QString singleStreamId;
};

Q_DECLARE_METATYPE(stTRTCStreamIds)
