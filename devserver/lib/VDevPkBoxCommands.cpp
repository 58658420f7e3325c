#include "VDevPkBoxCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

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
    return {{QStringLiteral("pkId"), QStringLiteral("pk-%1").arg(roomId)},
            {QStringLiteral("boxLogId"), QStringLiteral("box-%1-%2").arg(roomId).arg(n)},
            {QStringLiteral("roomId"), roomId},
            {QStringLiteral("countDown"), countDown},
            {QStringLiteral("boxLevel"), level}};
}

VDevReply answerLivePkBox(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (roomId.isEmpty() || VDevRoomDataCommands::dataRecord(server, roomId).isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const PkBoxStore& store = pkBoxStore(server);
    if (store.failing.contains(roomId))
        return refusalOf(VDevPkBoxCommands::kBoxFailure, QStringLiteral("宝箱获取失败"));
    const QVariantList boxes = store.boxes.contains(roomId) ? store.boxes.value(roomId)
                                                            : VDevPkBoxCommands::demoBoxes(roomId);
    return replyOf(request, {{QStringLiteral("box"), boxes}});
}

// Opens a pending box of the room: it leaves the room's list and the room
// hears what it gave.
VDevReply answerOpenLivePkBox(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (roomId.isEmpty() || VDevRoomDataCommands::dataRecord(server, roomId).isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    PkBoxStore& store = pkBoxStore(server);
    if (!store.boxes.contains(roomId))
        store.boxes.insert(roomId, VDevPkBoxCommands::demoBoxes(roomId));
    QVariantList& boxes = store.boxes[roomId];
    const QString logId = requestText(request, "boxLogId");
    for (int i = 0; i < boxes.size(); ++i) {
        const QVariantMap opened = boxes.at(i).toMap();
        if (opened.value(QStringLiteral("boxLogId")).toString() != logId)
            continue;
        boxes.removeAt(i);
        const VDevAccounts::User* user = server.accounts().findAccount(request.userId);
        server.sendRoomPush(roomId, QStringLiteral("LiveResult.LiveOpenPkBoxResult"),
                            {{QStringLiteral("boxLevel"), opened.value(QStringLiteral("boxLevel"))},
                             {QStringLiteral("boxName"), QStringLiteral("勇士宝箱")},
                             {QStringLiteral("giftId"), QStringLiteral("1001")},
                             {QStringLiteral("giftName"), QStringLiteral("玫瑰")},
                             {QStringLiteral("nickname"), user ? user->nickname : request.userId}});
        return replyOf(request, {});
    }
    return refusalOf(VDevPkBoxCommands::kBoxGone, QStringLiteral("宝箱已被开启"));
}

} // namespace

void VDevPkBoxCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    VDevServer* s = &server;
    server.setHandler(QStringLiteral("LiveRoomCmd.getLivePkBox"),
                      [s](const VDevRequest& request) { return answerLivePkBox(*s, request); });
    server.setHandler(QStringLiteral("LiveRoomCmd.openLivePkBox"),
                      [s](const VDevRequest& request) { return answerOpenLivePkBox(*s, request); });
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
    if (roomId != QLatin1String("880003"))
        return {};
    return {pkBoxEntry(roomId, 1, 30, 1), pkBoxEntry(roomId, 2, 60, 2)};
}
