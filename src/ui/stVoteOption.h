#pragma once

#include <QString>

// One option of the running vote.
struct stVoteOption
{
    QString optionId;
    QString content;
    qint64 optionTicket = 0;
    qint64 userJoinTicket = 0;
    QString headUrl;
    int rank = 0;
};
