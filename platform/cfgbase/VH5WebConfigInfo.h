#pragma once

#include <QString>

// An H5 page: define, name and address (full, or relative to a server).
struct VH5WebConfigInfo
{
    int define = 0;
    QString name;
    QString url;
};
