/*
 * Writes a ZIP archive through minizip from entries held in memory. create opens the file,
 * addEntry opens, fills and closes one entry at a time, and close writes the central directory
 * that readers need to find the entries. A non-null m_handle is the sign of an open archive, and
 * failures leave their text in m_error.
 */
#include "VZipWriter.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

#include <zip.h>

namespace {
// Bit 11 of an entry's general purpose flags marks its name as UTF-8.
constexpr uLong kUtf8NameFlag = 1u << 11;
constexpr unsigned kWriteChunk = 1u << 20;

zip_fileinfo fileInfoFor(const QDateTime& modified)
{
    zip_fileinfo info = {};
    // ZIP times carry no time zone and are taken as local; an invalid time is replaced by the
    // current one.
    const QDateTime local = modified.isValid() ? modified.toLocalTime() : QDateTime::currentDateTime();
    const QDate date = local.date();
    const QTime time = local.time();
    info.tmz_date.tm_sec = static_cast<uInt>(time.second());
    info.tmz_date.tm_min = static_cast<uInt>(time.minute());
    info.tmz_date.tm_hour = static_cast<uInt>(time.hour());
    info.tmz_date.tm_mday = static_cast<uInt>(date.day());
    // minizip counts months from 0, QDate from 1: March is 3 there and 2 here.
    info.tmz_date.tm_mon = static_cast<uInt>(date.month() - 1);
    // The range of the DOS date format; only the year is clamped, so 1 June 1975 becomes 1 June
    // 1980.
    info.tmz_date.tm_year = static_cast<uInt>(qBound(1980, date.year(), 2107));
    // The upper 16 bits hold the Unix mode, here a regular file with rw-r--r--.
    info.external_fa = static_cast<uLong>(0100644) << 16;
    return info;
}

bool isAscii(const QByteArray& text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 0x7f)
            return false;
    }
    return true;
}
} // namespace

VZipWriter::~VZipWriter()
{
    // The result is lost here; a caller that must know whether the archive was completed calls
    // close itself.
    close();
}

bool VZipWriter::create(const QString& zipPath)
{
    // Finishes an archive that is still open; the error text is cleared afterwards and then
    // belongs to the new one.
    close();
    m_error.clear();
    if (zipPath.isEmpty())
        return fail(QStringLiteral("empty archive path"));
    const QByteArray encoded = QFile::encodeName(zipPath);
    m_handle = zipOpen64(encoded.constData(), APPEND_STATUS_CREATE);
    if (!m_handle)
        return fail(QStringLiteral("cannot create %1").arg(zipPath));
    return true;
}

bool VZipWriter::addEntry(const QString& name, const QByteArray& data)
{
    return addEntry(name, data, QDateTime::currentDateTime());
}

bool VZipWriter::addEntry(const QString& name, const QByteArray& data, const QDateTime& modified)
{
    if (!m_handle)
        return fail(QStringLiteral("archive is not open"));
    if (name.isEmpty())
        return fail(QStringLiteral("empty entry name"));

    // Entry names in a ZIP archive separate folders with forward slashes.
    const QByteArray encodedName = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).toUtf8();
    const zip_fileinfo info = fileInfoFor(modified);
    const uLong flags = isAscii(encodedName) ? 0 : kUtf8NameFlag;
    // The high byte 3 names Unix as the host system, so that readers interpret external_fa as a
    // mode; 20 stands for format version 2.0.
    const uLong madeByUnix = (3u << 8) | 20u;
    // The negative window size selects raw deflate data without a zlib header, as ZIP requires.
    int rc = zipOpenNewFileInZip4_64(m_handle, encodedName.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                     Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                     Z_DEFAULT_STRATEGY, nullptr, 0, madeByUnix, flags, 0);
    if (rc != ZIP_OK)
        return fail(QStringLiteral("cannot add entry %1 (%2)").arg(name).arg(rc));

    // Data of 2.5 MiB goes out as 1, 1 and 0.5 MiB; empty data skips the loop and gives an empty
    // entry.
    for (qint64 offset = 0; offset < data.size() && rc == ZIP_OK; offset += kWriteChunk) {
        const unsigned length = static_cast<unsigned>(qMin<qint64>(kWriteChunk, data.size() - offset));
        rc = zipWriteInFileInZip(m_handle, data.constData() + offset, length);
    }
    // Closed even after a failed write, so that the entry does not stay open.
    const int closeRc = zipCloseFileInZip(m_handle);
    if (rc != ZIP_OK || closeRc != ZIP_OK)
        return fail(QStringLiteral("cannot write entry %1 (%2/%3)").arg(name).arg(rc).arg(closeRc));
    return true;
}

bool VZipWriter::close()
{
    if (!m_handle)
        return false;
    const int rc = zipClose(m_handle, nullptr);
    // Cleared whatever zipClose returned, because the handle must not be used again.
    m_handle = nullptr;
    if (rc != ZIP_OK)
        return fail(QStringLiteral("cannot close archive (%1)").arg(rc));
    return true;
}

bool VZipWriter::isOpen() const
{
    return m_handle != nullptr;
}

QString VZipWriter::errorString() const
{
    return m_error;
}

bool VZipWriter::fail(const QString& message)
{
    m_error = message;
    return false;
}
