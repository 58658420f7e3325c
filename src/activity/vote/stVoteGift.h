#pragma once

#include "stVoteGiftTicket.h"

#include <QList>
#include <QMetaType>
#include <QString>

// What an option row hands to the dialog that casts a vote for its option;
// which members are set depends on the vote's kind.
struct stVoteGift
{
    QString voteId;
    int lessFreeTicket = 0;
    QString giftId; // the vote's one gift
    int ticket = 0; // tickets one such gift adds
    QList<stVoteGiftTicket> giftTickets; // every gift of a several-gift vote
    QString optionId; // in an anchor vote the anchor's user id
    qint64 optionTicket = 0;
    int rank = 0;
    qint64 topTicket = 0;
    qint64 secondTicket = 0;
    QString content;
};

Q_DECLARE_METATYPE(stVoteGift)

// Registers the record under its name, once; the rows call it before their first signal.
void registerVoteGiftType();
