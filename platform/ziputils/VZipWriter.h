#pragma once

#include <QString>

class QByteArray;
class QDateTime;

// Writes a zip archive entry by entry (deflated, no password).
// Not copyable; the destructor closes an archive that is still open.
class VZipWriter
{
public:
    VZipWriter() = default;
    ~VZipWriter();

    VZipWriter(const VZipWriter&) = delete;
    VZipWriter& operator=(const VZipWriter&) = delete;

    // Creates the archive at zipPath, replacing an existing file.
    bool create(const QString& zipPath);
    // Adds one entry holding data, dated now or modified. Names are stored as
    // UTF-8 with '/' separators.
    bool addEntry(const QString& name, const QByteArray& data);
    bool addEntry(const QString& name, const QByteArray& data, const QDateTime& modified);
    // Writes the central directory and closes the file.
    bool close();

    bool isOpen() const;
    QString errorString() const;

private:
    bool fail(const QString& message);

    void* m_handle = nullptr;
    QString m_error;
};
