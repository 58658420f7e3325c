#pragma once

#include <QString>
#include <QtGlobal>

class VProtoBufMessage;

// The room's annual-PK standing.
struct AnnualPkInfo
{
    bool isInPK = false;
    bool isUnionPK = false;
    QString memberIcon;
    QString targetIcon;
    QString highScoreRate;
    qint64 scoreGap = 0;
    QString jumpUrl;
    qint64 memberScore = 0;
    qint64 targetScore = 0;

    // The standing of a push or of the request's reply: the fields after
    // isInPK are read only while isInPK holds; absent flags read true.
    static AnnualPkInfo fromMessage(const VProtoBufMessage& msg);
    // The refresh interval the standing asks for: 0 stops it.
    int refreshIntervalMs() const;
};
