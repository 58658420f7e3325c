#pragma once

#include <QString>

// One gift that counts as votes in a gift vote.
struct stVoteGiftTicket
{
    QString giftId;
    int ticket = 0; // tickets one such gift adds
};
