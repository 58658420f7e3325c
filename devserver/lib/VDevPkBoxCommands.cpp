#include "VDevPkBoxCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDebug>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QVariantMap>

namespace {

// The boxes and failing rooms set at run time; a child of the server
// thread's context so that it lives as long.
class PkBoxStore : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, QVariantList> boxes;
    QSet<QString> failing;
};

PkBoxStore& pkBoxStore(VDevServer& server)
{
    return serverState<PkBoxStore>(server, QStringLiteral("VDevPkBoxStore"));
}

QVariantMap pkBoxEntry(const QString& roomId, int n, int countDown, int level)
{
    return { { QStringLiteral("pkId"), QStringLiteral("pk-%1").arg(roomId) },
             { QStringLiteral("boxLogId"), QStringLiteral("box-%1-%2").arg(roomId).arg(n) },
             { QStringLiteral("roomId"), roomId },
             { QStringLiteral("countDown"), countDown },
             { QStringLiteral("boxLevel"), level } };
}

VDevReply answerLivePkBox(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (roomId.isEmpty() || VDevRoomDataCommands::dataRecord(server, roomId).isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const PkBoxStore& store = pkBoxStore(server);
    if (store.failing.contains(roomId))
        return refusalOf(VDevPkBoxCommands::kBoxFailure, QStringLiteral("宝箱获取失败"));
    const QVariantList boxes
        = store.boxes.contains(roomId) ? store.boxes.value(roomId) : VDevPkBoxCommands::demoBoxes(roomId);
    qInfo() << "devserver: PK boxes of" << roomId << boxes.size();
    return replyOf(request, { { QStringLiteral("box"), boxes } });
}

struct PkBoxPrize
{
    const char* boxName;
    const char* giftId;
    const char* giftName;
};

PkBoxPrize pkBoxPrize(int level)
{
    switch (level) {
    case 1:
        return { "勇士宝箱", "G02", "玫瑰" };
    case 2:
        return { "至尊宝箱", "G07", "比心" };
    case 3:
        return { "王者宝箱", "G08", "钻戒" };
    default:
        return { "传说宝箱", "G01", "棒棒糖" };
    }
}

// The room's list, the demo boxes until the room's list was set or changed.
QVariantList& pkBoxesOf(PkBoxStore& store, const QString& roomId)
{
    if (!store.boxes.contains(roomId))
        store.boxes.insert(roomId, VDevPkBoxCommands::demoBoxes(roomId));
    return store.boxes[roomId];
}

int pkBoxIndex(const QVariantList& boxes, const QString& logId)
{
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i).toMap().value(QStringLiteral("boxLogId")).toString() == logId)
            return i;
    }
    return -1;
}

// Opens a box by its log id, once, and only in the user's own room (the
// request's other fields decide nothing); the room hears what it gave and
// the boxes left.
VDevReply answerOpenLivePkBox(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = server.accounts().roomOfUser(request.userId);
    if (roomId.isEmpty())
        return refusalOf(VDevPkBoxCommands::kNotInRoom, QStringLiteral("请先进入直播间"));
    PkBoxStore& store = pkBoxStore(server);
    QVariantList& boxes = pkBoxesOf(store, roomId);
    const QString logId = requestText(request, "boxLogId");
    const int index = logId.isEmpty() ? -1 : pkBoxIndex(boxes, logId);
    if (index < 0) {
        for (auto it = store.boxes.cbegin(); it != store.boxes.cend(); ++it) {
            if (it.key() != roomId && pkBoxIndex(it.value(), logId) >= 0 && !logId.isEmpty())
                return refusalOf(VDevPkBoxCommands::kOtherRoom, QStringLiteral("只能开启所在直播间的宝箱"));
        }
        return refusalOf(VDevPkBoxCommands::kBoxGone, QStringLiteral("宝箱已被开启"));
    }
    const QVariantMap opened = boxes.takeAt(index).toMap();
    const int level = opened.value(QStringLiteral("boxLevel")).toInt();
    const PkBoxPrize prize = pkBoxPrize(level);
    const VDevAccounts::User* user = server.accounts().findAccount(request.userId);
    server.sendRoomPush(
        roomId, QStringLiteral("LiveResult.LiveOpenPkBoxResult"),
        { { QStringLiteral("boxLevel"), level },
          { QStringLiteral("boxName"), QString::fromUtf8(prize.boxName) },
          { QStringLiteral("giftId"), QLatin1String(prize.giftId) },
          { QStringLiteral("giftName"), QString::fromUtf8(prize.giftName) },
          { QStringLiteral("nickname"),
            VDevUserDataCommands::shownName(server, request.userId, user ? user->nickname : request.userId) } });
    server.sendRoomPush(roomId, QStringLiteral("LiveResult.LivePkBoxInfo"), { { QStringLiteral("box"), boxes } });
    return replyOf(request, {});
}

} // namespace

VDevModuleRows VDevPkBoxCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    rows.command(QStringLiteral("LiveRoomCmd.getLivePkBox"),
                 [s](const VDevRequest& request) { return answerLivePkBox(*s, request); });
    rows.command(QStringLiteral("LiveRoomCmd.openLivePkBox"),
                 [s](const VDevRequest& request) { return answerOpenLivePkBox(*s, request); });
    return rows;
}

void VDevPkBoxCommands::setBoxes(VDevServer& server, const QString& roomId, const QVariantList& boxes)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setBoxes(server, roomId, boxes); });
    pkBoxStore(server).boxes.insert(roomId, boxes);
}

void VDevPkBoxCommands::setFailing(VDevServer& server, const QString& roomId, bool failing)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setFailing(server, roomId, failing); });
    PkBoxStore& store = pkBoxStore(server);
    if (failing)
        store.failing.insert(roomId);
    else
        store.failing.remove(roomId);
}

QVariantList VDevPkBoxCommands::demoBoxes(const QString& roomId)
{
    if (roomId == QLatin1String("880003"))
        return { pkBoxEntry(roomId, 1, 30, 1), pkBoxEntry(roomId, 2, 60, 2) };
    if (roomId == QLatin1String("LP10002"))
        return boxesOf(roomId, 3);
    return {};
}

QVariantList VDevPkBoxCommands::boxesOf(const QString& roomId, int count)
{
    QVariantList boxes;
    for (int i = 1; i <= count; ++i)
        boxes << pkBoxEntry(roomId, i, 30 * i, (i - 1) % 4 + 1);
    return boxes;
}
