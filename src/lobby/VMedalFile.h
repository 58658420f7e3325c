#pragma once

#include <QString>

class VAsynLabel;

// Medal pictures of the lobby's badge row: plain medal ids only, files kept
// under "res/medal/", written whole and only when they decode as a picture.
class VMedalFile
{
public:
    // The medal's local file, or empty when the id or the path is refused.
    static QString localPath(const QString& medalId, const QString& path);
    static bool isPlainId(const QString& medalId);
    static bool isWebUrl(const QString& url);
    // Downloads url into path, then the label (if it still exists) shows it.
    static void fetch(VAsynLabel* label, const QString& url, const QString& path);
    // Writes bytes to path atomically; false when they are no picture.
    static bool savePicture(const QString& path, const QByteArray& bytes);
};
