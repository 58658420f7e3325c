/*
 * Answers four client commands from demo data: the gift-box tab, a room's anchor level, an
 * anchor's top fans and an activity's award list. rows binds each command to a free function here,
 * which either refuses the request or builds the fields of the reply. Room data come through
 * roomWith, which starts from roomOf and widens the search to the anchor's other rooms. User names
 * come from the accounts, replaced by the cloak's name where VDevUserDataCommands hides the user
 * from the session's user. The tab's boxes are the state held here, and setGiftBoxTab replaces
 * them on the server thread.
 */
#include "VDevRoomEffectCommands.h"

#include "VDevAccounts.h"
#include "VDevBagCommands.h"
#include "VDevHeadlineComponent.h"
#include "VDevJsonFields.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"
#include "VDevWishPoolCommands.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QVariantList>

#include <algorithm>

namespace {
const QString kLiveRoomPrefix = QStringLiteral("LP");

bool isKnownAnchor(VDevServer& server, const QString& anchorId)
{
    // An empty id is never looked up. The compare with userId demands that the account found has
    // exactly this id, so a match by anything else does not pass for an anchor. Any demo account
    // counts, whether or not a room names it as its anchor.
    const VDevAccounts::User* user = anchorId.isEmpty() ? nullptr : server.accounts().findAccount(anchorId);
    return user && user->userId == anchorId;
}

// The gift boxes the tab answers; the demo boxes until a test replaces them.
class GiftBoxTabState : public QObject
{
public:
    // The demo boxes are in place from construction on, so the tab has content before
    // setGiftBoxTab is first called.
    explicit GiftBoxTabState(QObject* parent)
        : QObject(parent)
        , boxes(demoGiftBoxes())
    {
    }
    static QVariantList demoGiftBoxes();
    QVariantList boxes;
};

QVariantList GiftBoxTabState::demoGiftBoxes()
{
    // The names are UTF-8 literals, hence fromUtf8; a Latin-1 conversion would garble the Chinese
    // text.
    const auto gift = [](const char* id, const char* name) {
        return QVariantMap { { QStringLiteral("giftId"), QString::fromUtf8(id) },
                             { QStringLiteral("giftName"), QString::fromUtf8(name) } };
    };
    return QVariantList {
        QVariantMap {
            { QStringLiteral("giftId"), QStringLiteral("A125G07") },
            { QStringLiteral("giftName"), QStringLiteral("幸运福袋") },
            { QStringLiteral("price"), 1000 },
            { QStringLiteral("giftBoxGiftInfos"), QVariantList { gift("G01", "棒棒糖"), gift("G09", "跑车") } } },
        QVariantMap {
            { QStringLiteral("giftId"), QStringLiteral("A163G07") },
            { QStringLiteral("giftName"), QStringLiteral("中秋礼盒") },
            { QStringLiteral("price"), 880 },
            { QStringLiteral("giftBoxGiftInfos"), QVariantList { gift("G02", "玫瑰"), gift("G12", "火箭") } } },
        QVariantMap { { QStringLiteral("giftId"), QStringLiteral("A163G08") },
                      { QStringLiteral("giftName"), QStringLiteral("团圆礼盒") },
                      { QStringLiteral("price"), 1880 },
                      { QStringLiteral("giftBoxGiftInfos"),
                        QVariantList { gift("G03", "么么哒"), gift("G07", "比心"), gift("G08", "钻戒") } } },
    };
}

GiftBoxTabState& giftBoxTabOf(VDevServer& server)
{
    return serverState<GiftBoxTabState>(server, QStringLiteral("VDevGiftBoxTabState"));
}

VDevReply giftBoxTab(VDevServer& server, const VDevRequest& request)
{
    VDevReply fault;
    // The fault goes out in place of the boxes when faultReply returns true.
    if (VDevBagCommands::faultReply(server, request, fault))
        return fault;
    return replyOf(
        request,
        { { QStringLiteral("giftBoxInfos"), giftBoxTabOf(server).boxes }, { QStringLiteral("showTab"), true } });
}

VDevReply anchorLevel(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room
        = VDevRoomEffectCommands::roomWith(server, requestText(request, "liveRoomId"), QStringLiteral("anchorLevel"));
    // The record is empty when the id names no room and no room of that anchor has a level. A
    // known room without "anchorLevel" passes this test and is answered with the fields of an
    // empty object.
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    return replyOf(request, jsonFields(room.value(QStringLiteral("anchorLevel")).toObject()));
}

// One row of the top list; the row has no cloak flag, so a cloaked fan goes
// by the cloak's name and without a picture.
QVariantMap fansTopRow(const QString& userId, const QString& nickName, int level, int intimacy, bool cloaked = false)
{
    return { { QStringLiteral("userId"), userId },
             { QStringLiteral("nickName"), cloaked ? VDevUserDataCommands::cloakedName() : nickName },
             { QStringLiteral("level"), level },
             { QStringLiteral("headUrl"), cloaked ? QString() : QStringLiteral("/head/%1.png").arg(userId) },
             { QStringLiteral("intimacySum"), intimacy },
             { QStringLiteral("medalName"), QStringLiteral("演示") },
             { QStringLiteral("isCustomMedal"), false } };
}

// The club members of the anchor's room record ("fansClub": userId, level,
// intimacySum), then numbered demo fans; isFans for the session's user.
VDevReply fansTopList(VDevServer& server, const VDevRequest& request)
{
    const QString anchorId = requestText(request, "anchorId");
    if (!isKnownAnchor(server, anchorId))
        return refusalOf(VDevRoomEffectCommands::kUnknownAnchor, QStringLiteral("主播不存在"));
    // A negative limit becomes 0 and gives an empty list; 500 becomes kMaxFans.
    const int rows = std::clamp(requestInt(request, "limit"), 0, VDevRoomEffectCommands::kMaxFans);
    const QJsonArray club = VDevRoomEffectCommands::roomWith(server, anchorId, QStringLiteral("fansClub"))
                                .value(QStringLiteral("fansClub"))
                                .toArray();
    QVariantList fans;
    bool isFans = false;
    for (const QJsonValue& value : club) {
        const QJsonObject member = value.toObject();
        const QString userId = member.value(QStringLiteral("userId")).toString();
        const VDevAccounts::User* user = server.accounts().findAccount(userId);
        // A club member without an account of exactly that id is left out and uses up no row.
        if (!user || user->userId != userId)
            continue;
        // Noted before the row limit is looked at, and the loop runs on when the list is full.
        // With a limit of 1, a user who is third in the club still gets isFans true.
        isFans = isFans || userId == request.userId;
        const bool cloaked = VDevUserDataCommands::hiddenFrom(server, userId, request.userId);
        if (fans.size() < rows)
            fans << fansTopRow(userId, user->nickname, member.value(QStringLiteral("level")).toInt(1),
                               member.value(QStringLiteral("intimacySum")).toInt(), cloaked);
    }
    // Fills up to the limit, counting from 0 whatever the club gave: 3 club members and a limit of
    // 10 add the ids 20001 to 20007. Row 0 has level 30 and intimacy 100000; row 119, the last
    // possible, has level 30 - 29 = 1 and intimacy 16700. From row 143 on the intimacy would be
    // negative, which matters if kMaxFans is raised.
    for (int row = 0; fans.size() < rows; ++row)
        fans << fansTopRow(QString::number(20001 + row), QStringLiteral("粉丝%1").arg(row + 1),
                           std::max(1, 30 - row / 4), 100000 - row * 700);
    return replyOf(request, { { QStringLiteral("isFans"), isFans }, { QStringLiteral("vo"), fans } });
}

// A room's headline banner: the record's "headLine" object under key.
// The award list of an activity: the award (the target) and the activity
// named; nobody won kNoWinnerActivity.
VDevReply awardResult(VDevServer& server, const VDevRequest& request)
{
    // The award is checked first, so a request with neither id gets kNoAward.
    if (requestText(request, "targetId").isEmpty())
        return refusalOf(VDevRoomEffectCommands::kNoAward, QStringLiteral("奖励不存在"));
    const QString activityId = requestText(request, "activityId");
    if (activityId.isEmpty())
        return refusalOf(VDevRoomEffectCommands::kNoActivity, QStringLiteral("活动不存在"));
    QVariantList ranks;
    // The compare is case-sensitive: "AC00" has no winners, while "ac00" is an ordinary activity
    // with some.
    const bool nobody = activityId == QLatin1String(VDevRoomEffectCommands::kNoWinnerActivity);
    for (const char* memberId : { "10001", "10010", "10002" }) {
        const VDevAccounts::User* user = server.accounts().findAccount(QString::fromLatin1(memberId));
        // With nobody set each id is skipped, so rankList is sent as an empty list. A winner
        // without an account is dropped in the same way.
        if (nobody || !user)
            continue;
        // The row has no cloak flag: a cloaked member goes by the cloak, without a picture.
        const bool cloaked = VDevUserDataCommands::hiddenFrom(server, user->userId, request.userId);
        ranks << QVariantMap { { QStringLiteral("memberId"), QString::fromLatin1(memberId) },
                               { QStringLiteral("memberName"),
                                 cloaked ? VDevUserDataCommands::cloakedName() : user->nickname },
                               { QStringLiteral("memberIcon"),
                                 cloaked ? QString() : QStringLiteral("/head/%1.png").arg(QLatin1String(memberId)) } };
    }
    return replyOf(
        request,
        { { QStringLiteral("userId"), QStringLiteral("10001") },
          { QStringLiteral("awardImage"), activityId.toLower() + QStringLiteral(".png") },
          { QStringLiteral("awardDesc"), nobody ? QStringLiteral("神秘大奖") : QStringLiteral("幸运奖励 ×1") },
          { QStringLiteral("userIcon"), QStringLiteral("/head/10001.png") },
          { QStringLiteral("rankList"), ranks } });
}
} // namespace

QJsonObject VDevRoomEffectCommands::roomOf(VDevServer& server, const QString& roomId)
{
    // The id is tried as it stands first, so a record whose own id begins with the prefix wins.
    // Otherwise "LP10002" is looked up as "10002".
    const QJsonObject room = VDevRoomCommands::roomRecord(server, roomId);
    if (room.isEmpty() && roomId.startsWith(kLiveRoomPrefix))
        return VDevRoomCommands::roomRecord(server, roomId.mid(kLiveRoomPrefix.size()));
    return room;
}

QJsonObject VDevRoomEffectCommands::roomWith(VDevServer& server, const QString& id, const QString& field)
{
    const QJsonObject room = roomOf(server, id);
    // Having the field is enough; its value may be empty or of another type, and callers convert
    // it themselves.
    if (room.contains(field))
        return room;
    // For "LP10002" and for "10002" alike the scan below looks for rooms whose "anchorId" is
    // "10002". The order of the server's rooms decides between several that have the field.
    const QString anchorId = id.startsWith(kLiveRoomPrefix) ? id.mid(kLiveRoomPrefix.size()) : id;
    const QJsonArray rooms = server.rooms();
    for (const QJsonValue& value : rooms) {
        const QJsonObject record = value.toObject();
        if (record.value(QStringLiteral("anchorId")).toString() == anchorId && record.contains(field))
            return record;
    }
    // The result may lack the field or be empty, so callers must not take it as proof that the
    // field is there.
    return room;
}

void VDevRoomEffectCommands::setGiftBoxTab(VDevServer& server, const QVariantList& boxes)
{
    // The lambda runs this method again on the server thread, where the test fails and the boxes
    // are stored. It refers to the caller's arguments, so run must not return before the lambda
    // has finished.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setGiftBoxTab(server, boxes); });
    giftBoxTabOf(server).boxes = boxes;
}

VDevModuleRows VDevRoomEffectCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers keep this bare pointer, so the server has to outlive the rows.
    VDevServer* self = &server;
    rows.command(QStringLiteral("MyCmd.getGiftBoxTabInfo"),
                 [self](const VDevRequest& r) { return giftBoxTab(*self, r); });
    rows.command(QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel"),
                 [self](const VDevRequest& r) { return anchorLevel(*self, r); });
    rows.command(QStringLiteral("FansClubCmd.getFansTopList"),
                 [self](const VDevRequest& r) { return fansTopList(*self, r); });
    rows.command(QStringLiteral("ActivityCmd.getActivityAwardResultInfo"),
                 [self](const VDevRequest& r) { return awardResult(*self, r); });
    return rows;
}
