#pragma once

#include <QString>

struct SpriteFrameVo;
struct SpriteSheetVo;

// The index file of a sprite-sheet folder ("spritesheet.json"): canvas,
// interval and the frames with their file names inside the folder.
class VSpriteSheetIndex
{
public:
    static QString fileName();
    static QString frameFileName(int index);
    static bool isFrameFileName(const QString& name);
    // True when the frame is not empty and lies wholly on a canvas of that size.
    static bool isInsideCanvas(const SpriteFrameVo& frame, int canvasWidth, int canvasHeight);

    // Writes the index last, atomically: a folder has an index only when complete.
    static bool write(const QString& folder, const SpriteSheetVo& sheet, bool trimmed);
    // A new sheet when the index is valid, made with `trimmed` and every frame
    // file has its exact size; nullptr otherwise.
    static SpriteSheetVo* read(const QString& folder, bool trimmed);
};
