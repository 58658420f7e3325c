/*
 * Tests ZipUtils against independent tools: archives made by zipFile() are read back with minizip
 * in readArchive(), and unzipToFolder() is fed archives built by craftArchive() or writeArchive().
 * init() gives each test row a new temporary folder, so a listing of that whole folder shows a
 * file written to the wrong place. Refusal tests check that an error is reported and that nothing
 * the unpacker made stays on disk. The limit tests pass kSmallLimits, so small archives are enough
 * to reach the limits.
 */
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "VZipWriter.h"
#include "ZipUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unzip.h>
#include <zip.h>

#include <sys/stat.h>

namespace {
using CvTestFiles::writeFile;
struct Entry
{
    QString name;
    QByteArray data;
};

// Repeatable noise that deflate can hardly shrink. The seed is fixed and quint32 wraps at 2^32, so
// every run gives the same bytes. Each byte is taken from bits 16 to 23 of the state, since the
// low bits of such a generator repeat quickly; the first byte is 0xdc.
QByteArray patternBytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    quint32 state = 12345;
    for (int i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        data[i] = static_cast<char>(state >> 16);
    }
    return data;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that can't be opened apart from an empty one, so a comparison with
    // expected content fails and shows why.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Reads every entry with minizip's reader, independent of our unpacker.
QList<Entry> readArchive(const QString& zipPath)
{
    QList<Entry> entries;
    unzFile zip = unzOpen64(QFile::encodeName(zipPath).constData());
    // An archive that can't be opened gives an empty list, so callers check the size before they
    // use first().
    if (!zip)
        return entries;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        char name[1024] = {};
        unz_file_info64 info = {};
        // One byte less than the buffer, because minizip adds no terminator to a name that fills
        // the space it is given; the zeroed last byte then ends the string.
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0);
        Entry entry { QString::fromUtf8(name), {} };
        // An entry that can't be opened is still listed, with empty data.
        if (unzOpenCurrentFile(zip) == UNZ_OK) {
            char buffer[4096];
            int got = 0;
            while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
                entry.data.append(buffer, got);
            // minizip compares the checksum only on closing, once all data has been read. The
            // marker replaces the data so that a damaged entry can't pass for a good one.
            if (unzCloseCurrentFile(zip) != UNZ_OK)
                entry.data = "<crc error>";
        }
        entries.append(entry);
    }
    unzClose(zip);
    return entries;
}

// Crafts an archive with minizip's writer; a name starting with "@" becomes a
// Unix symlink entry (without the "@") whose target is its data.
void craftArchive(const QString& zipPath, const QList<Entry>& entries)
{
    zipFile zip = zipOpen64(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
    QVERIFY(zip);
    for (const Entry& entry : entries) {
        // The marker exists only in the test data and is cut off before the name is written. Names
        // are otherwise stored as given, including "..", backslashes and drive letters, which is
        // what the refusal tests need.
        const bool link = entry.name.startsWith(QLatin1Char('@'));
        const QByteArray name = (link ? entry.name.mid(1) : entry.name).toUtf8();
        zip_fileinfo info = {};
        info.tmz_date.tm_year = 2024;
        // A day of 0 is no valid date. The month stays 0, which is January in minizip.
        info.tmz_date.tm_mday = 1;
        // The Unix mode, with its file type bits, sits in the upper 16 bits of the external
        // attributes. This is what makes an entry a symlink; its data is then the target path.
        info.external_fa = static_cast<uLong>(link ? (S_IFLNK | 0777) : (S_IFREG | 0644)) << 16;
        // The 3 in the high byte of the "made by" value names Unix as the host, which tells a
        // reader to take the attributes above as a Unix mode. The negative window size asks for
        // raw deflate, as zip entries need.
        QCOMPARE(zipOpenNewFileInZip4(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                      0, (3u << 8) | 20u, 0),
                 ZIP_OK);
        QCOMPARE(zipWriteInFileInZip(zip, entry.data.constData(), static_cast<unsigned>(entry.data.size())), ZIP_OK);
        QCOMPARE(zipCloseFileInZip(zip), ZIP_OK);
    }
    QCOMPARE(zipClose(zip, nullptr), ZIP_OK);
}

// Lists folders as well as files, with hidden entries and dangling links, relative to the given
// folder. Linked folders are listed but not entered. A folder that doesn't exist gives an empty
// list, just like an empty one. Sorted because the iterator promises no order.
QStringList allFilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

// Writes the entries with our own writer; zeros deflate a thousandfold.
bool writeArchive(const QString& zipPath, const QList<Entry>& entries)
{
    VZipWriter writer;
    bool ok = writer.create(zipPath);
    // After the first failure no more entries are added, but the loop runs on harmlessly.
    for (const Entry& entry : entries)
        ok = ok && writer.addEntry(entry.name, entry.data);
    // close() comes first in the condition so that it runs even when an entry failed.
    return writer.close() && ok;
}

QList<Entry> numberedEntries(int count)
{
    QList<Entry> entries;
    for (int i = 0; i < count; ++i)
        entries.append({ QStringLiteral("frames/%1.txt").arg(i), QByteArray::number(i) });
    return entries;
}
} // namespace

// Lets entry lists be used as a test data column. It must stand at global scope, which is why the
// unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(QList<Entry>)

namespace {
constexpr qint64 kSmallCap = 64 * 1024;
// First the cap on unpacked bytes, 65536, then the cap on entries. Both numbers reappear in the
// error texts checked below, so change them together.
const ZipUtils::Limits kSmallLimits { kSmallCap, 100 };
} // namespace

class TestZip : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void zipRoundTrip_data();
    void zipRoundTrip();
    void zipReplacesExistingArchive();
    void zipOfUnopenableFileHasEmptyEntry_data();
    void zipOfUnopenableFileHasEmptyEntry();
    void zipFailsWhenArchiveCannotBeCreated_data();
    void zipFailsWhenArchiveCannotBeCreated();

    void unzipNestedEntries();
    void unzipRefusesEscapingEntries_data();
    void unzipRefusesEscapingEntries();
    void unzipRefusesSymlinkOnTheWay();
    void unzipRejectsBrokenInput_data();
    void unzipRejectsBrokenInput();
    void unzipStopsPastTheByteCap_data();
    void unzipStopsPastTheByteCap();
    void unzipKeepsWhatWasThereBefore();
    void unzipRefusesTooManyEntries_data();
    void unzipRefusesTooManyEntries();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

void TestZip::init()
{
    // reset() deletes the previous QTemporaryDir, and with it that row's folder and files. The
    // folder is made below the current directory.
    m_dir.reset(new QTemporaryDir(QDir::current().absoluteFilePath(QStringLiteral("zipXXXXXX"))));
    QVERIFY(m_dir->isValid());
}

void TestZip::zipRoundTrip_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("small text") << "log_helper_2024-05-06.txt" << QByteArray("line one\nline two\n");
    // The sizes sit on and off a multiple of 10240: this row ends exactly on it, the next has
    // 30737 bytes and so a last piece of 17.
    QTest::newRow("exactly one chunk") << "chunk.bin" << patternBytes(10240);
    QTest::newRow("several chunks") << "log_2024-05-06.txt" << patternBytes(3 * 10240 + 17);
    QTest::newRow("empty file") << "empty.txt" << QByteArray();
    QTest::newRow("non-ascii name") << QStringLiteral("日志.txt") << QByteArray("\xe4\xb8\xad");
}

void TestZip::zipRoundTrip()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    const QString source = m_dir->filePath(QStringLiteral("src/") + fileName);
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("src"))));
    QVERIFY(writeFile(source, content));

    QVERIFY(ZipUtils::zipFile(source));

    const QList<Entry> entries = readArchive(source + QStringLiteral(".zip"));
    QCOMPARE(entries.size(), 1);
    // The source lies in src/, yet the entry must carry the bare file name without any folder.
    QCOMPARE(entries.first().name, fileName);
    QCOMPARE(entries.first().data, content);

    const QString out = m_dir->filePath(QStringLiteral("out"));
    // Starts with old text to prove that a successful unpack clears the error.
    QString error = QStringLiteral("stale");
    // The target folder doesn't exist yet; unpacking has to create it.
    QVERIFY(ZipUtils::unzipToFolder(source + QStringLiteral(".zip"), out, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(allFilesBelow(out), QStringList { fileName });
    QCOMPARE(readFile(out + QLatin1Char('/') + fileName), content);
}

void TestZip::zipReplacesExistingArchive()
{
    const QString source = m_dir->filePath(QStringLiteral("log.txt"));
    const QString archive = source + QStringLiteral(".zip");
    QVERIFY(writeFile(source, "fresh"));
    // 50000 bytes of noise stay large even when deflated, which the size check at the end relies
    // on.
    craftArchive(archive, { { QStringLiteral("old1.txt"), patternBytes(50000) }, { QStringLiteral("old2.txt"), "x" } });
    QCOMPARE(readArchive(archive).size(), 2);

    QVERIFY(ZipUtils::zipFile(source));

    const QList<Entry> entries = readArchive(archive);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().name, QStringLiteral("log.txt"));
    QCOMPARE(entries.first().data, QByteArray("fresh"));
    // One entry in the listing doesn't prove that the old bytes are gone, since a zip may carry
    // unlisted data in front. The small size does.
    QVERIFY(QFileInfo(archive).size() < 1000);
}

void TestZip::zipOfUnopenableFileHasEmptyEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("makeFolder");
    QTest::newRow("missing file") << "missing.txt" << false;
    QTest::newRow("folder") << "afolder" << true;
}

void TestZip::zipOfUnopenableFileHasEmptyEntry()
{
    QFETCH(QString, name);
    QFETCH(bool, makeFolder);
    const QString path = m_dir->filePath(name);
    if (makeFolder)
        QVERIFY(QDir().mkpath(path));

    // Pins the present contract: a source that can't be read is no failure, and the archive gets
    // one empty entry with its name. Callers can't tell this from zipping an empty file.
    QVERIFY(ZipUtils::zipFile(path));

    const QList<Entry> entries = readArchive(path + QStringLiteral(".zip"));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().name, name);
    QVERIFY(entries.first().data.isEmpty());
}

void TestZip::zipFailsWhenArchiveCannotBeCreated_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing folder") << "no/such/folder/log.txt";
    QTest::newRow("archive path is a folder") << "blocked";
    QTest::newRow("empty path") << "";
}

void TestZip::zipFailsWhenArchiveCannotBeCreated()
{
    QFETCH(QString, path);
    // A folder with the archive's name stops the "blocked" row from creating its file. It is made
    // for every row but matters only to that one.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("blocked.zip"))));
    // An empty path stays empty; joined with the temporary folder it would name that folder and
    // test something else.
    const QString full = path.isEmpty() ? path : m_dir->filePath(path);

    QVERIFY(!ZipUtils::zipFile(full));
    // isFile() and not exists(), because the folder blocked.zip is there by design.
    if (!path.isEmpty())
        QVERIFY(!QFileInfo(full + QStringLiteral(".zip")).isFile());
}

void TestZip::unzipNestedEntries()
{
    const QString archive = m_dir->filePath(QStringLiteral("anim.zip"));
    const QByteArray big = patternBytes(70000);
    // Covers a folder entry of its own, a file larger than 64 KiB, a leading "./", parent folders
    // that have no entry, and a backslash used as separator.
    craftArchive(archive,
                 { { QStringLiteral("frames/"), {} },
                   { QStringLiteral("frames/0001.png"), big },
                   { QStringLiteral("./config.json"), "{}" },
                   { QStringLiteral("deep/a/b/c.txt"), "c" },
                   { QStringLiteral("win\\style.txt"), "w" } });
    const QString out = m_dir->filePath(QStringLiteral("res/flashext/anim_1"));

    QString error;
    QVERIFY2(ZipUtils::unzipToFolder(archive, out, &error), qPrintable(error));

    // In sorted order, as allFilesBelow() returns it, with every created folder in the list.
    // "win\style.txt" must turn into a folder and a file, not a file with a backslash in its name.
    const QStringList expected { "config.json",     "deep", "deep/a",       "deep/a/b", "deep/a/b/c.txt", "frames",
                                 "frames/0001.png", "win",  "win/style.txt" };
    QCOMPARE(allFilesBelow(out), expected);
    QCOMPARE(readFile(out + QStringLiteral("/frames/0001.png")), big);
    QCOMPARE(readFile(out + QStringLiteral("/config.json")), QByteArray("{}"));
    QCOMPARE(readFile(out + QStringLiteral("/win/style.txt")), QByteArray("w"));
}

void TestZip::unzipRefusesEscapingEntries_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    // Placed before the bad entry in most rows, so a refusal must also leave no trace of an entry
    // that was fine and came earlier.
    const Entry good { QStringLiteral("good.txt"), "good" };
    QTest::newRow("parent") << QList<Entry> { good, { QStringLiteral("../evil.txt"), "x" } };
    // The first ".." only cancels "a"; the second one climbs out of the target, so looking at the
    // start of the name is not enough.
    QTest::newRow("parent inside") << QList<Entry> { { QStringLiteral("a/../../evil.txt"), "x" }, good };
    QTest::newRow("backslash parent") << QList<Entry> { good, { QStringLiteral("..\\evil.txt"), "x" } };
    QTest::newRow("absolute") << QList<Entry> { good, { m_dir->filePath(QStringLiteral("evil.txt")), "x" } };
    QTest::newRow("drive letter") << QList<Entry> { good, { QStringLiteral("C:/evil.txt"), "x" } };
    // Without a slash this is still a drive path on Windows, relative to that drive's current
    // folder.
    QTest::newRow("drive relative") << QList<Entry> { good, { QStringLiteral("C:evil.txt"), "x" } };
    QTest::newRow("symlink entry") << QList<Entry> { good, { QStringLiteral("@evil.txt"), m_dir->path().toUtf8() } };
    QTest::newRow("only dots") << QList<Entry> { good, { QStringLiteral(".."), "x" } };
}

void TestZip::unzipRefusesEscapingEntries()
{
    QFETCH(QList<Entry>, entries);
    const QString archive = m_dir->filePath(QStringLiteral("bad.zip"));
    craftArchive(archive, entries);
    // Two levels deep, so a file that climbs one level out lands in "box", still inside the
    // temporary folder, where the listing below finds it.
    const QString out = m_dir->filePath(QStringLiteral("box/inner"));

    QString error;
    QVERIFY(!ZipUtils::unzipToFolder(archive, out, &error));

    QVERIFY(error.contains(QStringLiteral("refused")));
    QVERIFY(allFilesBelow(out).isEmpty());
    // Only the archive may remain: not even the target folder or its parent "box" may be left.
    QCOMPARE(allFilesBelow(m_dir->path()), QStringList { "bad.zip" });
}

void TestZip::unzipRefusesSymlinkOnTheWay()
{
    const QString outside = m_dir->filePath(QStringLiteral("outside"));
    const QString out = m_dir->filePath(QStringLiteral("box"));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QDir().mkpath(out));
    // The link stands in the target before unpacking. The entry name "link/evil.txt" looks
    // harmless by itself, so only a look at the disk can show that it leads outside.
    QVERIFY(QFile::link(outside, out + QStringLiteral("/link")));
    const QString archive = m_dir->filePath(QStringLiteral("bad.zip"));
    craftArchive(archive, { { QStringLiteral("first.txt"), "1" }, { QStringLiteral("link/evil.txt"), "x" } });

    QString error;
    QVERIFY(!ZipUtils::unzipToFolder(archive, out, &error));

    QVERIFY(error.contains(QStringLiteral("symlink")));
    QVERIFY(allFilesBelow(outside).isEmpty());
    // The first entry is harmless and comes earlier, but the refusal covers the whole archive.
    QVERIFY(!QFile::exists(out + QStringLiteral("/first.txt")));
}

void TestZip::unzipRejectsBrokenInput_data()
{
    QTest::addColumn<QByteArray>("archiveBytes");
    QTest::addColumn<QString>("folder");
    QTest::newRow("not a zip") << QByteArray("plain text, no archive") << "out";
    QTest::newRow("empty file") << QByteArray() << "out";
    QTest::newRow("missing archive") << QByteArray("<none>") << "out";
    QTest::newRow("empty folder name") << QByteArray("<good>") << "";
}

void TestZip::unzipRejectsBrokenInput()
{
    QFETCH(QByteArray, archiveBytes);
    QFETCH(QString, folder);
    const QString archive = m_dir->filePath(QStringLiteral("input.zip"));
    if (archiveBytes == "<good>")
        craftArchive(archive, { { QStringLiteral("a.txt"), "a" } });
    else if (archiveBytes != "<none>")
        QVERIFY(writeFile(archive, archiveBytes));

    QString error;
    QVERIFY(!ZipUtils::unzipToFolder(archive, folder.isEmpty() ? folder : m_dir->filePath(folder), &error));
    QVERIFY(!error.isEmpty());
    // A failed call must not leave an empty target folder behind.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("out"))));
}

void TestZip::unzipStopsPastTheByteCap_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<bool>("accepted");
    // 4 MiB, 64 times the cap, but only a few kilobytes once deflated.
    const QByteArray zeros(4 * 1024 * 1024, '\0');
    QTest::newRow("one bomb entry") << QList<Entry> { { QStringLiteral("zeros.bin"), zeros } } << false;
    QTest::newRow("bomb after good files")
        << QList<Entry> { { QStringLiteral("a/ok.txt"), "ok" }, { QStringLiteral("b/c/zeros.bin"), zeros } } << false;
    // Each entry fits by itself, but 32768 + 32768 + 1 = 65537 is one byte too many, so the cap
    // must count across the archive.
    QTest::newRow("many entries adding up")
        << QList<Entry> { { QStringLiteral("1.bin"), QByteArray(kSmallCap / 2, '\0') },
                          { QStringLiteral("2.bin"), QByteArray(kSmallCap / 2, '\0') },
                          { QStringLiteral("3.bin"), QByteArray(1, '\0') } }
        << false;
    // 65534 + 2 = 65536: reaching the cap is allowed, only going past it is refused.
    QTest::newRow("exactly the cap") << QList<Entry> { { QStringLiteral("1.bin"), QByteArray(kSmallCap - 2, '\0') },
                                                       { QStringLiteral("d/2.bin"), "xy" } }
                                     << true;
}

void TestZip::unzipStopsPastTheByteCap()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(bool, accepted);
    const QString archive = m_dir->filePath(QStringLiteral("bomb.zip"));
    QVERIFY(writeArchive(archive, entries));
    // Shows that the archive's own size can't be the reason for the refusal.
    QVERIFY(QFileInfo(archive).size() < kSmallCap); // small on the wire
    const QString out = m_dir->filePath(QStringLiteral("res/anim"));

    QString error;
    QCOMPARE(ZipUtils::unzipToFolder(archive, out, kSmallLimits, &error), accepted);
    if (accepted) {
        QVERIFY(error.isEmpty());
        QCOMPARE(readFile(out + QStringLiteral("/d/2.bin")), QByteArray("xy"));
        return;
    }
    QCOMPARE(error, QStringLiteral("archive refused: unpacks to more than 65536 bytes"));
    // "res" was made only as a parent of the target, so it has to go as well.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("res"))));
    QCOMPARE(allFilesBelow(m_dir->path()), QStringList { "bomb.zip" });
}

void TestZip::unzipKeepsWhatWasThereBefore()
{
    const QString out = m_dir->filePath(QStringLiteral("box"));
    QVERIFY(QDir().mkpath(out + QStringLiteral("/a")));
    QVERIFY(writeFile(out + QStringLiteral("/a/keep.txt"), "keep"));
    const QString archive = m_dir->filePath(QStringLiteral("bomb.zip"));
    // The first entry goes into the folder that already exists, the second needs a new folder
    // "a/b" and is one byte over the cap. Cleaning up must therefore tell new items from old ones
    // inside the same folder.
    QVERIFY(writeArchive(archive,
                         { { QStringLiteral("a/new.txt"), "new" },
                           { QStringLiteral("a/b/zeros.bin"), QByteArray(kSmallCap + 1, '\0') } }));

    QString error;
    QVERIFY(!ZipUtils::unzipToFolder(archive, out, kSmallLimits, &error));
    QVERIFY(error.startsWith(QStringLiteral("archive refused: unpacks to more than")));
    // "a" and its old file stay, while new.txt and "a/b" are gone.
    QCOMPARE(allFilesBelow(out), (QStringList { "a", "a/keep.txt" }));
    QCOMPARE(readFile(out + QStringLiteral("/a/keep.txt")), QByteArray("keep"));
}

void TestZip::unzipRefusesTooManyEntries_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("at the limit") << 100 << true;
    QTest::newRow("one more") << 101 << false;
    // Even 3000 entries hold just 10890 bytes in all, far below the byte cap, so only the entry
    // count can cause the refusal.
    QTest::newRow("far more") << 3000 << false;
}

void TestZip::unzipRefusesTooManyEntries()
{
    QFETCH(int, count);
    QFETCH(bool, accepted);
    const QString archive = m_dir->filePath(QStringLiteral("many.zip"));
    QVERIFY(writeArchive(archive, numberedEntries(count)));
    const QString out = m_dir->filePath(QStringLiteral("out"));

    QString error;
    QCOMPARE(ZipUtils::unzipToFolder(archive, out, kSmallLimits, &error), accepted);
    if (accepted) {
        // Listed from inside "frames", so the folder itself is not counted and the number matches
        // the entries.
        QCOMPARE(allFilesBelow(out + QStringLiteral("/frames")).size(), count);
        return;
    }
    QCOMPARE(error, QStringLiteral("archive refused: more than 100 entries"));
    QVERIFY(!QFileInfo::exists(out));
}

// The test class is declared in this .cpp file, so the moc output has to be included after it.
CV_TEST_GUILESS_MAIN(TestZip)
#include "tst_zip.moc"
