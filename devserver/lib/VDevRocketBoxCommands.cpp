#include "VDevRocketBoxCommands.h"

#include "VDevAccounts.h"
#include "VDevJsonFields.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <cmath>

namespace {

struct RocketQueue
{
    QVariantList boxes;
    qint64 headStartMs = 0;
};

// Queues by room, and the boxes opened as "<boxId>/<userId>".
class RocketBoxState : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, RocketQueue> queues;
    QSet<QString> opened;
};

RocketBoxState& rocketState(VDevServer& server)
{
    return serverState<RocketBoxState>(server, QStringLiteral("VDevRocketBoxState"));
}

qint64 rocketNowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 rocketHeadEndMs(const RocketQueue& queue)
{
    return queue.headStartMs + qint64(queue.boxes.first().toMap().value(QStringLiteral("overTime")).toInt()) * 1000;
}

// The room's queue with the boxes whose time is up taken off.
RocketQueue& rocketQueue(VDevServer& server, const QString& room)
{
    const QString roomId = VDevRoomDataCommands::recordRoomId(server, room);
    RocketBoxState& state = rocketState(server);
    auto it = state.queues.find(roomId);
    if (it == state.queues.end()) {
        RocketQueue seeded;
        const QJsonArray boxes
            = VDevRoomCommands::roomRecord(server, roomId).value(QStringLiteral("rocketBoxes")).toArray();
        seeded.boxes = boxes.toVariantList();
        seeded.headStartMs = rocketNowMs();
        it = state.queues.insert(roomId, seeded);
    }
    const qint64 now = rocketNowMs();
    // A box whose time is up gives way to the next.
    while (!it->boxes.isEmpty() && rocketHeadEndMs(*it) <= now) {
        const qint64 end = rocketHeadEndMs(*it);
        it->boxes.removeFirst();
        it->headStartMs = end;
    }
    return *it;
}

QVariantMap rocketInfoFields(VDevServer& server, const QString& roomId, const QString& userId)
{
    const RocketQueue& queue = rocketQueue(server, roomId);
    if (queue.boxes.isEmpty())
        return { { QStringLiteral("boxNum"), 0 },
                 { QStringLiteral("overTime"), 0 },
                 { QStringLiteral("isOpen"), false },
                 { QStringLiteral("boxId"), QString() } };
    const QString boxId = queue.boxes.first().toMap().value(QStringLiteral("boxId")).toString();
    const qint64 leftMs = qMax<qint64>(0, rocketHeadEndMs(queue) - rocketNowMs());
    return { { QStringLiteral("boxNum"), queue.boxes.size() },
             { QStringLiteral("overTime"), int((leftMs + 999) / 1000) },
             { QStringLiteral("isOpen"), rocketState(server).opened.contains(boxId + QLatin1Char('/') + userId) },
             { QStringLiteral("boxId"), boxId } };
}

VDevReply answerRocketBoxInfo(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (!VDevRoomCommands::isKnownRoom(server, roomId))
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    return replyOf(request, rocketInfoFields(server, roomId, request.userId));
}

// Only the head box of the session's own room, before its time is up, once per user.
VDevReply answerOpenRocketBox(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = server.accounts().roomOfUser(request.userId);
    if (request.userId.isEmpty() || roomId.isEmpty())
        return refusalOf(VDevRocketBoxCommands::kNotInRoom, QStringLiteral("请先进入房间"));
    const QString boxId = requestText(request, "boxId");
    const RocketQueue& queue = rocketQueue(server, roomId);
    const QVariantMap head = queue.boxes.isEmpty() ? QVariantMap() : queue.boxes.first().toMap();
    if (boxId.isEmpty() || head.value(QStringLiteral("boxId")).toString() != boxId)
        return refusalOf(VDevRocketBoxCommands::kNoSuchBox, QStringLiteral("宝箱不存在或已过期"));
    const QString key = boxId + QLatin1Char('/') + request.userId;
    QSet<QString>& opened = rocketState(server).opened;
    if (opened.contains(key))
        return refusalOf(VDevRocketBoxCommands::kBoxOpened, QStringLiteral("宝箱已打开"));
    opened.insert(key);
    return replyOf(request, head.value(QStringLiteral("award")).toMap());
}

} // namespace

VDevModuleRows VDevRocketBoxCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({
        { QStringLiteral("ActivityCmd.getRoomACRocketBoxInfo"), &answerRocketBoxInfo },
        { QStringLiteral("ActivityCmd.shareAnnualCeremonyRocketBox"), &answerOpenRocketBox },
    });
    return rows;
}

void VDevRocketBoxCommands::setBoxes(VDevServer& server, const QString& roomId, const QVariantList& boxes)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setBoxes(server, roomId, boxes); });
    RocketQueue queue;
    queue.boxes = boxes;
    queue.headStartMs = rocketNowMs();
    rocketState(server).queues.insert(VDevRoomDataCommands::recordRoomId(server, roomId), queue);
    QVariantMap fields = rocketInfoFields(server, roomId, QString());
    server.sendRoomPush(roomId, QStringLiteral("ActivityResult.RoomACRocketBoxInfoVo"), fields);
}

QStringList VDevRocketBoxCommands::animationNames()
{
    return { QStringLiteral("dwbaoxiang2") };
}

bool VDevRocketBoxCommands::isRocketBoxAnimation(const QString& name)
{
    return animationNames().contains(name);
}

// A gold-trimmed chest whose lid lifts and shines, an arrow through its glow.
QImage VDevRocketBoxCommands::rocketBoxFrame(int i)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal phase = 2 * M_PI * i / kAnimationFrames;
    const qreal lift = 6 * (1 + std::sin(phase)) / 2;
    const QColor gold(0xFF, 0xD2, 0x5A);
    QRadialGradient glow(64, 56, 58);
    glow.setColorAt(0, QColor(255, 244, 190, int(110 + 80 * (1 + std::sin(phase)) / 2)));
    glow.setColorAt(1, QColor(255, 244, 190, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(64, 56), 58, 58);
    painter.setPen(QPen(QColor(0xE8, 0xF4, 0xFF), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(16, 34), QPointF(108, 12));
    painter.setBrush(QColor(0xE8, 0xF4, 0xFF));
    painter.drawPolygon(QPolygonF({ QPointF(116, 10), QPointF(102, 6), QPointF(104, 18) }));
    painter.setPen(QPen(gold, 4));
    painter.setBrush(QColor(0xB8, 0x4A, 0x22));
    painter.drawRoundedRect(QRectF(26, 64, 76, 46), 6, 6);
    QPainterPath lid;
    lid.moveTo(24, 62 - lift);
    lid.quadTo(64, 30 - lift, 104, 62 - lift);
    lid.closeSubpath();
    painter.setBrush(QColor(0xD0, 0x5C, 0x2C));
    painter.drawPath(lid);
    painter.fillRect(QRectF(58, 60, 12, 18), gold);
    painter.end();
    return image;
}
