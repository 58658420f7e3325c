/*
 * Turns a path on disk into a list of frames with file, place, delay and cache key, without
 * decoding any pixels. open() picks the movie file or folder; openFolder() then chooses one kind
 * of content and hands it to openSpriteSheet(), openSequence() or openMovie(), which fill in the
 * kind, canvas and frames. These check their input before adding frames, so a failed try leaves
 * m_frames empty and another may follow on the same object. Once open() returns, the source is
 * const and can be read from several threads.
 */
#include "VFlashSource.h"
#include "VFlashError.h"

#include "SpriteSheetVo.h"
#include "VPictureGuard.h"
#include "VSpriteSheetIndex.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace {
const QString kFlashSourceTag = QStringLiteral("FlashView:");
// Sub-folder steps below the starting folder: depths 0 and 1 may go down one more, depth 2 may
// not.
constexpr int kMaxFolderDepth = 2;

bool isSequenceFile(const QFileInfo& info)
{
    static const QStringList suffixes
        = { QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp") };
    return suffixes.contains(info.suffix().toLower());
}

bool isMovieFile(const QFileInfo& info)
{
    const QString suffix = info.suffix().toLower();
    return suffix == QLatin1String("gif") || suffix == QLatin1String("webp");
}

// A plain file name: usable as one step below a folder, never above it.
bool isPlainName(const QString& name)
{
    // Both separators are refused on every platform, so a name such as "..\x" cannot lead out of
    // the folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString cacheKeyOf(const QFileInfo& info)
{
    // Size and modification time are part of the key, so a file replaced under the same path does
    // not get the old pixels from the frame cache.
    return QStringLiteral("%1|%2|%3")
        .arg(info.absoluteFilePath())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

// Digit runs compare by value ("x_2" before "x_10"), the rest without case.
// Not QCollator: its numeric mode depends on the locale back end.
bool naturalLess(const QString& a, const QString& b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        // Digit runs are compared as a whole: for "x_2" and "x_10" the runs are "2" and "10", and
        // the shorter one is smaller. Where just one side has a digit, the characters are compared
        // as they are.
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int endA = i;
            int endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            // Compare values without leading zeros, by length first (no overflow).
            QStringRef digitsA = a.midRef(i, endA - i);
            QStringRef digitsB = b.midRef(j, endB - j);
            // One digit is always left, so "0" and "000" both become "0" and count as equal.
            while (digitsA.size() > 1 && digitsA.startsWith(QLatin1Char('0')))
                digitsA = digitsA.mid(1);
            while (digitsB.size() > 1 && digitsB.startsWith(QLatin1Char('0')))
                digitsB = digitsB.mid(1);
            if (digitsA.size() != digitsB.size())
                return digitsA.size() < digitsB.size();
            const int order = digitsA.compare(digitsB);
            if (order != 0)
                return order < 0;
            // Equal values may differ in length ("01" and "1"), so each side skips its own run.
            i = endA;
            j = endB;
            continue;
        }
        const QChar ca = a.at(i).toLower();
        const QChar cb = b.at(j).toLower();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    // One name has ended; the one with less left comes first.
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // Names equal by value and case-folding, such as "x_01" and "x_1", still need a fixed order,
    // or the frame order could depend on how the directory was listed. Here "x_01" comes first.
    return a < b;
}

QFileInfoList sortedFiles(const QDir& dir)
{
    // Unsorted, because the order is made below by naturalLess().
    QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::NoSort);
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return naturalLess(a.fileName(), b.fileName()); });
    return files;
}

QFileInfoList filesWithPrefix(const QFileInfoList& files, const QString& prefix)
{
    QFileInfoList matching;
    // No match means no preference: callers then use their whole list.
    if (prefix.isEmpty())
        return matching;
    for (const QFileInfo& info : files) {
        if (info.completeBaseName().startsWith(prefix, Qt::CaseInsensitive))
            matching.append(info);
    }
    return matching;
}

// The only sub-folder of dir (zip archives often hold one top folder).
QString onlySubFolder(const QDir& dir)
{
    QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // macOS adds this folder to the zips it makes; counted, it would hide the single real folder.
    folders.removeAll(QStringLiteral("__MACOSX"));
    return folders.size() == 1 ? dir.filePath(folders.first()) : QString();
}

bool canvasFits(const QSize& size)
{
    // QImageReader reports an unknown size as -1 x -1, which fails here as well.
    return size.width() > 0 && size.height() > 0 && size.width() <= VFlashSource::kMaxCanvasSide
        && size.height() <= VFlashSource::kMaxCanvasSide;
}

} // namespace

bool VFlashSource::pictureAllowed(const QString& file, QString* reason)
{
    return VPictureGuard::checkFile(file, kMaxCanvasSide, qint64(kMaxCanvasSide) * kMaxCanvasSide, reason);
}

std::shared_ptr<const VFlashSource> VFlashSource::open(const QString& name, const QString& path, QString* error)
{
    if (path.isEmpty()) {
        setFlashError(error, QStringLiteral("empty folder"));
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot be used.
    std::shared_ptr<VFlashSource> source(new VFlashSource);
    source->m_name = name;
    const QFileInfo info(path);
    bool ok = false;
    if (info.isFile()) {
        if (isMovieFile(info))
            ok = source->openMovie(info.absoluteFilePath(), error);
        else
            setFlashError(error, QStringLiteral("not a GIF/WebP file"));
    } else if (info.isDir()) {
        const QDir dir(path);
        // The named sub-folder wins over the folder itself. A sub-folder without anything playable
        // is not final: the folder is tried next.
        if (isPlainName(name) && QFileInfo(dir.filePath(name)).isDir())
            ok = source->openFolder(QDir(dir.filePath(name)), error);
        // Text from a failed first try stays in *error even if this one succeeds, so success is
        // told by the returned pointer.
        if (!ok)
            ok = source->openFolder(dir, error);
    } else {
        setFlashError(error, QStringLiteral("folder not found"));
    }
    if (!ok)
        return nullptr;
    return source;
}

QString VFlashSource::kindText() const
{
    switch (m_kind) {
    case SpriteSheet:
        return QStringLiteral("spritesheet");
    case ImageSequence:
        return QStringLiteral("sequence");
    case Movie:
        return QStringLiteral("movie");
    }
    return QString();
}

bool VFlashSource::openFolder(const QDir& dir, QString* error, int depth)
{
    // The index file settles the kind: when it cannot be used, the folder fails instead of having
    // its loose images played as a sequence.
    if (QFileInfo::exists(dir.filePath(VSpriteSheetIndex::fileName()))) {
        if (openSpriteSheet(dir))
            return true;
        setFlashError(error, QStringLiteral("broken sprite sheet"));
        return false;
    }
    const QFileInfoList files = sortedFiles(dir);
    QFileInfoList images;
    QFileInfoList movies;
    for (const QFileInfo& info : files) {
        if (isSequenceFile(info))
            images.append(info);
        else if (isMovieFile(info))
            movies.append(info);
    }
    // Images win over movies: one PNG beside a GIF makes the folder a one-frame sequence.
    if (!images.isEmpty()) {
        const QFileInfoList named = filesWithPrefix(images, m_name);
        // Set here because openSequence() gets the files without their folder.
        m_location = dir.absolutePath();
        return openSequence(named.isEmpty() ? images : named, error);
    }
    if (!movies.isEmpty()) {
        const QFileInfoList named = filesWithPrefix(movies, m_name);
        // An exact name beats natural order: for "hug", "hug 2.gif" sorts before "hug.gif", yet
        // "hug.gif" is chosen. After that comes the first name with the prefix, then the first
        // movie.
        auto exact = std::find_if(named.begin(), named.end(), [this](const QFileInfo& info) {
            return info.completeBaseName().compare(m_name, Qt::CaseInsensitive) == 0;
        });
        const QFileInfo& chosen = exact != named.end() ? *exact : (named.isEmpty() ? movies.first() : named.first());
        return openMovie(chosen.absoluteFilePath(), error);
    }
    // Reached when the folder has neither images nor movies. With two or more sub-folders there is
    // no telling which one is meant, so none is entered.
    const QString inner = depth < kMaxFolderDepth ? onlySubFolder(dir) : QString();
    if (!inner.isEmpty())
        return openFolder(QDir(inner), error, depth + 1);
    setFlashError(error, QStringLiteral("no frames"));
    return false;
}

bool VFlashSource::openSpriteSheet(const QDir& dir)
{
    // The reader hands over ownership of the sheet. The second form of the index is tried only
    // when the first gives nothing.
    std::unique_ptr<SpriteSheetVo> sheet(VSpriteSheetIndex::read(dir.path(), false));
    if (!sheet)
        sheet.reset(VSpriteSheetIndex::read(dir.path(), true));
    if (!sheet || !canvasFits(QSize(sheet->width, sheet->height)))
        return false;
    // All frames are checked before any member is set; a single one outside the canvas rejects the
    // whole sheet.
    for (const SpriteFrameVo& vo : qAsConst(sheet->frames)) {
        if (!VSpriteSheetIndex::isInsideCanvas(vo, sheet->width, sheet->height))
            return false;
    }
    m_kind = SpriteSheet;
    m_location = dir.absolutePath();
    m_canvas = QSize(sheet->width, sheet->height);
    m_frames.reserve(sheet->frames.size());
    for (const SpriteFrameVo& vo : sheet->frames) {
        VFlashFrame frame;
        frame.file = vo.imagePath;
        frame.rect = QRect(vo.x, vo.y, vo.width, vo.height);
        frame.delayMs = sheet->interval;
        frame.cacheKey = cacheKeyOf(QFileInfo(vo.imagePath));
        m_frames.append(frame);
    }
    // An index that lists no frames counts as a failure.
    return !m_frames.isEmpty();
}

bool VFlashSource::openSequence(const QFileInfoList& files, QString* error)
{
    QString refusal;
    if (!pictureAllowed(files.first().absoluteFilePath(), &refusal)) {
        setFlashError(error, QStringLiteral("image %1 refused: %2").arg(files.first().fileName(), refusal));
        return false;
    }
    QImageReader reader(files.first().absoluteFilePath());
    // The first file in natural order sets the canvas for the whole sequence; its size is asked
    // for without decoding the picture.
    const QSize size = reader.size();
    if (!reader.canRead() || !canvasFits(size)) {
        setFlashError(error, QStringLiteral("unreadable or oversized image %1").arg(files.first().fileName()));
        return false;
    }
    if (files.size() > kMaxFrames)
        qWarning().noquote() << kFlashSourceTag << "too many frames, keeping" << kMaxFrames << "of" << files.size();
    m_kind = ImageSequence;
    m_canvas = size;
    // Files past the limit are dropped from the end; 1000 frames at 40 ms still make 40 seconds.
    const int count = std::min<int>(files.size(), kMaxFrames);
    m_frames.reserve(count);
    for (int i = 0; i < count; ++i) {
        VFlashFrame frame;
        frame.file = files.at(i).absoluteFilePath();
        frame.delayMs = kSequenceIntervalMs;
        frame.cacheKey = cacheKeyOf(files.at(i));
        m_frames.append(frame);
    }
    return true;
}

bool VFlashSource::openMovie(const QString& file, QString* error)
{
    QString refusal;
    if (!pictureAllowed(file, &refusal)) {
        setFlashError(error, QStringLiteral("movie %1 refused: %2").arg(QFileInfo(file).fileName(), refusal));
        return false;
    }
    QImageReader reader(file);
    const QSize size = reader.size();
    if (!reader.canRead() || !canvasFits(size)) {
        setFlashError(error, QStringLiteral("unreadable or oversized movie %1").arg(QFileInfo(file).fileName()));
        return false;
    }
    // imageCount() is 0 when the format cannot tell the number, so at least one frame is assumed.
    const int count = std::clamp(reader.imageCount(), 1, kMaxFrames);
    m_kind = Movie;
    m_location = file;
    m_canvas = size;
    const QString key = cacheKeyOf(QFileInfo(file));
    m_frames.reserve(count);
    for (int i = 0; i < count; ++i) {
        VFlashFrame frame;
        frame.file = file;
        // All frames share one file, so the index keeps their keys apart: "...#0", "...#1". The
        // delay stays 0 and the rectangle null, which leaves timing to the decoded frame and
        // centres it on the canvas.
        frame.cacheKey = key + QLatin1Char('#') + QString::number(i);
        m_frames.append(frame);
    }
    return true;
}
