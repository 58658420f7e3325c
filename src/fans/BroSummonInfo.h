#pragma once

#include <QMetaType>
#include <QString>

// One brothers-group summon: who calls the group into which anchor's room.
struct BroSummonInfo
{
    QString roomId;
    QString userId;
    QString nickName;
    QString anchorId;
    QString anchorName;
    QString userHead;
    QString groupName;
};

Q_DECLARE_METATYPE(BroSummonInfo)
