#include "VDevUnionCommands.h"

#include "VDevAnswers.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantList>

namespace {

QList<QJsonObject> unionRooms(VDevServer& server, const QString& unionId)
{
    QList<QJsonObject> rooms;
    if (unionId.isEmpty())
        return rooms;
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        if (room.value(QStringLiteral("unionId")).toString() == unionId)
            rooms << room;
    }
    return rooms;
}

VDevReply answerUnionInfo(VDevServer& server, const VDevRequest& request)
{
    QVariantMap fields;
    for (const QJsonObject& room : unionRooms(server, requestText(request, "unionId"))) {
        const QJsonValue job = room.value(QStringLiteral("unionJobs")).toObject().value(request.userId);
        if (!job.isUndefined()) {
            fields.insert(QStringLiteral("myJobId"), job.toInt());
            break;
        }
    }
    return replyOf(request, fields);
}

VDevReply answerChannelList(VDevServer& server, const VDevRequest& request)
{
    QVariantList channels;
    for (const QJsonObject& room : unionRooms(server, requestText(request, "unionId"))) {
        const QJsonObject channel = room.value(QStringLiteral("channel")).toObject();
        channels << QVariantMap{
            {QStringLiteral("roomId"), room.value(QStringLiteral("roomId")).toString()},
            {QStringLiteral("roomName"), room.value(QStringLiteral("title")).toString()},
            {QStringLiteral("needPwd"), !room.value(QStringLiteral("passwordMd5")).toString().isEmpty()},
            {QStringLiteral("open"), channel.value(QStringLiteral("open")).toBool(true)},
            {QStringLiteral("jobId"), channel.value(QStringLiteral("jobId")).toInt(0)}};
    }
    return replyOf(request, {{QStringLiteral("channels"), channels}});
}

} // namespace

void VDevUnionCommands::install(VDevServer& server)
{
    installAnswers(server, {
        {QStringLiteral("UnionCmd.getUnionInfo"), &answerUnionInfo},
        {QStringLiteral("ChannelCmd.getChannelList"), &answerChannelList},
    });
}
