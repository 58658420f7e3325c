#pragma once

#include <QtPromise>

class QByteArray;
class QString;

// Files of a cache (downloaded pictures and the like): whole or not there,
// never synced to disk; a file a power cut loses is downloaded again.
namespace VCacheFile {
// Writes bytes to a file beside path and renames it over path: two writers of
// one path never leave a mix. Makes the folder when missing. Blocks.
bool write(const QString& path, const QByteArray& bytes);
// The same on a pool thread; handlers run on the thread that adds them.
// Resolves with whether the file was written.
QtPromise::QPromise<bool> writeAsync(const QString& path, const QByteArray& bytes);
} // namespace VCacheFile
