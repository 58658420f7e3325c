#pragma once

#include "VDevHttpReply.h"
#include "VDevUserDataCommands.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

class VDevServer;
struct VDevHook;
struct VDevModuleRows;

// The real-name authentication of the demo users (users.json:
// "realNameCheck", "certificationStatus", "rewardSettings"):
// - "UserItemsCmd.getIsExistRewardSettings": "isExist" when the user has rewards,
//   kUnderReview while a submitted certification is under review;
// - "UserItemsCmd.getRewardSettings": the user's rewards ("@" in front of an
//   icon stands for the server's own address), 3501 without any;
// - "UserCertificationCmd.postUserCertification": only for the session's user,
//   with a checked 18-character number, a name that is not blank and two
//   different type-4 upload paths issued to this session and uploaded; puts
//   the user under review (status 0). Approval (status 2) comes from approve()
//   or "POST /admin/certify?userId=…" (admin token), which also push
//   "BroadcastResult.consumeTipsBroadCast" {type 2, status false};
// - the first "RoomCmd.enter" of each session of a flagged user pushes
//   "BroadcastResult.consumeTipsBroadCast" {type 2, status true};
// - the reward icons under "/res/reward/".
// Certification statuses: 0 under review, 1 none, -1 refused, 2 certified.
class VDevRealNameCommands
{
public:
    static constexpr const char* kCertifyPath = "/admin/certify";
    static constexpr const char* kRewardIconPrefix = "/res/reward/";

    static constexpr int kNoRewards = VDevUserDataCommands::kNoRewards;
    static constexpr int kBadIdCard = 4101;
    static constexpr int kNoName = 4102;
    static constexpr int kBadPictures = 4103;
    static constexpr int kUnderReview = 4104;
    static constexpr int kCertified = 4105;

    static VDevModuleRows rows(VDevServer& server);
    // The first accepted entry of a session of a flagged user pushes the check.
    static VDevHook entryHook(VDevServer& server);

    static int certificationStatus(VDevServer& server, const QString& userId);
    static void setCertificationStatus(VDevServer& server, const QString& userId, int status);
    // Certifies the user (status 2) and tells its sessions the check is over.
    static void approve(VDevServer& server, const QString& userId);
    // The ISO 7064 MOD 11-2 check of an 18-character identity number.
    static bool isValidIdNumber(const QString& number);

    // Test modes of "UserItemsCmd.getIsExistRewardSettings".
    enum class ExistMode
    {
        FromData,
        No,
        Refused,
        WithoutMessage,
    };
    static void setExistMode(VDevServer& server, ExistMode mode);
    // "UserItemsCmd.getRewardSettings" answers count generated rewards
    // (-1: the user's own); a refusal code other than 0 refuses it.
    static void setRewardCount(VDevServer& server, int count);
    static void setRewardRefusal(VDevServer& server, int code, const QString& text);
    // What the entry push of a flagged user carries (type 2 and true unless set;
    // an invalid status leaves the field out).
    static void setEntryTips(VDevServer& server, int type, const QVariant& status);
    // "UserResult.RealNameTipBroadcast" to the user when it is in a room.
    static bool sendRealNameTip(VDevServer& server, const QString& userId);

    static QByteArray rewardIconPng(const QString& path);
};
