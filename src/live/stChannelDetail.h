#pragma once

#include <QMetaType>
#include <QString>

// Whether and how a union channel room may be entered.
// result: 0 not a channel of the union (or the check failed), 1 ordinary
// entry, 2 closed channel let in by the job, 3 password channel let in by the job.
// jobId: the user's job in the union, -1 unknown, 0 for a white-horse user.
struct stChannelDetail
{
    QString roomId;
    QString unionId;
    int result = 0;
    int jobId = -1;
};
Q_DECLARE_METATYPE(stChannelDetail)
