#pragma once

#include <QMetaType>
#include <QString>

// One anchor of a union room with his anchor grade.
struct UnionGradeInfo
{
    QString userId;
    int receivedMoney = 0;
    int requireMoney = 0;
    int level = 0;
    bool isCurrentAnchor = false;
    QString nickName;
    QString headUrl;
    int funlevel = 0;
    int livelevel = 0;
    QString headPath;
};

Q_DECLARE_METATYPE(UnionGradeInfo)
