#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// Banner tips and the room angel of the local server: the caller's tip
// numbers by banner id ("ActivityCmd.getActivityBannerTip", kept per user,
// kDemoTips until changed), the room's angel activity (a room record's
// "angel", kept per room; the reply of "ActivityCmd.getRoomAngelInfo"; its
// award page kAngelRankPage and the banners' jump pages are
// VDevActivityPages'); the pictures of the room's small banner: the video
// banners of the Banner table drawn with their titles, and the
// first-recharge page (H5 define 46) showing its two offer items.
class VDevBannerCommands
{
public:
    // Banner id -> tip number every user starts with.
    static QMap<int, int> demoTips();
    static constexpr const char* kAngelRankPage = "activity/angel/rank.html";
    static constexpr const char* kFirstChargePage = "/h5/firstRecharge/banner.html";
    static constexpr const char* kVideoBannerPrefix = "/res/app/images/banner/video_";
    // The code of a tip request while tips are refused.
    static constexpr int kTipsRefused = 2471;

    static VDevModuleRows rows(VDevServer& server);

    // The user's tip numbers.
    static QMap<int, int> bannerTips(VDevServer& server, const QString& userId);
    // Sets one tip and tells the user with "ActivityResult.BannerTip".
    static void setBannerTip(VDevServer& server, const QString& userId, int bannerId, int tipNum);
    // Tip requests answered with kTipsRefused while on.
    static void setTipsRefused(VDevServer& server, bool refused);
    // The room's angel as reply or push fields ("roomId", "currentNum",
    // "completeNum", "status", "startNum"); empty for a room without one.
    static QVariantMap roomAngelFields(VDevServer& server, const QString& roomId);
    // Changes the room's angel values (merged) and tells the room with
    // "ActivityResult.RoomAngelInfo".
    static void setRoomAngel(VDevServer& server, const QString& roomId, const QVariantMap& fields);
};
