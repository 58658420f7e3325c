#pragma once

#include <QString>

// Folders of downloaded effect animations below "res/flashext". Names and
// versions arrive in pushes and become folder names, so only plain parts are
// taken: [A-Za-z0-9_.-] without "..".
class VFlashExtFolder
{
public:
    // "res/flashext"
    static QString root();
    // A non-empty name (or, with allowEmpty, an empty one) of plain parts.
    static bool isPlainPart(const QString& part, bool allowEmpty = false);
    // "res/flashext/<name>_<version>" (version may be empty); "" with a log
    // line when the name or version is not plain or the cleaned folder would
    // leave "res/flashext".
    static QString folderOf(const QString& name, const QString& version);
    // An activity animation: its folder (folderOf without version) and its
    // address below the image server ("" for a refused name).
    static QString activityFlashPath(const QString& name);
    static QString activityFlashUrl(const QString& name);
};
