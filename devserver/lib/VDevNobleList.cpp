/*
 * Answers one command with a page of a room's listed nobles. The handler checks the room, takes
 * its list, cuts out the asked range and turns each listed noble into a reply entry, adding the
 * live cloak state of that user. It keeps nothing between calls, so each page is read from the
 * current room list.
 */
#include "VDevNobleList.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// The first matching room wins. An empty id is ruled out, since a room lacking either id field
// reads as "" there and would match.
QJsonArray noblesOf(VDevServer& server, const QString& roomId)
{
    const QJsonArray rooms = server.rooms();
    for (const QJsonValue& value : rooms) {
        const QJsonObject room = value.toObject();
        if (!roomId.isEmpty()
            && (room.value(QStringLiteral("roomId")).toString() == roomId
                || room.value(QStringLiteral("liveRoomId")).toString() == roomId))
            return room.value(QStringLiteral("nobles")).toArray();
    }
    return {};
}

// Cloaked as listed, or while the user wears the cloak.
QVariantMap entryOf(VDevServer& server, const QJsonObject& noble)
{
    const QString userId = noble.value(QStringLiteral("userId")).toString();
    const bool cloak = noble.value(QStringLiteral("isWarriorCloak")).toBool()
        || VDevUserDataCommands::isWarriorCloak(server, userId);
    const QVariantMap user { { QStringLiteral("userId"), userId },
                             { QStringLiteral("nickName"), noble.value(QStringLiteral("nickName")).toString() },
                             { QStringLiteral("headUrl"), noble.value(QStringLiteral("headUrl")).toString() },
                             { QStringLiteral("headFrameId"), noble.value(QStringLiteral("headFrameId")).toString() } };
    return { { QStringLiteral("isWarriorCloak"), cloak },
             { QStringLiteral("nobleId"), noble.value(QStringLiteral("nobleId")).toInt() },
             { QStringLiteral("funLevel"), noble.value(QStringLiteral("funLevel")).toInt() },
             { QStringLiteral("userBase"), user } };
}
} // namespace

VDevModuleRows VDevNobleList::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    rows.command(QStringLiteral("RoomCmd.getNobleList"), [s](const VDevRequest& request) {
        const QString roomId = requestText(request, "roomId");
        // Has to come before the lookup, which gives an empty list for an unknown room just as for
        // a room without nobles.
        if (!VDevRoomCommands::isKnownRoom(*s, roomId))
            return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
        const QJsonArray nobles = noblesOf(*s, roomId);
        // A negative index starts at the first noble.
        const int index = qMax(0, requestInt(request, "index"));
        QVariantList page;
        // With 23 nobles, index 20 gives entries 20 to 22, and index 23 gives an empty page that
        // still carries the total.
        for (int i = index; i < nobles.size() && i < index + kPageSize; ++i)
            page << entryOf(*s, nobles.at(i).toObject());
        return replyOf(request,
                       { { QStringLiteral("nobleSizeNew"), nobles.size() }, { QStringLiteral("nobleList"), page } });
    });
    return rows;
}
