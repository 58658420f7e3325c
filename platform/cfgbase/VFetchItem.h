#pragma once

#include <QString>
#include <QVector>

// One picture to download: its address and the local file it goes to.
struct VFetchItem
{
    QString url;
    QString path;
};

using VFetchList = QVector<VFetchItem>;
