#include "VDevLiveDataCommands.h"

#include "VDevJsonFields.h"
#include "VDevAnswers.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"

#include <QJsonObject>

namespace {

VDevReply answerLiveRoomData(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = VDevRoomCommands::roomRecord(server, requestText(request, "roomId"));
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    QVariantMap fields{{QStringLiteral("liveUserId"), room.value(QStringLiteral("anchorId")).toString()},
                       {QStringLiteral("roomMode"), 0},
                       {QStringLiteral("speakSwitch"), true}};
    const QVariantMap listed = jsonFields(room.value(QStringLiteral("liveData")).toObject());
    for (auto it = listed.begin(); it != listed.end(); ++it)
        fields.insert(it.key(), it.value());
    return replyOf(request, fields);
}

VDevReply answerFightData(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const QJsonObject room = VDevRoomCommands::roomRecord(server, roomId);
    if (!room.value(QStringLiteral("fight")).toBool())
        return refusalOf(VDevLiveDataCommands::kNoFight, QStringLiteral("当前没有PK"));
    return replyOf(request, {{QStringLiteral("roomId"), roomId}});
}

VDevReply answerMultiConnectMicData(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = VDevRoomCommands::roomRecord(server, requestText(request, "roomId"));
    const QJsonObject boom = room.value(QStringLiteral("boomInfo")).toObject();
    if (boom.isEmpty())
        return refusalOf(VDevLiveDataCommands::kNotMultiAnchor, QStringLiteral("不是多主播房间"));
    return replyOf(request, {{QStringLiteral("boomInfo"), jsonFields(boom)}});
}

} // namespace

void VDevLiveDataCommands::install(VDevServer& server)
{
    installAnswers(server, {
        {QStringLiteral("LiveRoomCmd.getLiveRoomData"), &answerLiveRoomData},
        {QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), &answerFightData},
        {QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo"), &answerMultiConnectMicData},
    });
}
