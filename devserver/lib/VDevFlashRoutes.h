#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class QImage;
class VDevServer;
struct VDevModuleRows;
struct VDevHttpReply;
struct VDevHttpRequest;

// Animations of the effect players, generated on request:
//  "/res/app/flash/<name>.zip"       a frame animation of the flash table: a zip
//                                    holding "<name>/<name>_<n>.png" (the gift
//                                    table's in "gift/" and "giftbg/": VDevGiftFlash);
//  "/res//app/logo/flash/<name>",
//  "/res/app/logo/giftanimation/<name>"
//                                    activity and effect animations: a small MP4
//                                    for ".mp4", an animated WebP for ".webp", else
//                                    the same zip (".zip" dropped from the name).
// Names other than [A-Za-z0-9_.-] without ".." get 404.
class VDevFlashRoutes
{
public:
    static constexpr int kFrames = 6;
    static constexpr int kSide = 64;

    static VDevModuleRows rows(VDevServer& server);
    // The names of the animations drawn for themselves (every other name
    // gets the walking disc).
    static QStringList drawnAnimations();
    static VDevHttpReply answer(const VDevHttpRequest& request);
    // The zip of a frame animation; empty when the name is not plain.
    static QByteArray frameAnimationZip(const QString& name);
    // A zip of the frames "<name>/<name>_<n>.png", n = 1 … frames, drawn by
    // frame(n); empty when the name is not plain or writing fails.
    static QByteArray framesZip(const QString& name, int frames, const std::function<QImage(int n)>& frame);
};
