#pragma once

#include <QString>

// One-file archives and a guarded unpacker over minizip.
class ZipUtils
{
public:
    // Writes path + ".zip" (an existing file is replaced) holding one entry named
    // after the file (no folders) with the file's whole content; a file that cannot
    // be opened gives an empty entry. True exactly when the entry was added.
    static bool zipFile(const QString& path);

    // Unpacks every entry of zipPath below folder (created when missing).
    // An archive with an entry that would land outside folder (absolute path,
    // "..", drive letter, symlink entry), an encrypted entry or an existing
    // symlink on the way is refused before anything is written: false, and
    // *error (when given) says why. Other failures stop at the failing entry.
    static bool unzipToFolder(const QString& zipPath, const QString& folder, QString* error = nullptr);

    // Caps on what one archive may unpack: an archive with more entries is
    // refused before anything is written; bytes are counted as they are
    // inflated, and writing stops once the total passes the cap, removing
    // everything this call wrote (also the folders it made).
    static constexpr qint64 kMaxUnpackedBytes = qint64(1024) * 1024 * 1024;
    static constexpr int kMaxEntries = 10000;
    struct Limits
    {
        qint64 maxUnpackedBytes;
        int maxEntries;
    };
    static constexpr Limits kDefaultLimits { kMaxUnpackedBytes, kMaxEntries };
    static bool unzipToFolder(const QString& zipPath, const QString& folder, const Limits& limits,
                              QString* error = nullptr);
};
