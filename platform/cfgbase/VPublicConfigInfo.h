#pragma once

#include <QString>

// A public configuration entry: id, value (the second text), description.
struct VPublicConfigInfo
{
    QString id;
    QString value;
    QString desc;

    // The value as a number; 0 when it is not one.
    int intValue() const { return value.trimmed().toInt(); }
};
