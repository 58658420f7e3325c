/*
 * Stores the description of a sprite sheet as JSON beside its raw frame files and reads it back.
 * The index holds the canvas, the interval and a file name with a rectangle for each frame; the
 * pixel files themselves are not written here. Reading checks the canvas first, because the frames
 * are then tested against it, and compares each frame's file size with its rectangle. One bad
 * entry rejects the whole sheet.
 */
#include "VSpriteSheetIndex.h"

#include "SpriteSheetVo.h"
#include "VideoMovieUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <memory>

namespace {
constexpr int kIndexVersion = 1;
constexpr qint64 kMaxIndexBytes = 1024 * 1024;
const QString kFormat = QStringLiteral("rgba8888");

// Only the bare file name is stored, so the folder can be moved; readFrame adds the folder again.
QJsonObject frameObject(const SpriteFrameVo& frame)
{
    return QJsonObject { { QStringLiteral("file"), QFileInfo(frame.imagePath).fileName() },
                         { QStringLiteral("x"), frame.x },
                         { QStringLiteral("y"), frame.y },
                         { QStringLiteral("width"), frame.width },
                         { QStringLiteral("height"), frame.height } };
}

// Missing or non-numeric values turn into -1 or 0, which isInsideCanvas refuses.
bool readFrame(const QDir& dir, const QJsonObject& object, const SpriteSheetVo& sheet, SpriteFrameVo& frame)
{
    const QString file = object.value(QStringLiteral("file")).toString();
    frame.x = object.value(QStringLiteral("x")).toInt(-1);
    frame.y = object.value(QStringLiteral("y")).toInt(-1);
    frame.width = object.value(QStringLiteral("width")).toInt(0);
    frame.height = object.value(QStringLiteral("height")).toInt(0);
    // The name is tested before it is joined to the folder, so an entry such as "../x" cannot lead
    // outside it.
    if (!VSpriteSheetIndex::isFrameFileName(file)
        || !VSpriteSheetIndex::isInsideCanvas(frame, sheet.width, sheet.height))
        return false;
    frame.imagePath = dir.filePath(file);
    const QFileInfo info(frame.imagePath);
    // Four bytes per pixel without padding: a 100x50 frame needs exactly 20000 bytes, so a cut-off
    // file is refused.
    return info.isFile() && info.size() == qint64(frame.width) * frame.height * 4;
}

bool readCanvas(const QJsonObject& root, bool trimmed, SpriteSheetVo& sheet)
{
    // The default for "trimmed" is the opposite of what is wanted, so an index without that flag
    // does not match.
    if (root.value(QStringLiteral("version")).toInt() != kIndexVersion
        || root.value(QStringLiteral("format")).toString() != kFormat
        || root.value(QStringLiteral("trimmed")).toBool(!trimmed) != trimmed)
        return false;
    sheet.interval = root.value(QStringLiteral("interval")).toInt(0);
    sheet.width = root.value(QStringLiteral("width")).toInt(0);
    sheet.height = root.value(QStringLiteral("height")).toInt(0);
    return sheet.interval > 0 && sheet.width > 0 && sheet.height > 0 && sheet.width <= VideoMovieUtils::kMaxCanvasSide
        && sheet.height <= VideoMovieUtils::kMaxCanvasSide;
}
} // namespace

QString VSpriteSheetIndex::fileName()
{
    return QStringLiteral("spritesheet.json");
}

// Four digits are the least, not the most: 7 gives "frame_0007.rgba", 12345 gives
// "frame_12345.rgba". isFrameFileName takes up to six digits.
QString VSpriteSheetIndex::frameFileName(int index)
{
    return QStringLiteral("frame_%1.rgba").arg(index, 4, 10, QLatin1Char('0'));
}

bool VSpriteSheetIndex::isFrameFileName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^frame_[0-9]{4,6}\\.rgba$"));
    return pattern.match(name).hasMatch();
}

bool VSpriteSheetIndex::isInsideCanvas(const SpriteFrameVo& frame, int canvasWidth, int canvasHeight)
{
    // Sums in 64 bits: x near INT_MAX plus a width must not wrap into the canvas.
    return frame.x >= 0 && frame.y >= 0 && frame.width > 0 && frame.height > 0
        && qint64(frame.x) + frame.width <= canvasWidth && qint64(frame.y) + frame.height <= canvasHeight;
}

// The frame files must be in the folder, at their full size, before read accepts the index.
bool VSpriteSheetIndex::write(const QString& folder, const SpriteSheetVo& sheet, bool trimmed)
{
    QJsonArray frames;
    for (const SpriteFrameVo& frame : sheet.frames)
        frames.append(frameObject(frame));
    const QJsonObject root {
        { QStringLiteral("version"), kIndexVersion }, { QStringLiteral("format"), kFormat },
        { QStringLiteral("trimmed"), trimmed },       { QStringLiteral("interval"), sheet.interval },
        { QStringLiteral("width"), sheet.width },     { QStringLiteral("height"), sheet.height },
        { QStringLiteral("frames"), frames }
    };
    // The text goes to a temporary file that takes the final name at commit, so a failed write
    // leaves an earlier index as it was. commit also reports errors of the write before it.
    QSaveFile file(QDir(folder).filePath(fileName()));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    return file.commit();
}

// The caller owns the result. Null means there is no usable index for this trimmed setting.
SpriteSheetVo* VSpriteSheetIndex::read(const QString& folder, bool trimmed)
{
    if (folder.isEmpty())
        return nullptr;
    const QDir dir(folder);
    QFile file(dir.filePath(fileName()));
    // The size is tested before readAll, so an oversized file is not loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxIndexBytes)
        return nullptr;
    // Text that is not a JSON object gives an empty object, which readCanvas refuses for its
    // missing version.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    auto sheet = std::make_unique<SpriteSheetVo>();
    if (!readCanvas(root, trimmed, *sheet))
        return nullptr;
    const QJsonArray frames = root.value(QStringLiteral("frames")).toArray();
    if (frames.isEmpty() || frames.size() > VideoMovieUtils::kMaxFrames)
        return nullptr;
    sheet->frames.reserve(frames.size());
    for (const QJsonValue& value : frames) {
        SpriteFrameVo frame;
        if (!readFrame(dir, value.toObject(), *sheet, frame))
            return nullptr;
        sheet->frames.append(frame);
    }
    // Until here the unique_ptr frees the half-filled sheet on the early returns.
    return sheet.release();
}
