/*
 * Answers the fight list and the peak-PK prank commands from fixed sample data, shaped by modes
 * that are set from outside. The setters write the modes and the chosen prank into one
 * PkLevelStore per server, hopping to the server's thread when needed, and the handlers read that
 * store on each request. A successful choice writes the prank back to the store, so the next info
 * reply shows it. The list is independent of the fights that VDevPkFights runs.
 */
#include "VDevPkLevelCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace {

// Starts with the sample list, choosing open and no prank chosen.
class PkLevelStore : public QObject
{
public:
    using QObject::QObject;
    VDevPkLevelCommands::FightListMode fightList = VDevPkLevelCommands::FightListMode::Demo;
    VDevPkLevelCommands::PeakMode peak = VDevPkLevelCommands::PeakMode::Open;
    QString chosenPrank;
};

PkLevelStore& pkLevelStore(VDevServer& server)
{
    return serverState<PkLevelStore>(server, QStringLiteral("VDevPkLevelStore"));
}

// The one source for both the offer and the check of a choice, so a text that was offered is also
// accepted.
const QStringList& peakPranks()
{
    static const QStringList pranks { QStringLiteral("唱一首歌"), QStringLiteral("学猫叫"),
                                      QStringLiteral("跳一段舞") };
    return pranks;
}

// Each key starts with the role, as in "inviterRoomId" and "inviteeRoomId", so that two sides fit
// into one flat row.
QVariantMap fightSide(const char* role, const QString& userId, const QString& name, int level)
{
    const QString prefix = QLatin1String(role);
    QVariantMap side { { prefix + QStringLiteral("RoomId"), QStringLiteral("LP") + userId },
                       { prefix + QStringLiteral("Id"), userId },
                       { prefix + QStringLiteral("Name"), name },
                       { prefix + QStringLiteral("Avatar"), QStringLiteral("/head/%1.png").arg(userId) },
                       { prefix + QStringLiteral("MonthLevel"), level } };
    // Stands for a side without an anchor: the id key is missing rather than empty, while name,
    // level and the other keys remain.
    if (userId.isEmpty())
        side.remove(prefix + QStringLiteral("Id"));
    return side;
}

// Merges both sides into one map; the different role prefixes keep the invitee from overwriting
// the inviter's values.
QVariantMap fightRow(const QVariantMap& inviter, const QVariantMap& invitee)
{
    QVariantMap row = inviter;
    for (auto it = invitee.cbegin(); it != invitee.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

QVariantList fightRows(VDevPkLevelCommands::FightListMode mode)
{
    using Mode = VDevPkLevelCommands::FightListMode;
    const QVariantMap demo = fightRow(fightSide("inviter", QStringLiteral("10002"), QStringLiteral("演示主播"), 5),
                                      fightSide("invitee", QStringLiteral("10006"), QStringLiteral("对战主播"), 12));
    const QVariantMap second = fightRow(fightSide("inviter", QStringLiteral("10010"), QStringLiteral("小红"), 3),
                                        fightSide("invitee", QStringLiteral("10005"), QStringLiteral("小明"), 0));
    switch (mode) {
    case Mode::Demo:
        return { demo, second };
    case Mode::OneWithoutInvitee:
        return { demo,
                 fightRow(fightSide("inviter", QStringLiteral("10003"), QStringLiteral("独行主播"), 2),
                          fightSide("invitee", QString(), QStringLiteral("无名"), 1)),
                 second };
    // The names hold percent sequences as plain text and go out as written, because fightSide
    // neither encodes nor decodes them.
    case Mode::EscapedNames:
        return { fightRow(fightSide("inviter", QStringLiteral("10002"), QStringLiteral("ab%20cd"), 5),
                          fightSide("invitee", QStringLiteral("10006"), QStringLiteral("%E6%95%B4%E8%9B%8A"), 12)) };
    // Removes the avatar keys altogether, so the client meets missing fields and not empty ones.
    case Mode::WithoutAvatars: {
        QVariantMap bare = demo;
        bare.remove(QStringLiteral("inviterAvatar"));
        bare.remove(QStringLiteral("inviteeAvatar"));
        return { bare };
    }
    // Both give an empty list here, but for Refused answerFightRoomList sends its refusal before
    // it asks for rows.
    case Mode::Empty:
    case Mode::Refused:
        break;
    }
    return {};
}

VDevReply answerFightRoomList(VDevServer& server, const VDevRequest& request)
{
    const PkLevelStore& store = pkLevelStore(server);
    if (store.fightList == VDevPkLevelCommands::FightListMode::Refused)
        return refusalOf(VDevPkLevelCommands::kFightListRefused, QStringLiteral("PK列表获取失败"));
    return replyOf(request, { { QStringLiteral("list"), fightRows(store.fightList) } });
}

// Each mode gives the client a different shape of reply, and the chosen prank is part of it
// wherever there are fields at all.
VDevReply answerPeakPrankInfo(VDevServer& server, const VDevRequest& request)
{
    using Mode = VDevPkLevelCommands::PeakMode;
    const PkLevelStore& store = pkLevelStore(server);
    switch (store.peak) {
    case Mode::Refused:
        return refusalOf(VDevPkLevelCommands::kPeakRefused, QStringLiteral("巅峰PK未开始"));
    // No refusal and no fields: the reply is only marked as having no message.
    case Mode::NoPayload: {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    }
    // "prankList" is left out entirely, not sent as an empty list.
    case Mode::EmptyList:
        return replyOf(request,
                       { { QStringLiteral("prank"), store.chosenPrank }, { QStringLiteral("selectable"), true } });
    // Leaves out "selectable", so the client has to cope without being told whether it may choose.
    case Mode::NoSelectable:
        return replyOf(
            request, { { QStringLiteral("prank"), store.chosenPrank }, { QStringLiteral("prankList"), peakPranks() } });
    case Mode::Open:
    case Mode::Closed:
        break;
    }
    // Open and Closed differ only in "selectable"; the offered pranks are sent in both.
    return replyOf(request,
                   { { QStringLiteral("prank"), store.chosenPrank },
                     { QStringLiteral("prankList"), peakPranks() },
                     { QStringLiteral("selectable"), store.peak == Mode::Open } });
}

// Only an offered prank, only while choosing is open.
VDevReply answerChoosePeakPrank(VDevServer& server, const VDevRequest& request)
{
    using Mode = VDevPkLevelCommands::PeakMode;
    PkLevelStore& store = pkLevelStore(server);
    // NoSelectable accepts a choice like Open, since it only drops a field from the info reply.
    // The other four modes refuse.
    if (store.peak != Mode::Open && store.peak != Mode::NoSelectable)
        return refusalOf(VDevPkLevelCommands::kPeakRefused, QStringLiteral("当前不能选择整蛊项目"));
    const QString prank = requestText(request, "prank");
    // Compares the whole text, so an empty or slightly different prank is refused and the earlier
    // choice stays.
    if (!peakPranks().contains(prank))
        return refusalOf(VDevPkLevelCommands::kNotOffered, QStringLiteral("没有这个整蛊项目"));
    store.chosenPrank = prank;
    const VDevAccounts::User* user = server.accounts().findAccount(request.userId);
    const QString roomId = server.accounts().roomOfUser(request.userId);
    // The choice is already stored at this point; a user who is in no room still succeeds, only
    // without a broadcast.
    if (!roomId.isEmpty()) {
        server.sendRoomPush(roomId, QStringLiteral("LiveResult.ChoosePeakedPkPrankBroadcast"),
                            { { QStringLiteral("userId"), request.userId },
                              { QStringLiteral("nickName"), user ? user->nickname : request.userId },
                              { QStringLiteral("prank"), prank } });
    }
    return replyOf(request, {});
}

} // namespace

VDevModuleRows VDevPkLevelCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    rows.command(QStringLiteral("LiveRoomCmd.getAllFightRoomList"),
                 [s](const VDevRequest& request) { return answerFightRoomList(*s, request); });
    rows.command(QStringLiteral("LiveRoomCmd.getPeakedPkPrankInfo"),
                 [s](const VDevRequest& request) { return answerPeakPrankInfo(*s, request); });
    rows.command(QStringLiteral("LiveRoomCmd.choosePeakedPkPrank"),
                 [s](const VDevRequest& request) { return answerChoosePeakPrank(*s, request); });
    return rows;
}

// Called from another thread it runs itself again on the server's thread, where the check passes
// and the store is written. The handlers' state is thus changed in one thread only.
void VDevPkLevelCommands::setFightListMode(VDevServer& server, FightListMode mode)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setFightListMode(server, mode); });
    pkLevelStore(server).fightList = mode;
}

void VDevPkLevelCommands::setPeakMode(VDevServer& server, PeakMode mode)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setPeakMode(server, mode); });
    pkLevelStore(server).peak = mode;
}

// Takes the text as it is, without the check against the offered pranks and without a broadcast,
// so a test can set up a choice the command would refuse.
void VDevPkLevelCommands::setChosenPrank(VDevServer& server, const QString& prank)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setChosenPrank(server, prank); });
    pkLevelStore(server).chosenPrank = prank;
}
