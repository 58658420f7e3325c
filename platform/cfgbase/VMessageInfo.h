#pragma once

#include <QString>

// A notice template. content (the fifth text) holds "{1}".."{3}";
// linkText (the sixth) is the link word; jumpType 0..8; jumpPath an H5 path
// for jump type 7.
struct VMessageInfo
{
    QString msgId;
    QString title;
    QString msgType;
    QString remark;
    QString content;
    QString linkText;
    int jumpType = 0;
    QString jumpPath;
    int tabType = 0;
};
