#pragma once

#include "VFlashFrame.h"

#include <QSize>
#include <QString>
#include <QVector>

#include <memory>

class QDir;
class QFileInfo;
using QFileInfoList = QList<QFileInfo>;

// An animation found in a local folder; immutable once opened, so decoding
// threads may share it.
//
// Folder layout, looked up in "<path>/<name>" first, then in "<path>" itself
// (a zip with one top folder is looked into as well):
//  1. a sprite sheet: "spritesheet.json" with raw RGBA8888 frame files
//     (Helpkit's VSpriteSheetIndex format, trimmed or not);
//  2. an image sequence: PNG/JPEG/BMP files in natural order ("x_2.png"
//     before "x_10.png"); when some names start with <name>, only those;
//     shown every kSequenceIntervalMs;
//  3. a GIF or WebP movie played through QMovie, "<name>.gif"/"<name>.webp"
//     first, else the first one in natural order. <path> may also be the
//     movie file itself.
class VFlashSource
{
public:
    enum Kind
    {
        SpriteSheet,
        ImageSequence,
        Movie,
    };

    static constexpr int kSequenceIntervalMs = 40;
    static constexpr int kMaxFrames = 1000;
    static constexpr int kMaxCanvasSide = 4096;

    // True when the picture file's headers allow decoding it within
    // kMaxCanvasSide (VPictureGuard); false with the cause in *reason.
    static bool pictureAllowed(const QString& file, QString* reason = nullptr);

    // Nullptr with *error set when nothing playable is there.
    static std::shared_ptr<const VFlashSource> open(const QString& name, const QString& path, QString* error = nullptr);

    Kind kind() const { return m_kind; }
    QString name() const { return m_name; }
    // The folder (or movie file) the frames come from.
    QString location() const { return m_location; }
    QSize canvas() const { return m_canvas; }
    int frameCount() const { return m_frames.size(); }
    const VFlashFrame& frame(int index) const { return m_frames.at(index); }
    QString kindText() const;

private:
    VFlashSource() = default;

    bool openFolder(const QDir& dir, QString* error, int depth = 0);
    bool openSpriteSheet(const QDir& dir);
    bool openSequence(const QFileInfoList& files, QString* error);
    bool openMovie(const QString& file, QString* error);

    Kind m_kind = ImageSequence;
    QString m_name;
    QString m_location;
    QSize m_canvas;
    QVector<VFlashFrame> m_frames;
};
