#pragma once

#include <QString>

// Folders and addresses of the tables and of the pictures they name. Every
// local path is relative to the working directory; a name taken from a table
// becomes part of a path only when it is one plain file name.
class VCfgPaths
{
public:
    // "res/dataTable/": the table files.
    static QString tableDir();
    // "res/cfg/": downloaded pictures, one sub-folder per table.
    static QString cacheDir();
    // "res/flashext/": animation folders, filled by the animation player.
    static QString flashDir();

    // One file name: letters, digits, '_', '-', '.', at most 128 characters,
    // not starting with '.'.
    static bool isSafeName(const QString& name);
    // cacheDir() + folder + '/' + name; "" when name is not a safe name.
    static QString cacheFile(const QString& folder, const QString& name);
    // flashDir() + name (+ '_' + version when version > 0); "" when unsafe.
    static QString flashFolder(const QString& name, int version = 0);

    static bool isWebUrl(const QString& text);
    // base and relative joined with exactly one '/'.
    static QString joinUrl(const QString& base, const QString& relative);
    // A full address stays; a relative one goes below the global
    // configuration value of serverKey. "" when empty or not configured.
    static QString serverUrl(const QString& serverKey, const QString& address);
    // serverUrl("ImageResServer", folder + name); "" for an unsafe name.
    static QString imageUrl(const QString& folder, const QString& name);
};
