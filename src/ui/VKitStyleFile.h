#pragma once

#include <QString>

// Style sheets kept beside the program in "ui/qss/" of the working folder.
class VKitStyleFile
{
public:
    // The text of ui/qss/<fileName>; empty when it does not open.
    static QString read(const QString& fileName);
};
