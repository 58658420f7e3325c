#pragma once

#include <QString>

// A nobility privilege. privilegeDesc holds "{0}", replaced by the entry of
// nobleValues that belongs to the level's position in nobleIds.
struct VNoblePrivilegeInfo
{
    int id = 0;
    QString privilegeName;
    QString privilegeDesc;
    QString iconKey;
    QString greyIconKey;
    int imageType = 0;
    QString nobleIds; // "1,2,3"
    QString nobleValues; // "a,b,c"
    QString remark;
};
