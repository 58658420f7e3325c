#pragma once

#include "SpriteFrameVo.h"

#include <QMetaType>
#include <QVector>

// The frames of a movie effect, shown one after the other every `interval` ms
// on a canvas of width x height.
struct SpriteSheetVo
{
    QVector<SpriteFrameVo> frames;
    int interval = 0;
    int width = 0;
    int height = 0;

    // A new copy; the caller owns it.
    SpriteSheetVo* clone() const;
};

Q_DECLARE_METATYPE(SpriteSheetVo*)
