#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// The animations the served gift table names, drawn in the gift's colour:
//  "/res/app/flash/gift/<animation>.zip"  a present that drops in, opens and
//                                         lets out sparks under a ribbon;
//  "/res/app/flash/giftbg/<name>.zip"     the glow that turns behind the gift's
//                                         server-wide banner, of that banner's
//                                         animation area (the rows'
//                                         "bgAnimation", "bgAndAnimation").
// Each a zip of "<name>/<name>_<n>.png" as the flash table's animations are;
// 404 for a name no row of the table has.
class VDevGiftFlash
{
public:
    static constexpr const char* kGiftPrefix = "/res/app/flash/gift/";
    static constexpr const char* kBackgroundPrefix = "/res/app/flash/giftbg/";
    static constexpr int kGiftFrames = 20;
    static constexpr int kGiftSide = 280;
    static constexpr int kBackgroundFrames = 12;
    static constexpr int kBackgroundWidth = 340;
    static constexpr int kBackgroundHeight = 120;

    static VDevModuleRows rows(VDevServer& server);
};
