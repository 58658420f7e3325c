/*
 * Turns decoded frames into a folder of raw RGBA files plus an index. begin() clears the folder,
 * addFrame() converts each picture and hands the chosen box to storeFrame(), and finish() adds
 * canvas and interval before writing the index. The sheet grows in m_sheet, whose frame count also
 * numbers the files, while m_failed blocks addFrame() and finish() after an error. Call begin()
 * first, then addFrame() per frame, then finish(), or abort() to delete the files.
 */
#include "VSpriteSheetWriter.h"

#include "VideoMovieUtils.h"
#include "VSpriteSheetIndex.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>

namespace {
// The box of the pixels whose alpha is not 0; the (clear) pixel at 0/0 for a fully clear frame.
QRect opaqueBox(const QImage& rgba)
{
    // The start values are inverted so that the first visible pixel sets all four edges, and right
    // stays -1 when there is none. A lone visible pixel at 5/7 gives a 1x1 box, as QRect counts
    // both corners in.
    int left = rgba.width(), top = rgba.height(), right = -1, bottom = -1;
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* row = rgba.constScanLine(y);
        for (int x = 0; x < rgba.width(); ++x) {
            if (row[x * 4 + 3] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return QRect(0, 0, 1, 1);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

VSpriteSheetWriter::VSpriteSheetWriter(const QString& folder, bool trimmed)
    : m_folder(folder)
    , m_trimmed(trimmed)
{
}

bool VSpriteSheetWriter::begin()
{
    // QDir takes an empty path for the current directory, where the removals below would then
    // delete files.
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return false;
    QDir dir(m_folder);
    // The index goes first, so an interrupted cleanup leaves no index beside missing frames.
    dir.remove(VSpriteSheetIndex::fileName());
    removeFrameFiles();
    return true;
}

bool VSpriteSheetWriter::addFrame(const QImage& frame, int delayMs)
{
    // A null frame is refused without setting m_failed, so the frames stored so far can still be
    // finished.
    if (m_failed || frame.isNull())
        return false;
    // The first frame fixes the canvas; later frames of another size are stretched to it.
    if (m_canvas.isEmpty()) {
        m_canvas = frame.size();
        if (m_canvas.width() > VideoMovieUtils::kMaxCanvasSide || m_canvas.height() > VideoMovieUtils::kMaxCanvasSide) {
            m_failed = true;
            return false;
        }
    }
    QImage rgba = frame.convertToFormat(QImage::Format_RGBA8888);
    if (rgba.size() != m_canvas)
        rgba = rgba.scaled(m_canvas, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QRect box = m_trimmed ? opaqueBox(rgba) : rgba.rect();
    if (!storeFrame(rgba, box)) {
        m_failed = true;
        return false;
    }
    if (delayMs > 0) {
        m_delaySum += delayMs;
        ++m_delayCount;
    }
    return true;
}

bool VSpriteSheetWriter::storeFrame(const QImage& rgba, const QRect& box)
{
    SpriteFrameVo frame;
    frame.x = box.x();
    frame.y = box.y();
    frame.width = box.width();
    frame.height = box.height();
    frame.imagePath = QDir(m_folder).filePath(VSpriteSheetIndex::frameFileName(m_sheet.frames.size()));
    QFile file(frame.imagePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Rows are written without padding and cut to the box, so a 10x5 box gives exactly 10 * 5 * 4
    // = 200 bytes.
    const qint64 rowBytes = qint64(box.width()) * 4;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const char* row = reinterpret_cast<const char*>(rgba.constScanLine(y)) + qint64(box.x()) * 4;
        if (file.write(row, rowBytes) != rowBytes)
            return false;
    }
    if (!file.flush())
        return false;
    m_sheet.frames.append(frame);
    return true;
}

SpriteSheetVo* VSpriteSheetWriter::finish()
{
    if (m_failed || m_sheet.frames.isEmpty())
        return nullptr;
    m_sheet.width = m_canvas.width();
    m_sheet.height = m_canvas.height();
    // Adding half the count rounds the mean to the nearest: delays 40 and 41 give (81 + 1) / 2 =
    // 41.
    m_sheet.interval = m_delayCount > 0 ? int(std::max<qint64>(1, (m_delaySum + m_delayCount / 2) / m_delayCount))
                                        : VideoMovieUtils::kDefaultInterval;
    if (!VSpriteSheetIndex::write(m_folder, m_sheet, m_trimmed)) {
        m_failed = true;
        return nullptr;
    }
    return m_sheet.clone();
}

void VSpriteSheetWriter::abort()
{
    QDir(m_folder).remove(VSpriteSheetIndex::fileName());
    removeFrameFiles();
    m_sheet.frames.clear();
}

int VSpriteSheetWriter::frameCount() const
{
    return m_sheet.frames.size();
}

bool VSpriteSheetWriter::failed() const
{
    return m_failed;
}

void VSpriteSheetWriter::removeFrameFiles() const
{
    QDir dir(m_folder);
    const QStringList names = dir.entryList({ QStringLiteral("frame_*.rgba") }, QDir::Files);
    for (const QString& name : names) {
        if (VSpriteSheetIndex::isFrameFileName(name))
            dir.remove(name);
    }
}
