// The index of a sprite-sheet folder. The frame files the index names are
// laid out with the sizes it gives, so that reading goes past the file
// checks; a sheet that reads must keep every frame on its canvas.

#include "FuzzSupport.h"
#include "SpriteSheetVo.h"
#include "VSpriteSheetIndex.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {
constexpr qint64 kMaxFrameFileBytes = 64 * 1024;
constexpr int kMaxFrameFiles = 16;

// Frame files named by the index, each width x height x 4 bytes.
void layOutFrames(const QString& folder, const QByteArray& index)
{
    const QJsonArray frames = QJsonDocument::fromJson(index).object().value(QStringLiteral("frames")).toArray();
    for (int i = 0; i < frames.size() && i < kMaxFrameFiles; ++i) {
        const QJsonObject frame = frames.at(i).toObject();
        const QString name = frame.value(QStringLiteral("file")).toString();
        const qint64 bytes
            = qint64(frame.value(QStringLiteral("width")).toInt()) * frame.value(QStringLiteral("height")).toInt() * 4;
        if (VSpriteSheetIndex::isFrameFileName(name) && bytes > 0 && bytes <= kMaxFrameFileBytes)
            CvFuzz::writeFile(folder + QLatin1Char('/') + name, QByteArray(static_cast<int>(bytes), '\x7f'));
    }
}

void checkSheet(const SpriteSheetVo& sheet)
{
    for (const SpriteFrameVo& frame : sheet.frames) {
        if (frame.x < 0 || frame.y < 0 || frame.width <= 0 || frame.height <= 0
            || qint64(frame.x) + frame.width > sheet.width || qint64(frame.y) + frame.height > sheet.height)
            CvFuzz::fail("a frame of the sheet lies outside its canvas");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app();
    const QByteArray index = CvFuzz::bytesOf(data, size);
    const QString folder = CvFuzz::freshFolder(CvFuzz::scratchPath(QStringLiteral("sheet")));
    CvFuzz::writeFile(folder + QLatin1Char('/') + VSpriteSheetIndex::fileName(), index);
    layOutFrames(folder, index);
    for (bool trimmed : { false, true }) {
        const std::unique_ptr<SpriteSheetVo> sheet(VSpriteSheetIndex::read(folder, trimmed));
        if (sheet)
            checkSheet(*sheet);
    }
    return 0;
}
