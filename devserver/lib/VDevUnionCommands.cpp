/*
 * Answers union questions straight from the server's room records and keeps no state of its own. A
 * union exists only as the rooms that share a "unionId", so the handlers gather those rooms with
 * unionRooms and read jobs, channels or the blackboard out of them. callerUnions turns the search
 * round and collects the unions in which the caller has a job, for two commands that differ in the
 * fields and in how they treat an empty result. waivesChannelPassword offers the same job lookup
 * to other code.
 */
#include "VDevUnionCommands.h"

#include "VDevAccounts.h"
#include "VDevJsonFields.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>
#include <QVariantList>

namespace {

// Keeps the order of server.rooms(), which matters to callers that let the first room speak for
// the union.
QList<QJsonObject> unionRooms(VDevServer& server, const QString& unionId)
{
    QList<QJsonObject> rooms;
    // A room without a union reads as an empty "unionId", so an empty request would otherwise
    // match all of those rooms.
    if (unionId.isEmpty())
        return rooms;
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        if (room.value(QStringLiteral("unionId")).toString() == unionId)
            rooms << room;
    }
    return rooms;
}

// The caller's job in the union, -1 without one.
int unionJobOf(VDevServer& server, const QString& unionId, const QString& userId)
{
    for (const QJsonObject& room : unionRooms(server, unionId)) {
        const QJsonValue job = room.value(QStringLiteral("unionJobs")).toObject().value(userId);
        // Undefined means no entry for the user. Job 0 is a real job, so the number itself cannot
        // serve as the test; the first room that lists the user decides.
        if (!job.isUndefined())
            return job.toInt();
    }
    return -1;
}

// The channel rooms of the union's rooms, as "channels" lists them.
QList<QJsonObject> unionChannels(VDevServer& server, const QString& unionId)
{
    QList<QJsonObject> channels;
    for (const QJsonObject& room : unionRooms(server, unionId)) {
        for (const QJsonValue& value : room.value(QStringLiteral("channels")).toArray())
            channels << value.toObject();
    }
    return channels;
}

VDevReply answerUnionInfo(VDevServer& server, const VDevRequest& request)
{
    // Stays empty when the caller has no job or the union is unknown: the reply then succeeds
    // without "myJobId" instead of being refused.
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
        // A room without a "channel" object counts as open with job 0, through the defaults given
        // to toBool and toInt below.
        const QJsonObject channel = room.value(QStringLiteral("channel")).toObject();
        // The union's own rooms come first, followed by the channel rooms. Here "needPwd" is
        // derived from whether a password hash is stored; the hash itself is not sent.
        channels << QVariantMap { { QStringLiteral("roomId"), room.value(QStringLiteral("roomId")).toString() },
                                  { QStringLiteral("roomName"), room.value(QStringLiteral("title")).toString() },
                                  { QStringLiteral("needPwd"),
                                    !room.value(QStringLiteral("passwordMd5")).toString().isEmpty() },
                                  { QStringLiteral("open"), channel.value(QStringLiteral("open")).toBool(true) },
                                  { QStringLiteral("jobId"), channel.value(QStringLiteral("jobId")).toInt(0) } };
    }
    // The channel rooms carry the caller's job (kNoUnionJob without one).
    const QString unionId = requestText(request, "unionId");
    // Looked up once, since the job belongs to the caller and is the same for each channel row.
    // The test below is for a negative value, so job 0 goes out as 0.
    const int job = unionJobOf(server, unionId, request.userId);
    for (const QJsonObject& channel : unionChannels(server, unionId)) {
        channels << QVariantMap { { QStringLiteral("roomId"), channel.value(QStringLiteral("roomId")).toString() },
                                  { QStringLiteral("roomName"), channel.value(QStringLiteral("roomName")).toString() },
                                  { QStringLiteral("needPwd"), channel.value(QStringLiteral("needPwd")).toBool() },
                                  { QStringLiteral("open"), channel.value(QStringLiteral("open")).toBool(true) },
                                  { QStringLiteral("jobId"), job < 0 ? VDevUnionCommands::kNoUnionJob : job } };
    }
    return replyOf(request, { { QStringLiteral("channels"), channels } });
}

VDevReply answerBlackboard(VDevServer& server, const VDevRequest& request)
{
    const QList<QJsonObject> rooms = unionRooms(server, requestText(request, "unionId"));
    // No matching room means no such union. This test also makes the first() below valid, which
    // must not be called on an empty list.
    if (rooms.isEmpty())
        return refusalOf(VDevUnionCommands::kNoSuchUnion, QStringLiteral("公会不存在"));
    return replyOf(request,
                   { { QStringLiteral("data"), rooms.first().value(QStringLiteral("blackboard")).toString() } });
}

// Only a job holder of the union answers a member's request.
VDevReply answerConfirm(VDevServer& server, const VDevRequest& request)
{
    const QList<QJsonObject> rooms = unionRooms(server, requestText(request, "unionId"));
    if (rooms.isEmpty())
        return refusalOf(VDevUnionCommands::kNoSuchUnion, QStringLiteral("公会不存在"));
    // The key's presence is what counts, so a job with any number, 0 included, may confirm. The
    // jobs are read from the union's first room.
    if (!rooms.first().value(QStringLiteral("unionJobs")).toObject().contains(request.userId))
        return refusalOf(VDevUnionCommands::kNoUnionRight, QStringLiteral("没有权限"));
    return replyOf(request, {});
}

// Undoes percent-encoding: "A%20B" becomes "A B", and a name without percent signs comes out
// unchanged. A missing key gives an empty name.
QString plainName(const QJsonObject& record, const char* key)
{
    return QUrl::fromPercentEncoding(record.value(QLatin1String(key)).toString().toUtf8());
}

// The unions in which the caller holds a job, once each: the union's fields
// (with "jobId" when withJob) and its rooms.
// The choosers show these names as they come: they go out decoded.
QVariantList callerUnions(VDevServer& server, const VDevRequest& request, bool withJob)
{
    QVariantList unions;
    QStringList seen;
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        const QString unionId = room.value(QStringLiteral("unionId")).toString();
        const QJsonValue job = room.value(QStringLiteral("unionJobs")).toObject().value(request.userId);
        // A room where the caller has no job is skipped without marking its union as seen, so a
        // later room of the same union can still bring it in. The job and the union's name come
        // from the first room that qualifies.
        if (unionId.isEmpty() || seen.contains(unionId) || job.isUndefined())
            continue;
        seen << unionId;
        // The union's channel rooms, else its rooms.
        QVariantList rooms;
        for (const QJsonObject& channel : unionChannels(server, unionId)) {
            rooms << QVariantMap { { QStringLiteral("roomId"), channel.value(QStringLiteral("roomId")).toString() },
                                   { QStringLiteral("roomName"), plainName(channel, "roomName") },
                                   { QStringLiteral("needPwd"), channel.value(QStringLiteral("needPwd")).toBool() } };
        }
        // The range is evaluated once, before the loop starts, so appending to rooms inside it
        // does not end the fallback after the first row. If there were channels, the range is an
        // empty list and nothing is added.
        for (const QJsonObject& own : rooms.isEmpty() ? unionRooms(server, unionId) : QList<QJsonObject>()) {
            rooms << QVariantMap { { QStringLiteral("roomId"), own.value(QStringLiteral("roomId")).toString() },
                                   { QStringLiteral("roomName"), plainName(own, "title") },
                                   { QStringLiteral("needPwd"),
                                     !own.value(QStringLiteral("passwordMd5")).toString().isEmpty() } };
        }
        QVariantMap fields { { QStringLiteral("unionId"), unionId },
                             { QStringLiteral("unionName"), plainName(room, "unionName") },
                             { QStringLiteral("rooms"), rooms } };
        // The two commands expect different marks: the job number, or a plain membership flag that
        // holds for each union reaching this point.
        if (withJob)
            fields.insert(QStringLiteral("jobId"), job.toInt());
        else
            fields.insert(QStringLiteral("isMember"), true);
        unions << fields;
    }
    return unions;
}

VDevReply answerUnionChannelInfos(VDevServer& server, const VDevRequest& request)
{
    const QVariantList unions = callerUnions(server, request, false);
    // Having no union is a refusal here, while answerCompereUnions sends an empty list for the
    // same caller.
    if (unions.isEmpty())
        return refusalOf(VDevUnionCommands::kNoUnionToGoLive, QStringLiteral("没有可开播的公会"));
    return replyOf(request, { { QStringLiteral("familyId"), QString() }, { QStringLiteral("list"), unions } });
}

VDevReply answerCompereUnions(VDevServer& server, const VDevRequest& request)
{
    return replyOf(request, { { QStringLiteral("list"), callerUnions(server, request, true) } });
}

// True when id is the union room's own id or one of its channels'.
bool isUnionRoomOrChannel(const QJsonObject& room, const QString& id)
{
    // The room's own id is tried first; its channels are searched only if that differs.
    if (room.value(QStringLiteral("roomId")).toString() == id)
        return true;
    for (const QJsonValue& channel : room.value(QStringLiteral("channels")).toArray()) {
        if (channel.toObject().value(QStringLiteral("roomId")).toString() == id)
            return true;
    }
    return false;
}

// The "anchorsLevel" rows of the union room asked for by its id or a channel's.
VDevReply answerAnchorsLevel(VDevServer& server, const VDevRequest& request)
{
    // There is no break in the loop, so rows of each matching room are collected. An id that
    // matches nothing gives an empty list, not a refusal.
    QVariantList rows;
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        // Asking with a channel's id gives the rows of the union room that contains the channel,
        // because the levels are stored on the room.
        if (!isUnionRoomOrChannel(room, requestText(request, "unionLiveRoomId")))
            continue;
        for (const QJsonValue& row : room.value(QStringLiteral("anchorsLevel")).toArray())
            rows << jsonFields(row.toObject());
    }
    return replyOf(request, { { QStringLiteral("anchorsLevelList"), rows } });
}

} // namespace

// Two separate grounds lift the password: the account's isWhiteHorse flag, which works in any
// union, or a job in this union numbered from 0 to kLastPasswordFreeJob.
bool VDevUnionCommands::waivesChannelPassword(VDevServer& server, const QString& unionId, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    // The account found counts only if its userId is exactly the one passed in.
    if (user && user->userId == userId && user->isWhiteHorse)
        return true;
    const int job = unionJobOf(server, unionId, userId);
    // unionJobOf returns -1 for someone without a job; the lower bound keeps that value from
    // passing as a low job number.
    return job >= 0 && job <= kLastPasswordFreeJob;
}

VDevModuleRows VDevUnionCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    // Each row ties a command name to the function that answers it; a handler that is not listed
    // here is never reached by a request.
    rows.add({
        { QStringLiteral("UnionCmd.getUnionInfo"), &answerUnionInfo },
        { QStringLiteral("ChannelCmd.getChannelList"), &answerChannelList },
        { QStringLiteral("UnionCmd.getBlackboard"), &answerBlackboard },
        { QStringLiteral("UnionCmd.confirm"), &answerConfirm },
        { QStringLiteral("LiveRoomCmd.getUnionChannelInfos"), &answerUnionChannelInfos },
        { QStringLiteral("LiveRoomCmd.getCompereUnionRoomInfos"), &answerCompereUnions },
        { QStringLiteral("LiveRoomCmd.getAnchorsLevel"), &answerAnchorsLevel },
    });
    return rows;
}
