/*
 * Plain value record of one vote: the numbers start at zero, the texts and lists empty, and
 * bHasVoting at false, so a default-built record says that no vote is running.
 */
#pragma once

#include "stVoteGiftTicket.h"
#include "stVoteOption.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The running vote of the current room as the server last reported it.
struct stVotingInfo
{
    bool bHasVoting = false;
    QString voteId;
    QString roomId;
    QString typeName;
    int subjectType = 0;
    QString title;
    int votingType = 0;
    int mulipleLimit = 0;
    qint64 diamondThreshold = 0;
    qint64 diamondTicket = 0;
    int freeTicket = 0;
    int autoOverDuration = 0;
    int status = 0;
    qint64 createTime = 0;
    qint64 planOverTime = 0;
    qint64 realOverTime = 0;
    int voteMore = 0;
    int lessFreeTicket = 0;
    qint64 totalTicket = 0;
    QList<stVoteGiftTicket> giftTickets;
    QList<stVoteOption> options;
    qint64 topTicket = 0;
    qint64 secondTicket = 0;
};

// Must follow the full definition; it lets the record travel in a QVariant and as an argument of
// queued signals.
Q_DECLARE_METATYPE(stVotingInfo)
