#pragma once

#include <QMetaType>
#include <QString>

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

Q_DECLARE_METATYPE(VFollowAnchorInfo)
