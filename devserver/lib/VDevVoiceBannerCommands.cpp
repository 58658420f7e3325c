/*
 * Keeps each user's banner tip numbers and one refusal mode for the whole server, and answers the
 * tips command from them. The setters change that state on the server's thread, and setTip also
 * pushes the change to the user. The room buoy is only sent on, not kept.
 */
#include "VDevVoiceBannerCommands.h"

#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QHash>
#include <QObject>
#include <QVariantList>

namespace {

class VoiceBannerState : public QObject
{
public:
    using QObject::QObject;
    // Filled per user on first access by voiceTipsOf().
    QHash<QString, QMap<int, int>> tips;
    VDevVoiceBannerCommands::Mode mode = VDevVoiceBannerCommands::Mode::Normal;
};

VoiceBannerState& voiceBannerStateOf(VDevServer& server)
{
    return serverState<VoiceBannerState>(server, QStringLiteral("VDevVoiceBannerState"));
}

// Starts a user with demoTips() on first access, so a first setTip() changes one number and keeps
// the other demo tips. The reference points into the hash; do not hold it across another user's
// insert.
QMap<int, int>& voiceTipsOf(VDevServer& server, const QString& userId)
{
    VoiceBannerState& state = voiceBannerStateOf(server);
    auto it = state.tips.find(userId);
    if (it == state.tips.end())
        it = state.tips.insert(userId, VDevVoiceBannerCommands::demoTips());
    return it.value();
}

VDevReply voiceTipReply(VDevServer& server, const VDevRequest& request)
{
    // The mode is tested first, so a refused request creates no tips for the caller.
    if (voiceBannerStateOf(server).mode == VDevVoiceBannerCommands::Mode::Refused)
        return refusalOf(VDevVoiceBannerCommands::kRefused, QStringLiteral("banner提示暂时无法查询"));
    QVariantList list;
    const QMap<int, int> tips = voiceTipsOf(server, request.userId);
    // QMap runs in key order, so the untouched demo list goes out as 201, 202, 207, 999.
    for (auto it = tips.cbegin(); it != tips.cend(); ++it)
        list << QVariantMap { { QStringLiteral("id"), it.key() }, { QStringLiteral("tipNum"), it.value() } };
    return replyOf(request, { { QStringLiteral("list"), list } });
}

} // namespace

// 207 is hidden right of the first five entries; 999 is no row's id.
QMap<int, int> VDevVoiceBannerCommands::demoTips()
{
    return { { 201, 1 }, { 202, 0 }, { 207, 3 }, { 999, 5 } };
}

VDevModuleRows VDevVoiceBannerCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* target = &server;
    rows.command(QStringLiteral("ActivityCmd.getBannerTipsByType"),
                 [target](const VDevRequest& request) { return voiceTipReply(*target, request); });
    return rows;
}

void VDevVoiceBannerCommands::setMode(VDevServer& server, Mode mode)
{
    // Callers on other threads are moved over, since the state has no lock.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setMode(server, mode); });
    voiceBannerStateOf(server).mode = mode;
}

QMap<int, int> VDevVoiceBannerCommands::tips(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return tips(server, userId); });
    return voiceTipsOf(server, userId);
}

void VDevVoiceBannerCommands::setTip(VDevServer& server, const QString& userId, int bannerId, int tipNum)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setTip(server, userId, bannerId, tipNum); });
    // Stored before the push, so a client that asks again on receiving it gets the new number.
    voiceTipsOf(server, userId).insert(bannerId, tipNum);
    server.sendUserPush(userId, QStringLiteral("ActivityResult.BannerTip"),
                        { { QStringLiteral("id"), bannerId }, { QStringLiteral("tipNum"), tipNum } });
}

void VDevVoiceBannerCommands::setRoomBuoy(VDevServer& server, const QString& roomId, const QVariantMap& fields)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setRoomBuoy(server, roomId, fields); });
    QVariantMap buoy = fields;
    // Set after the copy, so the room addressed replaces a "roomId" in the fields.
    buoy.insert(QStringLiteral("roomId"), roomId);
    server.sendRoomPush(roomId, QStringLiteral("ActivityResult.RoomBuoyInfo"), buoy);
}
