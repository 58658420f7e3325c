#include "VDevLiveDataCommands.h"

#include "VDevAccounts.h"
#include "VDevFightState.h"
#include "VDevImServer.h"
#include "VDevJsonFields.h"
#include "VDevMultiAnchorState.h"
#include "VDevRainBoxCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomActionCommands.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QJsonObject>
#include <QObject>
#include <QUrl>

namespace {

VDevReply answerLiveRoomData(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = VDevRoomCommands::roomRecord(server, requestText(request, "roomId"));
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    QVariantMap fields { { QStringLiteral("liveUserId"), room.value(QStringLiteral("anchorId")).toString() },
                         { QStringLiteral("roomMode"), 0 } };
    const QVariantMap listed = jsonFields(room.value(QStringLiteral("liveData")).toObject());
    for (auto it = listed.begin(); it != listed.end(); ++it)
        fields.insert(it.key(), it.value());
    // The switch as the IM endpoint keeps it.
    fields.insert(QStringLiteral("speakSwitch"), server.im().speakSwitch(requestText(request, "roomId")));
    // The host seat's holder as the room's actions left it.
    if (const std::optional<QString> host
        = VDevRoomActionCommands::heldHostSeat(server, requestText(request, "roomId")))
        fields.insert(QStringLiteral("micAdminId"), *host);
    return replyOf(request, fields);
}

// The room's union (empty for an anchor's own room) and its name, sent
// percent-encoded; an anchor's room is named after the anchor.
VDevReply answerRoomBase(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = VDevRoomCommands::roomRecord(server, requestText(request, "roomId"));
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    QString name = room.value(QStringLiteral("roomName")).toString();
    // Channel names are kept percent-encoded, as the channel list sends them.
    if (name.contains(QLatin1Char('%')))
        name = QUrl::fromPercentEncoding(name.toUtf8());
    if (name.isEmpty()) {
        const VDevAccounts::User* anchor
            = server.accounts().findAccount(room.value(QStringLiteral("anchorId")).toString());
        name = anchor ? anchor->nickname : QString();
    }
    return replyOf(request,
                   { { QStringLiteral("unionId"), room.value(QStringLiteral("unionId")).toString() },
                     { QStringLiteral("roomName"), QString::fromLatin1(QUrl::toPercentEncoding(name)) } });
}

VDevReply answerFightData(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const QJsonObject pushed = VDevFightState::fight(server, roomId);
    const QJsonObject room = VDevRoomCommands::roomRecord(server, roomId);
    const QJsonValue fight = pushed.isEmpty() ? room.value(QStringLiteral("fight")) : QJsonValue(pushed);
    if (!fight.toBool() && !fight.isObject())
        return refusalOf(VDevLiveDataCommands::kNoFight, QStringLiteral("当前没有PK"));
    // An object gives the fight's fields (inviter, sides, ...).
    QVariantMap fields = jsonFields(fight.toObject());
    fields.insert(QStringLiteral("roomId"), roomId);
    return replyOf(request, fields);
}

// The room's multi-anchor connection: its game and seats, and the bomb of a
// drum-and-flower game.
VDevReply answerMultiConnectMicData(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject data = VDevMultiAnchorState::roomData(server, requestText(request, "roomId"));
    if (!data.contains(QStringLiteral("baseInfo")) && !data.contains(QStringLiteral("boomInfo")))
        return refusalOf(VDevLiveDataCommands::kNotMultiAnchor, QStringLiteral("不是多主播房间"));
    return replyOf(request, jsonFields(data));
}

// The room's red-envelope rain: the room record's "hongBaoRain", none by default.
VDevReply answerHongBaoRain(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = VDevRoomCommands::roomRecord(server, requestText(request, "roomId"));
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const QVariantMap announced = VDevRainBoxCommands::announcedRains(server, requestText(request, "roomId"), false);
    if (!announced.isEmpty())
        return replyOf(request, announced);
    const QJsonObject rain = room.value(QStringLiteral("hongBaoRain")).toObject();
    return replyOf(
        request,
        { { QStringLiteral("hongBaoNum"), rain.value(QStringLiteral("hongBaoNum")).toInt() },
          { QStringLiteral("leftTime"), static_cast<qint64>(rain.value(QStringLiteral("leftTime")).toDouble()) },
          { QStringLiteral("level"), rain.value(QStringLiteral("level")).toInt() } });
}

// The room record's "activityRain" (fields of the reply), none by default.
VDevReply answerActivityRain(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const QJsonObject room = VDevRoomCommands::roomRecord(server, roomId);
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    QVariantMap fields = VDevRainBoxCommands::announcedRains(server, roomId, true);
    if (fields.isEmpty())
        fields = jsonFields(room.value(QStringLiteral("activityRain")).toObject());
    fields.insert(QStringLiteral("roomId"), roomId);
    return replyOf(request, fields);
}

// A room answer with no data of its own (the reply schema is empty): success
// for a known room, named in the field roomField.
VDevReply answerKnownRoom(VDevServer& server, const VDevRequest& request, const char* roomField)
{
    if (VDevRoomCommands::roomRecord(server, requestText(request, roomField)).isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    return replyOf(request, {});
}

} // namespace

VDevModuleRows VDevLiveDataCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({
        { QStringLiteral("LiveRoomCmd.getLiveRoomData"), &answerLiveRoomData },
        { QStringLiteral("RoomCmd.getRoomBase"), &answerRoomBase },
        { QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), &answerFightData },
        { QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo"), &answerMultiConnectMicData },
        { QStringLiteral("HongBaoRainCmd.getRoomRainInfo"), &answerHongBaoRain },
        { QStringLiteral("ActivityRainCmd.getRoomRainInfo"), &answerActivityRain },
    });
    return rows;
}
