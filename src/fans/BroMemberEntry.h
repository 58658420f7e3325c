#pragma once

#include <QString>

// One member of a brothers group as the servers report it.
struct BroMemberEntry
{
    QString userId;
    QString nickName;
    QString headUrl;
    int position = 0;
    int nobleId = 0;
    bool warriorCloak = false;
};
