#pragma once

#include "BroMemberEntry.h"

#include <QList>
#include <QMetaType>
#include <QString>

// A brothers group present in a room; an empty broId marks an unusable record.
struct OnlineBroGroupInfo
{
    QList<BroMemberEntry> info;
    QString broGroupName;
    QString broId;
    int level = 0;
};

Q_DECLARE_METATYPE(OnlineBroGroupInfo)
