#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The voice room's resident banners on the local server:
// "ActivityCmd.getBannerTipsByType" answers the caller's tip numbers by
// banner id of VoiceBanner.json (kept per user, demoTips() until changed,
// one id no row has), refused with kRefused in the refused mode. The room
// buoy of the banner titles ("ActivityResult.RoomBuoyInfo") goes to a room
// with setRoomBuoy.
class VDevVoiceBannerCommands
{
public:
    static constexpr int kRefused = 2461;
    enum class Mode
    {
        Normal,
        Refused
    };

    static QMap<int, int> demoTips();

    static VDevModuleRows rows(VDevServer& server);
    // Any thread.
    static void setMode(VDevServer& server, Mode mode);
    static QMap<int, int> tips(VDevServer& server, const QString& userId);
    // Sets one tip and tells the user with "ActivityResult.BannerTip".
    static void setTip(VDevServer& server, const QString& userId, int bannerId, int tipNum);
    // Sends the room its buoy push with these stage fields ("activityId"
    // "A172" or "A179", "leftTime" seconds, "targetNum", "userId", ...).
    static void setRoomBuoy(VDevServer& server, const QString& roomId, const QVariantMap& fields);
};
