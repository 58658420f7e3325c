#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

// One entry of a room's big-spender rank.
struct TyrantRankInfo
{
    int rank = 0;
    QString userId;
    QString userName;
    QString headUrl;
    QString headPath;
    QString roomId;
    int vipLevel = 0;
    int funLevel = 0;
    double rankScore = 0;
    bool isAnonymous = false;
};

inline bool operator==(const TyrantRankInfo& a, const TyrantRankInfo& b)
{
    return std::tie(a.rank, a.userId, a.userName, a.headUrl, a.headPath, a.roomId, a.vipLevel, a.funLevel, a.rankScore,
                    a.isAnonymous)
        == std::tie(b.rank, b.userId, b.userName, b.headUrl, b.headPath, b.roomId, b.vipLevel, b.funLevel, b.rankScore,
                    b.isAnonymous);
}

Q_DECLARE_METATYPE(TyrantRankInfo)
