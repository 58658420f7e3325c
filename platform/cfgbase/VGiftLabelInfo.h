#pragma once

#include <QString>

// A gift label: text, gradient start and end colours, sort order, remark.
struct VGiftLabelInfo
{
    QString labelText;
    QString startColor;
    QString endColor;
    int sort = 0;
    QString remark;
};
