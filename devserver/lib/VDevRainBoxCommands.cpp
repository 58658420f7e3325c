/*
 * Serves the list of a room's red-envelope rains, keeps count of rains announced by corner pushes,
 * and paints the rain box's animation frames. List requests pass through the mode that setMode
 * chose before the room record is read. notePush stores an announcement with an absolute start
 * time, and announcedRains later works out from the clock what is left of it. The mode, the answer
 * counter and both announcement tables live in one state object per server, which is changed on
 * the server thread; the frame painting uses none of it.
 */
#include "VDevRainBoxCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace {

// Names both the row in rows and the command whose reply is delayed; the two must match for
// ReverseOrder to take effect.
const QString kRoomHongBaoListCommand = QStringLiteral("HongBaoRainCmd.getRoomHongBaoList");
constexpr qint64 kRainsApartMs = 60000;

QString rainBoxNickname(VDevServer& server, const QString& userId)
{
    // An id without an account is shown as the id itself, so the text is not left blank.
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? user->nickname : userId;
}

// The sender as the asker may see her; the record's "userName" stands for her nickname.
QString rainBoxSender(VDevServer& server, const QJsonObject& record, const QString& askerId)
{
    const QString userId = record.value(QStringLiteral("userId")).toString();
    // The cloak is checked before the record's own "userName" is read; the other way round, a
    // stored name would reveal a hidden sender.
    if (VDevUserDataCommands::hiddenFrom(server, userId, askerId))
        return VDevUserDataCommands::cloakedName();
    const QString userName = record.value(QStringLiteral("userName")).toString();
    return userName.isEmpty() ? rainBoxNickname(server, userId) : userName;
}

// The texts: the sender, the anchor and the title.
QVariantMap rainBoxEntry(VDevServer& server, const QJsonObject& record, const QString& askerId)
{
    const QString sender = rainBoxSender(server, record, askerId);
    const QVariantList texts { sender, rainBoxNickname(server, record.value(QStringLiteral("anchorId")).toString()),
                               record.value(QStringLiteral("title")).toString() };
    return { { QStringLiteral("hongbaoId"), record.value(QStringLiteral("hongbaoId")).toString() },
             { QStringLiteral("texts"), texts },
             { QStringLiteral("level"), record.value(QStringLiteral("level")).toInt() } };
}

VDevReply answerRoomHongBaoList(VDevServer& server, const VDevRequest& request)
{
    VDevRainBoxCommands& state = VDevRainBoxCommands::of(server);
    // Counts each request, refused ones too. The first after setMode gets 0, which makes it the
    // slow one of its pair in ReverseOrder.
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
        // The limit is tested before the append: with `before` 2 and five records, the third pass
        // stops with two entries. The stored order is kept, so rooms.json must already hold the
        // newest first.
        if (before > 0 && list.size() >= before)
            break;
        list.append(rainBoxEntry(server, record.toObject(), request.userId));
    }
    return replyOf(request, { { QStringLiteral("list"), list } });
}

} // namespace

VDevRainBoxCommands::VDevRainBoxCommands(QObject* parent)
    : QObject(parent)
{
}

VDevRainBoxCommands& VDevRainBoxCommands::of(VDevServer& server)
{
    return serverState<VDevRainBoxCommands>(server, QStringLiteral("VDevRainBoxCommands"));
}

void VDevRainBoxCommands::setMode(VDevServer& server, Mode mode)
{
    // The three changes go in one step on the server thread, so no request meets the new mode with
    // the old counter. The delay must be cleared here, because ReverseOrder may have left one set
    // that the other modes do not touch.
    server.serverThread().run([&] {
        of(server).mode = mode;
        of(server).answered = 0;
        server.setReplyDelay(kRoomHongBaoListCommand, 0);
    });
}

void VDevRainBoxCommands::notePush(VDevServer& server, const QString& roomId, const QString& pushName,
                                   const QVariantMap& fields)
{
    // Off the server thread the call repeats itself there, since the tables below are also read by
    // requests.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { notePush(server, roomId, pushName, fields); });
    const bool activity = pushName == QLatin1String("ActivityRainResult.RoomRainInfo");
    // Other pushes, and a corner push without a room, leave the tables as they are.
    if (roomId.isEmpty() || (!activity && pushName != QLatin1String("HongBaoRainResult.RoomCornerRainInfo")))
        return;
    Announced rains;
    rains.count = fields.value(QLatin1String(activity ? "rainNum" : "hongBaoNum")).toInt();
    // Kept as a point in time rather than as a remainder, so that later replies can count down. A
    // push without "leftTime" gives 0: the first rain starts at once.
    rains.nextAtMs = QDateTime::currentMSecsSinceEpoch() + fields.value(QStringLiteral("leftTime")).toLongLong();
    // The push's fields the kind's rain-info reply carries.
    const QStringList kept
        = activity ? QStringList { "pcRainIcon", "animation", "currentRainH5Url" } : QStringList { "level" };
    // A field the push did not carry is left out, not stored empty.
    for (const QString& name : kept) {
        if (fields.contains(name))
            rains.fields.insert(name, fields.value(name));
    }
    QHash<QString, Announced>& rooms = activity ? of(server).activityRains : of(server).hongBaoRains;
    // A new announcement replaces the room's former one of the same kind; a count of 0 or less, or
    // a missing one, withdraws it. The other kind is untouched, as it has its own table.
    if (rains.count > 0)
        rooms.insert(roomId, rains);
    else
        rooms.remove(roomId);
}

// Does not switch threads as notePush does, so it must be called on the server thread. Asking can
// also change the state: it removes an announcement that has run out.
QVariantMap VDevRainBoxCommands::announcedRains(VDevServer& server, const QString& roomId, bool activityRain)
{
    QHash<QString, Announced>& kept = activityRain ? of(server).activityRains : of(server).hongBaoRains;
    const auto found = kept.constFind(roomId);
    if (found == kept.constEnd())
        return {};
    const qint64 untilNext = found->nextAtMs - QDateTime::currentMSecsSinceEpoch();
    // Each rain that started since takes one off; the next comes a minute later.
    const qint64 started = untilNext > 0 ? 0 : 1 + (-untilNext) / kRainsApartMs;
    // With 3 rains, 70 s after the first start: untilNext is -70000, started is 1 + 1 = 2, so 1 is
    // left, and "leftTime" becomes 60000 - 10000 = 50000. The minimum is taken in 64 bits before
    // narrowing, which also keeps the result from going below 0.
    const int left = found->count - int(qMin<qint64>(started, found->count));
    QVariantMap fields = found->fields;
    fields.insert(QLatin1String(activityRain ? "rainNum" : "hongBaoNum"), left);
    fields.insert(QStringLiteral("leftTime"), untilNext > 0 ? untilNext : kRainsApartMs - (-untilNext) % kRainsApartMs);
    // The call that finds no rain left still answers a count of 0; the next one finds no entry and
    // answers an empty map. The fields were copied above, as the removal ends the use of found.
    if (left <= 0)
        kept.remove(roomId);
    return fields;
}

VDevModuleRows VDevRainBoxCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { kRoomHongBaoListCommand, &answerRoomHongBaoList } });
    return rows;
}

QStringList VDevRainBoxCommands::animationNames()
{
    return { QStringLiteral("bxll_fjjb") };
}

bool VDevRainBoxCommands::isRainBoxAnimation(const QString& name)
{
    return animationNames().contains(name);
}

// Envelopes drop from a golden-edged cloud, each a third of the way down
// further than in the frame before, under a soft pulse of light.
QImage VDevRainBoxCommands::rainBoxFrame(int i)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The phase runs from 0 to 7/8 and starts again at frame 8, so the frames join into a loop.
    const qreal step = qreal(i % kAnimationFrames) / kAnimationFrames;
    QRadialGradient glow(64, 70, 60);
    // The alpha switches between 90 on even frames and 140 on odd ones, which makes the pulse.
    glow.setColorAt(0, QColor(255, 214, 110, 90 + 50 * (i % 2)));
    glow.setColorAt(1, QColor(255, 214, 110, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(64, 70), 60, 60);
    const QColor red(0xE8, 0x2C, 0x2C);
    const QColor gold(0xFF, 0xD2, 0x5A);
    const qreal columns[] = { 36, 64, 92 };
    for (int c = 0; c < 3; ++c) {
        // The columns are a third of a fall apart. In frame 2 the phase is 0.25, so the first
        // envelope is at 0.25 with its top at 44 + 17.5 = 61.5, and the third at about 0.92.
        const qreal fall = std::fmod(step + c / 3.0, 1.0);
        const qreal y = 44 + fall * 70;
        painter.setOpacity(1.0 - 0.6 * fall);
        painter.setBrush(red);
        painter.drawRoundedRect(QRectF(columns[c] - 9, y, 18, 24), 3, 3);
        painter.setBrush(gold);
        painter.drawEllipse(QPointF(columns[c], y + 9), 4, 4);
    }
    // Without this the cloud would take over the last envelope's fading. It is painted last so
    // that envelopes come out from behind it.
    painter.setOpacity(1.0);
    QPainterPath cloud;
    cloud.addEllipse(QPointF(44, 40), 22, 18);
    cloud.addEllipse(QPointF(68, 30), 26, 22);
    cloud.addEllipse(QPointF(90, 42), 20, 16);
    cloud.addRoundedRect(QRectF(26, 38, 82, 20), 10, 10);
    painter.setPen(QPen(gold, 3));
    painter.setBrush(QColor(0xFF, 0xF4, 0xE0));
    // Merges the overlapping shapes into one outline; otherwise the gold pen would also draw the
    // edges inside the cloud.
    painter.drawPath(cloud.simplified());
    return image;
}
