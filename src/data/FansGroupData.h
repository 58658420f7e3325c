#pragma once

#include <QMetaType>
#include <QString>

// The fans group of one anchor.
struct FansGroupData
{
    QString fansGroupName;
    qint64 fansGroupCount = 0;
    QString liveUserId;
    qint64 myOvertime = 0;
};
Q_DECLARE_METATYPE(FansGroupData)
