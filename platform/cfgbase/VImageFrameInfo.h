#pragma once

#include <QString>

// A head frame. kind (the second int) is the size class of a still frame:
// 1 small, 2 large. The local file is "res/logo/frame/<id>_<fileName>".
// animationName (the last text) is empty for a still frame.
struct VImageFrameInfo
{
    int id = 0;
    int kind = 0;
    QString name;
    QString fileName;
    QString animationName;
};
