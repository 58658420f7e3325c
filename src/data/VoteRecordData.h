#pragma once

#include "VoteOptionData.h"

#include <QString>
#include <QVector>

// One finished vote subject of the room's vote history.
struct VoteRecordData
{
    QString voteId;
    int subjectType = 0;
    QString title;
    qint64 realOverTime = 0;
    int voteMore = 0;
    qint64 totalTicket = 0;
    QVector<VoteOptionData> options;
};
