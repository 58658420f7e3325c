#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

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

inline bool operator==(const UnionGradeInfo& a, const UnionGradeInfo& b)
{
    return std::tie(a.userId, a.receivedMoney, a.requireMoney, a.level, a.isCurrentAnchor, a.nickName, a.headUrl,
                    a.funlevel, a.livelevel, a.headPath)
        == std::tie(b.userId, b.receivedMoney, b.requireMoney, b.level, b.isCurrentAnchor, b.nickName, b.headUrl,
                    b.funlevel, b.livelevel, b.headPath);
}

Q_DECLARE_METATYPE(UnionGradeInfo)
