#pragma once

#include <QMetaType>

// The tab the vote menu opens on.
enum E_VoteTabType
{
    E_VoteTab_Default = 0, // a hidden menu opens on the current vote, a shown one keeps its tab
    E_VoteTab_Voting = 1, // the current vote
    E_VoteTab_Record = 2, // the vote history
};

Q_DECLARE_METATYPE(E_VoteTabType)
