#pragma once

#include <QMetaType>
#include <QString>

// One red-envelope-rain result: the result picture's full address, the
// result line and the winner and anchor of the rain.
struct HongBaoRainResultInfo
{
    QString hongbaoId;
    int level = 0;
    QString image;
    QString text;
    QString userName;
    QString anchorName;
    QString userId;
    QString anchorId;
};

Q_DECLARE_METATYPE(HongBaoRainResultInfo)
