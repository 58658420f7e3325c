#include "VDevRainBoxCommands.h"

#include "VDevAnswers.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace {

const QString kRoomHongBaoListCommand = QStringLiteral("HongBaoRainCmd.getRoomHongBaoList");
constexpr qint64 kRainsApartMs = 60000;

QVariantMap rainBoxEntry(const QJsonObject& record)
{
    QVariantList texts;
    for (const QJsonValue& text : record.value(QStringLiteral("texts")).toArray())
        texts.append(text.toString());
    return {{QStringLiteral("hongbaoId"), record.value(QStringLiteral("hongbaoId")).toString()},
            {QStringLiteral("texts"), texts},
            {QStringLiteral("level"), record.value(QStringLiteral("level")).toInt()}};
}

VDevReply answerRoomHongBaoList(VDevServer& server, const VDevRequest& request)
{
    VDevRainBoxCommands& state = VDevRainBoxCommands::of(server);
    const int answer = state.answered++;
    switch (state.mode) {
    case VDevRainBoxCommands::Mode::Refused:
        return refusalOf(VDevRainBoxCommands::kRefused, QStringLiteral("红包雨记录暂不可用"));
    case VDevRainBoxCommands::Mode::WithoutMessage: {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    }
    case VDevRainBoxCommands::Mode::ReverseOrder:
        // Read when this answer leaves: the first of a pair waits, the second not.
        server.setReplyDelay(kRoomHongBaoListCommand, answer % 2 == 0 ? VDevRainBoxCommands::kSlowMs : 0);
        break;
    case VDevRainBoxCommands::Mode::Normal:
        break;
    }
    // An anchor's live room answers the rains of the room that names it.
    const QJsonObject room = VDevRoomDataCommands::dataRecord(server, requestText(request, "roomId"));
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const QJsonArray records = room.value(QStringLiteral("hongBaoList")).toArray();
    const int before = requestInt(request, "before");
    QVariantList list;
    for (const QJsonValue& record : records) {
        if (before > 0 && list.size() >= before)
            break;
        list.append(rainBoxEntry(record.toObject()));
    }
    return replyOf(request, {{QStringLiteral("list"), list}});
}

} // namespace

VDevRainBoxCommands::VDevRainBoxCommands(QObject* parent) : QObject(parent) {}

VDevRainBoxCommands& VDevRainBoxCommands::of(VDevServer& server)
{
    return serverState<VDevRainBoxCommands>(server, QStringLiteral("VDevRainBoxCommands"));
}

void VDevRainBoxCommands::setMode(VDevServer& server, Mode mode)
{
    server.serverThread().run([&] {
        of(server).mode = mode;
        of(server).answered = 0;
        server.setReplyDelay(kRoomHongBaoListCommand, 0);
    });
}

void VDevRainBoxCommands::notePush(VDevServer& server, const QString& roomId, const QString& pushName,
                                   const QVariantMap& fields)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { notePush(server, roomId, pushName, fields); });
    const bool activity = pushName == QLatin1String("ActivityRainResult.RoomRainInfo");
    if (roomId.isEmpty() || (!activity && pushName != QLatin1String("HongBaoRainResult.RoomCornerRainInfo")))
        return;
    Announced rains;
    rains.count = fields.value(QLatin1String(activity ? "rainNum" : "hongBaoNum")).toInt();
    rains.nextAtMs = QDateTime::currentMSecsSinceEpoch() + fields.value(QStringLiteral("leftTime")).toLongLong();
    // The push's fields the kind's rain-info reply carries.
    const QStringList kept = activity ? QStringList{"pcRainIcon", "animation", "currentRainH5Url"}
                                      : QStringList{"level"};
    for (const QString& name : kept) {
        if (fields.contains(name))
            rains.fields.insert(name, fields.value(name));
    }
    QHash<QString, Announced>& rooms = activity ? of(server).activityRains : of(server).hongBaoRains;
    if (rains.count > 0)
        rooms.insert(roomId, rains);
    else
        rooms.remove(roomId);
}

QVariantMap VDevRainBoxCommands::announcedRains(VDevServer& server, const QString& roomId, bool activityRain)
{
    QHash<QString, Announced>& kept = activityRain ? of(server).activityRains : of(server).hongBaoRains;
    const auto found = kept.constFind(roomId);
    if (found == kept.constEnd())
        return {};
    const qint64 untilNext = found->nextAtMs - QDateTime::currentMSecsSinceEpoch();
    // Each rain that started since takes one off; the next comes a minute later.
    const qint64 started = untilNext > 0 ? 0 : 1 + (-untilNext) / kRainsApartMs;
    const int left = found->count - int(qMin<qint64>(started, found->count));
    QVariantMap fields = found->fields;
    fields.insert(QLatin1String(activityRain ? "rainNum" : "hongBaoNum"), left);
    fields.insert(QStringLiteral("leftTime"), untilNext > 0 ? untilNext : kRainsApartMs - (-untilNext) % kRainsApartMs);
    if (left <= 0)
        kept.remove(roomId);
    return fields;
}

void VDevRainBoxCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    installAnswers(server, {{kRoomHongBaoListCommand, &answerRoomHongBaoList}});
}
