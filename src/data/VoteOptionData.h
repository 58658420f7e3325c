#pragma once

#include <QString>

// One option of a finished vote.
struct VoteOptionData
{
    QString content; // the option text, or the anchor's nickname
    QString optionId; // in an anchor vote the anchor's user id
    QString headUrl; // the anchor's avatar address
    qint64 optionTicket = 0;
    qint64 userJoinTicket = 0; // the viewer's own tickets in the option
    int rank = 0;
};
