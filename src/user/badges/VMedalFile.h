#pragma once

#include <QString>
#include <QtPromise>

class QByteArray;
class QObject;
class VAsynLabel;

// Medal pictures of the badge rows: plain medal ids only, files kept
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
    // Checks and decodes bytes on a pool thread, then (while context lives)
    // writes them to path atomically. Rejects with KxPromiseError when they
    // are no picture, are refused as too costly, or are not written.
    static QtPromise::QPromise<void> savePicture(const QObject* context, const QString& path, const QByteArray& bytes);
};
