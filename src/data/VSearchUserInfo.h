#pragma once

#include <QString>

// One user offered by the add-friend search.
struct VSearchUserInfo
{
    QString userId;
    QString userIdCute;
    QString nickname;
    QString headUrl;
    QString headPath;
    int reserved = 0;
    int sex = 0;
    int age = 0;
    bool isFriend = false;
};
