#pragma once

#include <QMetaType>
#include <QString>

// One target of a resource upload channel.
struct stUploadInfo
{
    QString logoType;
    QString filePath;
};
Q_DECLARE_METATYPE(stUploadInfo)
