#pragma once

#include <QString>

// A first-recharge task: two texts, two ints, eight texts. description
// marks figure slots with "##" and line breaks with LF; figures, award
// pictures, award names and line-break positions are comma lists.
struct vFirstRechargeBoxInfo
{
    QString id;
    QString taskName;
    int type = 0;
    int target = 0;
    QString title;
    QString subTitle;
    QString awardImages;
    QString awardNames;
    QString description;
    QString figures;
    QString note;
    QString lineBreaks;
};
