#pragma once

#include <QMetaType>
#include <QString>

// One running keyed download of the image cache.
struct ImageDownloadTask
{
    QString userId;
    QString url;
    QString filePath;
};

Q_DECLARE_METATYPE(ImageDownloadTask)
