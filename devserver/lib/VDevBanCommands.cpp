#include "VDevBanCommands.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace {

// Deadlines (ms since the epoch) by room, then by user, kept on the server thread's context.
const char kBanProperty[] = "cvDevBanDeadlines";

QVariantMap banTable(VDevServer& server)
{
    return server.serverThread().context()->property(kBanProperty).toMap();
}

VDevReply answerBanStatus(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QVariantMap room = banTable(server).value(roomId).toMap();
    QVariantList infos;
    for (auto it = room.constBegin(); it != room.constEnd(); ++it) {
        const qint64 left = (it.value().toLongLong() - now + 999) / 1000;
        if (left <= 0)
            continue;
        infos.append(QVariantMap{{QStringLiteral("userId"), it.key()},
                                 {QStringLiteral("maskTime"), int(std::min<qint64>(left, 0x7FFFFFFF))}});
    }
    return replyOf(request, {{QStringLiteral("maskInfos"), infos}});
}

} // namespace

VDevModuleRows VDevBanCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({{QStringLiteral("RoomCmd.getBanStatus"), &answerBanStatus}});
    return rows;
}

void VDevBanCommands::banUser(VDevServer& server, const QString& roomId, const QString& userId, qint64 seconds)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { banUser(server, roomId, userId, seconds); });
    QVariantMap table = banTable(server);
    QVariantMap room = table.value(roomId).toMap();
    if (seconds > 0)
        room.insert(userId, QDateTime::currentMSecsSinceEpoch() + seconds * 1000);
    else
        room.remove(userId);
    table.insert(roomId, room);
    server.serverThread().context()->setProperty(kBanProperty, table);
}
