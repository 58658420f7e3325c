#pragma once

#include <QString>

// One frame of a sprite sheet: its place on the canvas and its raw RGBA8888
// file (width x height x 4 bytes, rows top to bottom, no header).
struct SpriteFrameVo
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QString imagePath;
};
