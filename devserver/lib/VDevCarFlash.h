#pragma once

#include <QByteArray>
#include <QString>

struct VDevHttpReply;
struct VDevHttpRequest;

// The car animations of the car table under "/res/app/flash/car/<name>.zip":
// a zip with one folder of a few drawn PNG frames (the image-sequence layout
// of the animation player), made on first request. Names outside
// [A-Za-z0-9_] get 404.
class VDevCarFlash
{
public:
    static constexpr char kRoutePrefix[] = "/res/app/flash/car/";
    static constexpr int kFrames = 6;

    static VDevHttpReply answer(const VDevHttpRequest& request);
    static QByteArray makeZip(const QString& name);
};
