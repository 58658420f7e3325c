/*
 * Keeps a deadline per room and user and turns it into remaining seconds when a client asks.
 * banUser writes the table on the server thread, and the "RoomCmd.getBanStatus" handler reads it;
 * no timer is involved, as a ban ends by its deadline passing.
 */
#include "VDevBanCommands.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace {

// Deadlines (ms since the epoch) by room, then by user.
QHash<QString, QMap<QString, qint64>>& banTable(VDevServer& server)
{
    return serverValue<QHash<QString, QMap<QString, qint64>>>(server, QStringLiteral("VDevBanDeadlines"));
}

VDevReply answerBanStatus(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // value() copies the room's map and, unlike operator[], adds no entry for an unknown room.
    const QMap<QString, qint64> room = banTable(server).value(roomId);
    QVariantList infos;
    for (auto it = room.constBegin(); it != room.constEnd(); ++it) {
        // Rounds up, so a running ban never shows 0: 1 ms left gives 1, 1001 ms gives 2. At or
        // past the deadline the result is 0 or less and the entry is skipped.
        const qint64 left = (it.value() - now + 999) / 1000;
        if (left <= 0)
            continue;
        // Capped at the largest int before the narrowing cast.
        infos.append(QVariantMap { { QStringLiteral("userId"), it.key() },
                                   { QStringLiteral("maskTime"), int(std::min<qint64>(left, 0x7FFFFFFF)) } });
    }
    return replyOf(request, { { QStringLiteral("maskInfos"), infos } });
}

} // namespace

VDevModuleRows VDevBanCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("RoomCmd.getBanStatus"), &answerBanStatus } });
    return rows;
}

void VDevBanCommands::banUser(VDevServer& server, const QString& roomId, const QString& userId, qint64 seconds)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { banUser(server, roomId, userId, seconds); });
    QMap<QString, qint64>& room = banTable(server)[roomId];
    // A second ban replaces the deadline; the times are not added up.
    if (seconds > 0)
        room.insert(userId, QDateTime::currentMSecsSinceEpoch() + seconds * 1000);
    else
        room.remove(userId);
}
