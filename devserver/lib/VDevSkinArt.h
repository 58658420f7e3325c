#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The window skin pictures under "/res/app/images/skin/", drawn to the
// layers that show them. The frame (any name but the top ornament's) is a
// nine-part border image cut 200 pixels in from each side; its layer reaches
// 44 pixels left of the window, 47 right, 36 above and 5 below, so only that
// band is painted (a crimson band with gold edges and a small gold flower in
// each corner) and everything over the window stays transparent. The top
// ornament ("skin_overlay*") is a crest of kOrnamentWidth x kOrnamentHeight
// whose layer starts 53 pixels above the window: it ends at the window's top
// edge.
namespace VDevSkinArt {

constexpr const char* kRoutePrefix = "/res/app/images/skin/";
constexpr int kFrameSide = 480;
constexpr int kCut = 200;
// The band around the window, in frame pixels.
constexpr int kBandLeft = 44;
constexpr int kBandTop = 36;
constexpr int kBandRight = 47;
constexpr int kBandBottom = 5;
constexpr int kOrnamentWidth = 280;
constexpr int kOrnamentHeight = 53;

QImage frame();
QImage topOrnament();
// The picture for a file name of the folder, as PNG bytes.
QByteArray png(const QString& fileName);

} // namespace VDevSkinArt
