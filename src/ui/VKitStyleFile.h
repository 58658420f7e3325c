#pragma once

#include <QString>

class QScrollBar;

// Style sheets kept beside the program in "ui/qss/" of the working folder.
class VKitStyleFile
{
public:
    // The text of ui/qss/<fileName>; empty when it does not open.
    static QString read(const QString& fileName);
    // The file's style on a vertical scroll bar with the dynamic property
    // "single" set to 1 (polished again); a missing file leaves the bar as it is.
    static void styleSingleBar(QScrollBar* bar, const QString& fileName);
};
