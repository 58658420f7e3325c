#pragma once

#include <QString>

// A named animation: name, version, download address (full, or relative to
// "ImageResServer") and a description.
struct VFlashConfigInfo
{
    QString name;
    int version = 0;
    QString url;
    QString desc;
};
