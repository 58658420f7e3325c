#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

// One anchor the viewer follows.
struct VFollowAnchorInfo
{
    QString anchorId;
    QString roomTitle;
    QString anchorName;
    QString anchorLogo;
    QString roomId;
    int roomType = 0;
    QString closeTime;
    QString id;
};

inline bool operator==(const VFollowAnchorInfo& a, const VFollowAnchorInfo& b)
{
    return std::tie(a.anchorId, a.roomTitle, a.anchorName, a.anchorLogo, a.roomId, a.roomType, a.closeTime, a.id)
        == std::tie(b.anchorId, b.roomTitle, b.anchorName, b.anchorLogo, b.roomId, b.roomType, b.closeTime, b.id);
}

Q_DECLARE_METATYPE(VFollowAnchorInfo)
