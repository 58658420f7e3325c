#include "VDevAnnualBoxCommands.h"

#include "VDevAccounts.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPictures.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>

namespace {

const char* const kTicketPrefix = "/res/pc/image/annual_ticket_";
const char* const kAnnualDemoRoom = "880001";

// The queues by room id, the time of each queue head's rain (ms since the
// epoch) and the results by rain id.
class AnnualBoxState : public QObject
{
public:
    explicit AnnualBoxState(QObject* parent)
        : QObject(parent)
        , clock(this)
    {
    }
    QHash<QString, QVariantList> queues;
    QHash<QString, qint64> headRainAt;
    QHash<QString, QVariantMap> results;
    bool seeded = false;
    // Ends the rains whose time is up.
    QTimer clock;
};

QString annualNickname(VDevServer& server, const char* userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(QLatin1String(userId));
    return user ? user->nickname : QString::fromLatin1(userId);
}

QVariantMap annualBox(const QString& rainId, const QString& userId, const QString& nickName, int type)
{
    return { { QStringLiteral("rainId"), rainId },
             { QStringLiteral("userId"), userId },
             { QStringLiteral("nickName"), nickName },
             { QStringLiteral("type"), type } };
}

QVariantMap annualWinner(const QString& userId, const QString& nickname, int type, int num, bool cloaked)
{
    return { { QStringLiteral("userId"), userId },
             { QStringLiteral("nickname"), nickname },
             { QStringLiteral("headUrl"), QStringLiteral("head/%1.png").arg(userId) },
             { QStringLiteral("type"), type },
             { QStringLiteral("num"), num },
             { QStringLiteral("isWarriorCloak"), cloaked } };
}

void seedAnnualDemo(VDevServer& server, AnnualBoxState& state)
{
    if (state.seeded)
        return;
    state.seeded = true;
    const QString room = QLatin1String(kAnnualDemoRoom);
    state.queues.insert(
        room,
        { annualBox(QStringLiteral("AR880001-1"), QStringLiteral("10002"), annualNickname(server, "10002"), 1),
          annualBox(QStringLiteral("AR880001-2"), QStringLiteral("10003"),
                    QStringLiteral("年度盛典最会送礼的那位超长昵称用户"), 2),
          annualBox(QStringLiteral("AR880001-3"), QStringLiteral("10010"), annualNickname(server, "10010"), 3) });
    state.headRainAt.insert(room, QDateTime::currentMSecsSinceEpoch() + VDevAnnualBoxCommands::kDemoCountdown * 1000);
    QVariantMap won { { QStringLiteral("type"), 1 } };
    won.insert(QStringLiteral("resultList"),
               QVariantList { annualWinner(QStringLiteral("10001"), annualNickname(server, "10001"), 1, 3, false),
                              annualWinner(QStringLiteral("10002"), annualNickname(server, "10002"), 2, 2, false),
                              annualWinner(QStringLiteral("10010"), annualNickname(server, "10010"), 1, 1, true) });
    state.results.insert(QStringLiteral("AR880001-1"), won);
    state.results.insert(
        QStringLiteral("AR880001-2"),
        QVariantMap { { QStringLiteral("type"), 2 }, { QStringLiteral("resultList"), QVariantList() } });
}

const char* const kAnnualStateName = "VDevAnnualBoxes";

AnnualBoxState& annualState(VDevServer& server)
{
    AnnualBoxState& state = serverState<AnnualBoxState>(server, QLatin1String(kAnnualStateName));
    seedAnnualDemo(server, state);
    return state;
}

bool annualKnownRoom(VDevServer& server, const QString& roomId)
{
    return !roomId.isEmpty() && !VDevRoomCommands::roomRecord(server, roomId).isEmpty();
}

// The users counted in the rooms of a queue.
QStringList annualMembers(VDevServer& server, const QString& key)
{
    QStringList members;
    for (const VDevAccounts::User& user : server.accounts().users()) {
        const QString room = server.accounts().roomOfUser(user.userId);
        if (!room.isEmpty() && VDevRoomDataCommands::recordRoomId(server, room) == key)
            members << user.userId;
    }
    return members;
}

QVariantMap annualInfoFields(AnnualBoxState& state, const QString& key)
{
    const QVariantList& queue = state.queues[key];
    if (queue.isEmpty())
        return { { QStringLiteral("num"), 0 } };
    const QVariantMap head = queue.first().toMap();
    const qint64 left = state.headRainAt.value(key) - QDateTime::currentMSecsSinceEpoch();
    return { { QStringLiteral("num"), queue.size() },
             { QStringLiteral("rainId"), head.value(QStringLiteral("rainId")) },
             { QStringLiteral("type"), head.value(QStringLiteral("type")) },
             { QStringLiteral("countdown"), int((left + 999) / 1000) } };
}

// A rain that ended: its result (the stored one, else up to three of the
// room's users), the result line, each member's award or missed notice.
void annualRainEnded(VDevServer& server, AnnualBoxState& state, const QString& key, const QVariantMap& box)
{
    const QString rainId = box.value(QStringLiteral("rainId")).toString();
    const int kind = box.value(QStringLiteral("type")).toInt();
    const QStringList members = annualMembers(server, key);
    if (!state.results.contains(rainId)) {
        QVariantList winners;
        for (int i = 0; i < members.size() && i < 3; ++i) {
            const VDevAccounts::User* user = server.accounts().findAccount(members.at(i));
            winners << annualWinner(members.at(i), user ? user->nickname : members.at(i), kind, 3 - i,
                                    VDevUserDataCommands::isWarriorCloak(server, members.at(i)));
        }
        state.results.insert(rainId, { { QStringLiteral("type"), kind }, { QStringLiteral("resultList"), winners } });
    }
    const QVariantList winners = state.results.value(rainId).value(QStringLiteral("resultList")).toList();
    const QString thanks = QStringLiteral("感谢%1的%2！")
                               .arg(box.value(QStringLiteral("nickName")).toString(),
                                    kind == 2 ? QStringLiteral("年度穿云箭") : QStringLiteral("年度号角"));
    for (const QString& userId : members) {
        QVariantMap notice { { QStringLiteral("noticeType"), 2 },
                             { QStringLiteral("rainType"), kind },
                             { QStringLiteral("thanking"), thanks },
                             { QStringLiteral("resultList"), winners } };
        for (const QVariant& winner : winners) {
            const QVariantMap share = winner.toMap();
            if (share.value(QStringLiteral("userId")).toString() != userId)
                continue;
            notice.insert(QStringLiteral("noticeType"), 1);
            notice.insert(QStringLiteral("type"), share.value(QStringLiteral("type")));
            notice.insert(QStringLiteral("num"), share.value(QStringLiteral("num")));
        }
        server.sendUserPush(userId, QStringLiteral("RedPacketRainResult.RoomRedPacketRainResultNotice"), notice);
        server.sendUserPush(userId, QStringLiteral("RedPacketRainResult.RoomRedPacketRainResult"),
                            { { QStringLiteral("rainId"), rainId } });
    }
}

// Rains whose time is up leave the queue, the next a period away; the
// room's users hear of each and of the queue after.
QVariantList& annualQueue(VDevServer& server, const QString& key)
{
    AnnualBoxState& state = annualState(server);
    QVariantList& queue = state.queues[key];
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool ended = false;
    while (!queue.isEmpty() && state.headRainAt.value(key) <= now) {
        annualRainEnded(server, state, key, queue.takeFirst().toMap());
        state.headRainAt[key] += VDevAnnualBoxCommands::kRainPeriod * 1000;
        ended = true;
    }
    if (ended) {
        const QVariantMap info = annualInfoFields(state, key);
        for (const QString& userId : annualMembers(server, key))
            server.sendUserPush(userId, QStringLiteral("RedPacketRainResult.RoomRedPacketRainInfo"), info);
    }
    return queue;
}

void annualClockTick(VDevServer& server)
{
    AnnualBoxState& state = annualState(server);
    for (const QString& key : state.queues.keys())
        annualQueue(server, key);
}

VDevReply annualRainInfo(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (!annualKnownRoom(server, roomId))
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const QString key = VDevRoomDataCommands::recordRoomId(server, roomId);
    annualQueue(server, key);
    return replyOf(request, annualInfoFields(annualState(server), key));
}

VDevReply annualRainInfoList(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (!annualKnownRoom(server, roomId))
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    return replyOf(
        request,
        { { QStringLiteral("infoList"), annualQueue(server, VDevRoomDataCommands::recordRoomId(server, roomId)) } });
}

VDevReply annualRainResult(VDevServer& server, const VDevRequest& request)
{
    const QString rainId = requestText(request, "rainId");
    const AnnualBoxState& state = annualState(server);
    if (!state.results.contains(rainId))
        return refusalOf(VDevAnnualBoxCommands::kUnknownRain, QStringLiteral("该场年度宝箱不存在"));
    QVariantMap fields = state.results.value(rainId);
    fields.insert(QStringLiteral("rainId"), rainId);
    return replyOf(request, fields);
}

// A gold-edged ticket in the kind's colour with a star.
QByteArray annualTicketPng(int type)
{
    const QColor paper = type == 1 ? QColor(0xE8, 0x3A, 0x2E)
        : type == 2                ? QColor(0x8E, 0x4C, 0xE6)
                                   : QColor(0x9A, 0x9A, 0xA6);
    QImage image(68, 68, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(34, 34);
    painter.rotate(-12);
    QPainterPath ticket;
    ticket.addRoundedRect(QRectF(-28, -18, 56, 36), 6, 6);
    QPainterPath notches;
    notches.addEllipse(QPointF(-28, 0), 6, 6);
    notches.addEllipse(QPointF(28, 0), 6, 6);
    painter.setPen(QPen(QColor(0xFF, 0xD5, 0x78), 3));
    painter.setBrush(paper);
    painter.drawPath(ticket.subtracted(notches));
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1.5, Qt::DashLine));
    painter.drawLine(QPointF(10, -14), QPointF(10, 14));
    QPainterPath star;
    for (int k = 0; k < 10; ++k) {
        const qreal radius = k % 2 ? 4.5 : 10.0;
        const qreal angle = M_PI / 2 + k * M_PI / 5;
        const QPointF point(-8 + radius * std::cos(angle), -radius * std::sin(angle));
        k ? star.lineTo(point) : star.moveTo(point);
    }
    star.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xE2, 0x7A));
    painter.drawPath(star);
    painter.end();
    return VDevPictures::pngBytes(image);
}

VDevHttpReply annualTicket(const VDevHttpRequest& request)
{
    static const QRegularExpression name(QStringLiteral("^/res/pc/image/annual_ticket_(\\d{1,3})\\.png$"));
    const QRegularExpressionMatch match = name.match(request.path);
    VDevHttpReply reply;
    if (!match.hasMatch()) {
        reply.status = 404;
        return reply;
    }
    reply.body = annualTicketPng(match.captured(1).toInt());
    reply.contentType = "image/png";
    return reply;
}

} // namespace

VDevModuleRows VDevAnnualBoxCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    rows.command(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfo"),
                 [s](const VDevRequest& r) { return annualRainInfo(*s, r); });
    rows.command(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainInfoList"),
                 [s](const VDevRequest& r) { return annualRainInfoList(*s, r); });
    rows.command(QStringLiteral("RedPacketRainCmd.getRoomRedPacketRainResult"),
                 [s](const VDevRequest& r) { return annualRainResult(*s, r); });
    // The tickets of the kinds 1 and 2 and of any other kind.
    rows.prefix(QStringLiteral("GET"), QLatin1String(kTicketPrefix), &annualTicket, [] {
        QStringList paths;
        for (int kind = 1; kind <= 3; ++kind)
            paths << QLatin1String(kTicketPrefix) + QString::number(kind) + QStringLiteral(".png");
        return paths;
    });
    // The demo queue is seeded at first use, once the demo users are loaded.
    auto& state = serverState<AnnualBoxState>(server, QLatin1String(kAnnualStateName));
    state.clock.setInterval(VDevAnnualBoxCommands::kClockMs);
    QObject::connect(&state.clock, &QTimer::timeout, &state, [s] { annualClockTick(*s); });
    state.clock.start();
    return rows;
}

void VDevAnnualBoxCommands::setQueue(VDevServer& server, const QString& roomId, const QVariantList& boxes,
                                     int countdown)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setQueue(server, roomId, boxes, countdown); });
    AnnualBoxState& state = annualState(server);
    state.queues.insert(roomId, boxes);
    state.headRainAt.insert(roomId, QDateTime::currentMSecsSinceEpoch() + qint64(countdown) * 1000);
}

void VDevAnnualBoxCommands::setResult(VDevServer& server, const QString& rainId, int type, const QVariantList& users)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setResult(server, rainId, type, users); });
    annualState(server).results.insert(rainId,
                                       { { QStringLiteral("type"), type }, { QStringLiteral("resultList"), users } });
}

QStringList VDevAnnualBoxCommands::animationNames()
{
    return { QStringLiteral("app_ndhj_zbfm04"), QStringLiteral("ic_jhj") };
}

bool VDevAnnualBoxCommands::isAnnualBoxAnimation(const QString& name)
{
    return animationNames().contains(name);
}

// The annual box: a gift box that bobs under a turning halo, with the
// horn's gold bell or the arrow across its lid.
QImage VDevAnnualBoxCommands::annualBoxFrame(const QString& name, int i)
{
    const bool horn = name == QLatin1String("app_ndhj_zbfm04");
    const QColor body = horn ? QColor(0xE8, 0x2C, 0x2C) : QColor(0x7E, 0x3F, 0xE0);
    const QColor gold(0xFF, 0xD2, 0x5A);
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal phase = 2 * M_PI * i / kAnimationFrames;
    QRadialGradient glow(64, 64, 62);
    glow.setColorAt(0, QColor(255, 236, 160, int(120 + 60 * std::sin(phase))));
    glow.setColorAt(1, QColor(255, 236, 160, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(64, 64), 62, 62);
    painter.save();
    painter.translate(64, 64);
    painter.rotate(i * 360.0 / kAnimationFrames / 2);
    painter.setBrush(QColor(255, 245, 200, 110));
    for (int ray = 0; ray < 8; ++ray) {
        painter.drawPolygon(QPolygonF({ QPointF(-4, -30), QPointF(4, -30), QPointF(0, -60) }));
        painter.rotate(45);
    }
    painter.restore();
    const qreal lift = 4 * std::sin(phase);
    painter.setPen(QPen(gold, 4));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(28, 60 - lift, 72, 48), 8, 8);
    painter.setBrush(body.lighter(125));
    painter.drawRoundedRect(QRectF(22, 46 - lift, 84, 18), 6, 6);
    painter.fillRect(QRectF(58, 46 - lift, 12, 62), gold);
    painter.setPen(QPen(gold.darker(115), 4, Qt::SolidLine, Qt::RoundCap));
    if (horn) {
        QPainterPath bell;
        bell.moveTo(44, 40 - lift);
        bell.lineTo(76, 26 - lift);
        bell.lineTo(80, 44 - lift);
        bell.closeSubpath();
        painter.setBrush(gold);
        painter.drawPath(bell);
        painter.drawEllipse(QPointF(80, 35 - lift), 5, 10);
    } else {
        painter.drawLine(QPointF(20, 52 - lift), QPointF(104, 26 - lift));
        painter.setBrush(gold);
        painter.drawPolygon(QPolygonF({ QPointF(110, 24 - lift), QPointF(96, 22 - lift), QPointF(101, 34 - lift) }));
    }
    painter.end();
    return image;
}
