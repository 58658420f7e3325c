#pragma once

#include <QMetaType>
#include <QString>

// One brothers-group summon: who calls the group into which anchor's room.
struct BroSummonInfo
{
    QString userId;
    QString userHead;
    QString groupName;
    QString nickName;
    QString anchorId;
    QString roomId;
    QString anchorName;
};

Q_DECLARE_METATYPE(BroSummonInfo)
