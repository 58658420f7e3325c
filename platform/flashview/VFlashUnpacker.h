#pragma once

class QString;

// Turns a downloaded file into an animation folder. Runs on any thread.
class VFlashUnpacker
{
public:
    // Unpacks a zip (or stores a bare GIF/WebP/PNG as "<name>.<suffix>") into
    // a staging folder beside `folder`, then renames it to `folder`. Nothing is
    // left behind on failure; an existing folder is never touched (an empty one
    // is replaced). True when `folder` exists afterwards.
    static bool install(const QString& downloaded, const QString& folder, const QString& name, QString* error);

    // `name` when it is a plain file name, else "animation".
    static QString safeFileName(const QString& name);
};
