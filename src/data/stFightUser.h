#pragma once

#include <QMetaType>
#include <QString>

// One contributor of a PK side.
struct stFightUser
{
    QString userId;
    QString userUrl;
    QString imagePath;
    QString userName;
    int funLevel = 0;
    int score = 0;
};
Q_DECLARE_METATYPE(stFightUser)
