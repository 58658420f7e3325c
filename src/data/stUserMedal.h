#pragma once

#include <QMetaType>
#include <QString>

// One activity medal of a user.
struct stUserMedal
{
    QString id;
    int type = 0;
    QString size;
    QString showUserId;
    QString imageUrl;
    QString localPath;
};

Q_DECLARE_METATYPE(stUserMedal)
