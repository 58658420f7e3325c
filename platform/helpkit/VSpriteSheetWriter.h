#pragma once

#include "SpriteSheetVo.h"

#include <QSize>
#include <QString>

class QImage;

// Writes the frames of one conversion into a sprite-sheet folder.
class VSpriteSheetWriter
{
public:
    VSpriteSheetWriter(const QString& folder, bool trimmed);

    // Creates the folder and removes an earlier sheet (index and frame files).
    bool begin();
    // Stores one frame; delayMs <= 0 means unknown. False when writing failed.
    bool addFrame(const QImage& frame, int delayMs);
    // Writes the index and returns the sheet (the caller owns it), nullptr on failure.
    SpriteSheetVo* finish();
    // Removes what was written.
    void abort();

    int frameCount() const;
    bool failed() const;

private:
    bool storeFrame(const QImage& rgba, const QRect& box);
    void removeFrameFiles() const;

    QString m_folder;
    bool m_trimmed;
    bool m_failed = false;
    QSize m_canvas;
    qint64 m_delaySum = 0;
    int m_delayCount = 0;
    SpriteSheetVo m_sheet;
};
