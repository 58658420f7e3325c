#pragma once

#include <QString>

// A running "+N" fade of one row, handed to the row that shows its option next.
struct stVoteFreeShow
{
    QString voteId;
    QString optionId;
    int number = 0;
    int step = 0;
};
