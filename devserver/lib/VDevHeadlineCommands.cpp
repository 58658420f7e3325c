#include "VDevHeadlineCommands.h"

#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevGiftCommands.h"
#include "VDevJsonFields.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomEffectCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonObject>
#include <QObject>

namespace {
const char* const kHeadlineTag = "devserver headline:";

struct HeadlineBuffer
{
    qint64 current = 0;
    qint64 complete = 0;
    qint64 endMs = 0;
    qint64 phaseMs = 0; // 0: fixed by a test, no new rounds
    qint64 fixedLeftMs = 0; // the time left a test fixed
};

// The rooms' scores and the users' participations of a day.
class HeadlineState : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, HeadlineBuffer> buffers; // by the room record's id
    QHash<QString, qint64> offerLeftMs; // by the room record's id
    QHash<QString, QDate> participationDay;
    QHash<QString, int> participations;
};

HeadlineState& headlineStateOf(VDevServer& server)
{
    return serverState<HeadlineState>(server, QStringLiteral("VDevHeadlineState"));
}

// The room record of an id that holds the race: also an anchor's live room.
QJsonObject headlineRoom(VDevServer& server, const QString& roomId)
{
    return VDevRoomEffectCommands::roomWith(server, roomId, QStringLiteral("headLine"));
}

// The state's key of a room: its record's id, or the id given for an unknown room.
QString headlineRoomKey(VDevServer& server, const QString& roomId)
{
    const QJsonObject room = headlineRoom(server, roomId);
    return room.isEmpty() ? roomId : room.value(QStringLiteral("roomId")).toString();
}

QJsonObject headlinePart(const QJsonObject& room, const char* key)
{
    return room.value(QStringLiteral("headLine")).toObject().value(QLatin1String(key)).toObject();
}

bool isHeadlineGift(VDevServer& server, const QString& giftId)
{
    const QJsonObject define = server.dataTables().row(QStringLiteral("PublicConfig.json"), QStringLiteral("383"));
    return !giftId.isEmpty()
        && define.value(QStringLiteral("value")).toString().split(QLatin1Char(',')).contains(giftId);
}

// The room's buffer, made from its record on first use and moved on to the
// round that runs now.
HeadlineBuffer* headlineBuffer(VDevServer& server, const QJsonObject& room)
{
    const QJsonObject record = headlinePart(room, "buffer");
    const QString roomId = room.value(QStringLiteral("roomId")).toString();
    HeadlineState& state = headlineStateOf(server);
    auto found = state.buffers.find(roomId);
    const qint64 now = server.serverTimeMs();
    if (found == state.buffers.end()) {
        if (record.isEmpty())
            return nullptr;
        HeadlineBuffer made;
        made.current = record.value(QStringLiteral("currentScore")).toInt();
        made.complete = record.value(QStringLiteral("completeScore")).toInt();
        made.phaseMs = qMax(1000, record.value(QStringLiteral("phaseMs")).toInt(300000));
        made.endMs = now + record.value(QStringLiteral("leftTime")).toInt(int(made.phaseMs));
        found = state.buffers.insert(roomId, made);
    }
    HeadlineBuffer& buffer = *found;
    if (buffer.phaseMs > 0 && now >= buffer.endMs) {
        buffer.endMs += ((now - buffer.endMs) / buffer.phaseMs + 1) * buffer.phaseMs;
        buffer.current = 0;
    }
    return &buffer;
}

VDevReply bufferProcess(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = headlineRoom(server, requestText(request, "roomId"));
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    // The value is the room's, whichever gift the panel shows it for.
    if (VDevGiftCommands::giftRow(server, requestText(request, "giftId")).isEmpty())
        return refusalOf(VDevHeadlineCommands::kUnknownGift, QStringLiteral("礼物不存在"));
    const HeadlineBuffer* buffer = headlineBuffer(server, room);
    if (!buffer) {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    }
    return replyOf(request,
                   { { QStringLiteral("currentScore"), buffer->current },
                     { QStringLiteral("completeScore"), buffer->complete },
                     { QStringLiteral("leftTime"),
                       buffer->phaseMs > 0 ? buffer->endMs - server.serverTimeMs() : buffer->fixedLeftMs } });
}

int participationsOf(VDevServer& server, const QString& userId)
{
    HeadlineState& state = headlineStateOf(server);
    const QDate today = QDateTime::fromMSecsSinceEpoch(server.serverTimeMs()).date();
    return state.participationDay.value(userId) == today ? state.participations.value(userId) : 0;
}

VDevReply participateData(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = headlineRoom(server, requestText(request, "roomId"));
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    QVariantMap fields = jsonFields(headlinePart(room, "participate"));
    if (!fields.isEmpty()) {
        const QString anchorId = room.value(QStringLiteral("anchorId")).toString();
        fields.insert(QStringLiteral("participateTime"), participationsOf(server, request.userId));
        fields.insert(QStringLiteral("followed"), server.accounts().isFollowing(request.userId, anchorId));
        const HeadlineState& state = headlineStateOf(server);
        const QString roomId = room.value(QStringLiteral("roomId")).toString();
        if (state.offerLeftMs.contains(roomId))
            fields.insert(QStringLiteral("leftTime"), state.offerLeftMs.value(roomId));
    }
    return replyOf(request, fields);
}

VDevReply participate(VDevServer& server, const VDevRequest& request)
{
    const QJsonObject room = headlineRoom(server, requestText(request, "roomId"));
    if (room.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const QJsonObject offer = headlinePart(room, "participate");
    if (offer.isEmpty() || request.userId.isEmpty())
        return refusalOf(VDevHeadlineCommands::kNoOffer, QStringLiteral("当前没有可参与的活动"));
    const int taken = participationsOf(server, request.userId);
    if (taken >= offer.value(QStringLiteral("totalTime")).toInt())
        return refusalOf(VDevHeadlineCommands::kParticipateLimit, QStringLiteral("今日参与次数已用完"));
    HeadlineState& state = headlineStateOf(server);
    state.participationDay.insert(request.userId, QDateTime::fromMSecsSinceEpoch(server.serverTimeMs()).date());
    state.participations.insert(request.userId, taken + 1);
    server.accounts().setFollowing(request.userId, room.value(QStringLiteral("anchorId")).toString(), true);
    qInfo().noquote() << kHeadlineTag << "user" << request.userId << "took part in"
                      << room.value(QStringLiteral("roomId")).toString() << "(" << taken + 1 << "today)";
    return replyOf(request, {});
}

void countHeadlineSend(VDevServer& server, const QString& giftId, const QStringList& receivers, const QString& roomId,
                       int each)
{
    if (!isHeadlineGift(server, giftId))
        return;
    const QJsonObject room = headlineRoom(server, roomId);
    HeadlineBuffer* buffer = room.isEmpty() ? nullptr : headlineBuffer(server, room);
    if (!buffer)
        return;
    const int price = VDevGiftCommands::giftRow(server, giftId).value(QStringLiteral("price")).toInt();
    buffer->current += qint64(price) * each * receivers.size();
}
} // namespace

QJsonObject VDevHeadlineCommands::roomOf(VDevServer& server, const QString& roomId)
{
    return headlineRoom(server, roomId);
}

QString VDevHeadlineCommands::roomKey(VDevServer& server, const QString& roomId)
{
    return headlineRoomKey(server, roomId);
}

VDevModuleRows VDevHeadlineCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    rows.command(QStringLiteral("HeadLineCmd.getBufferProcess"),
                 [self](const VDevRequest& r) { return bufferProcess(*self, r); });
    rows.command(QStringLiteral("HeadLineCmd.getUserParticipateData"),
                 [self](const VDevRequest& r) { return participateData(*self, r); });
    rows.command(QStringLiteral("HeadLineCmd.participate"),
                 [self](const VDevRequest& r) { return participate(*self, r); });
    VDevGiftCommands::observeRoomSends(server,
                                       [self](const QString&, const QString& giftId, const QStringList& receivers,
                                              const QString& roomId,
                                              int each) { countHeadlineSend(*self, giftId, receivers, roomId, each); });
    return rows;
}

void VDevHeadlineCommands::setBuffer(VDevServer& server, const QString& roomId, int currentScore, int completeScore,
                                     qint64 leftMs)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setBuffer(server, roomId, currentScore, completeScore, leftMs); });
    HeadlineBuffer buffer;
    buffer.current = currentScore;
    buffer.complete = completeScore;
    buffer.fixedLeftMs = leftMs;
    headlineStateOf(server).buffers.insert(headlineRoomKey(server, roomId), buffer);
}

void VDevHeadlineCommands::setOfferLeftTime(VDevServer& server, const QString& roomId, qint64 leftMs)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setOfferLeftTime(server, roomId, leftMs); });
    headlineStateOf(server).offerLeftMs.insert(headlineRoomKey(server, roomId), leftMs);
}

int VDevHeadlineCommands::participationsToday(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return participationsToday(server, userId); });
    return participationsOf(server, userId);
}
