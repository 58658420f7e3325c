#pragma once

#include "SpriteSheetVo.h"

#include <QString>

#include <functional>

class QObject;

// Sprite sheets made from movie effects (MP4, animated WebP/GIF): every frame
// as a raw RGBA8888 file plus an index file in the sheet's folder.
// `trimmed` (the bool of the calls below): each frame is cut to the box of its
// non-transparent pixels and placed by its x/y offset (full frames have 0/0);
// a sheet on disk is only taken for the same setting it was made with.
class VideoMovieUtils
{
public:
    using SpriteFrameVo = ::SpriteFrameVo;
    using SpriteSheetVo = ::SpriteSheetVo;
    using SheetCallback = std::function<void(SpriteSheetVo*)>;

    static constexpr int kMaxFrames = 1000;
    static constexpr int kMaxCanvasSide = 4096;
    static constexpr int kDefaultInterval = 40;

    // "<dir>/<name without last suffix>_frames" for "<dir>/<name>.<suffix>"; "" for "".
    static QString getSaveFolderFromFilePath(const QString& filePath);

    // True when spriteFolder holds a complete sheet made with `trimmed`: then
    // `sheet` is a new object the caller owns; otherwise it is set to nullptr.
    static bool getSpriteSheet(const QString& spriteFolder, SpriteSheetVo*& sheet, bool trimmed);

    // Decodes filePath on the thread pool (kind "mp42png": MP4; "webp2png": WebP,
    // also animated, or any picture Qt reads), replaces the frames in saveFolder
    // and hands the sheet (owned by the callback) or nullptr on failure to the
    // callback. With a parent the callback runs on the parent's thread and not at
    // all once the parent is destroyed; without one it runs on the pool thread.
    // At most kMaxFrames frames are kept.
    static void convertMovieFileToPngs(QObject* parent, const QString& kind, const QString& filePath,
                                       const QString& saveFolder, bool trimmed, SheetCallback callback);
};
