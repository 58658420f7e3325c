#pragma once

#include <QString>

// A system configuration entry of five texts; the third is the value.
struct VSystemConfigInfo
{
    QString id;
    QString name;
    QString value;
    QString type;
    QString remark;

    int intValue() const { return value.trimmed().toInt(); }
};
