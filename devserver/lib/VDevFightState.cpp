/*
 * Follows each room's fight by watching the pushes sent to it, with one JSON object per room. An
 * accepted invitation creates the object, later pushes edit or remove it, and pushes for a room
 * without a fight change nothing. Both public methods move to the server thread before they touch
 * the shared hash, so it needs no lock.
 */
#include "VDevFightState.h"

#include "VDevRoomCommands.h"
#include "VDevServerState.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>

namespace {

constexpr int kFighting = 5;
constexpr int kPunishment = 6;
constexpr int kAccepted = 2;

class FightStore : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, QJsonObject> fights;
};

QHash<QString, QJsonObject>& fightsOf(VDevServer& server)
{
    return serverState<FightStore>(server, QStringLiteral("VDevFightStore")).fights;
}

QString text(const QVariantMap& fields, const char* key)
{
    return fields.value(QLatin1String(key)).toString();
}

QJsonObject side(const QString& roomId)
{
    return { { QStringLiteral("roomId"), roomId },
             { QStringLiteral("total"), 0 },
             { QStringLiteral("isChange"), false },
             { QStringLiteral("killMomentStatus"), -1 } };
}

// A fight of the invitation's two anchors; the other side is the live room of
// the anchor that is not the room's own.
QJsonObject startedFight(VDevServer& server, const QString& roomId, const QVariantMap& invite)
{
    // The room's own anchor decides which of the two is the peer. With anchor 10002 as the inviter
    // and 10005 as the invitee, the other side is "LP10005". When the room's anchor is not the
    // inviter, the inviter is taken as the peer.
    const QString anchorId = VDevRoomCommands::roomRecord(server, roomId).value(QStringLiteral("anchorId")).toString();
    const QString inviterId = text(invite, "inviterId");
    const QString inviteeId = text(invite, "inviteeId");
    const QString peerRoom = QStringLiteral("LP") + (inviterId == anchorId ? inviteeId : inviterId);
    QJsonObject fight;
    for (const char* key : { "inviterId", "inviterName", "inviteeId", "inviteeName", "title", "content" })
        fight.insert(QLatin1String(key), text(invite, key));
    fight.insert(QStringLiteral("type"), kFighting);
    fight.insert(QStringLiteral("duration"), invite.value(QStringLiteral("duration")).toInt());
    fight.insert(QStringLiteral("isRandom"), false);
    fight.insert(QStringLiteral("otherSideRoomId"), peerRoom);
    // Both sides start at a total of 0, the room's own side first. setSide later finds them by
    // roomId and not by position.
    fight.insert(QStringLiteral("list"), QJsonArray { side(roomId), side(peerRoom) });
    return fight;
}

// The rank push's fields replace those of its side.
void setSide(QJsonObject& fight, const QVariantMap& rank)
{
    // This array is a copy, so the changed list has to be inserted back into the fight. The pushed
    // object replaces the side as a whole, and a field missing from the push is gone afterwards. A
    // roomId of neither side leaves the fight as it was.
    QJsonArray list = fight.value(QStringLiteral("list")).toArray();
    const QJsonObject given = QJsonObject::fromVariantMap(rank);
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(QStringLiteral("roomId")).toString() == text(rank, "roomId")) {
            list.replace(i, given);
            fight.insert(QStringLiteral("list"), list);
            return;
        }
    }
}

} // namespace

void VDevFightState::notePush(VDevServer& server, const QString& roomId, const QString& pushName,
                              const QVariantMap& fields)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { notePush(server, roomId, pushName, fields); });
    if (roomId.isEmpty())
        return;
    QHash<QString, QJsonObject>& fights = fightsOf(server);
    const int type = fields.value(QStringLiteral("type")).toInt();
    if (pushName == QLatin1String("LiveResult.InviteActionBroadcast")) {
        // Other invitation types leave a running fight alone, while an accepted one replaces it
        // and resets both totals.
        if (type == kAccepted)
            fights.insert(roomId, startedFight(server, roomId, fields));
        return;
    }
    // The iterator points into the stored hash, so the edits below change the fight in place.
    auto it = fights.find(roomId);
    if (it == fights.end())
        return;
    if (pushName == QLatin1String("LiveResult.FightHeartBeatBroadcast")) {
        // Any type but 6 counts as fighting, also a missing one, which reads as 0.
        it->insert(QStringLiteral("type"), type == kPunishment ? kPunishment : kFighting);
        it->insert(QStringLiteral("duration"), fields.value(QStringLiteral("duration")).toInt());
    } else if (pushName == QLatin1String("LiveResult.FightRankInfo")) {
        setSide(*it, fields);
    } else if (pushName == QLatin1String("LiveResult.FightWinInfoBroadcast")) {
        // A result that starts no punishment ends the fight. The erase makes the iterator invalid,
        // hence the return at once.
        if (type != kPunishment) {
            fights.erase(it);
            return;
        }
        it->insert(QStringLiteral("type"), kPunishment);
        // The result push carries its time left as "countDown", but it is kept under "duration"
        // like that of a heartbeat.
        it->insert(QStringLiteral("duration"), fields.value(QStringLiteral("countDown")).toInt());
        it->insert(QStringLiteral("pkKillMomentEnd"), fields.value(QStringLiteral("pkKillMomentEnd")).toInt());
    } else if (pushName == QLatin1String("LiveResult.FleeFightBroadcast")) {
        fights.erase(it);
    }
}

QJsonObject VDevFightState::fight(VDevServer& server, const QString& roomId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return fight(server, roomId); });
    // The caller gets a copy, so changing it does not change the stored fight.
    return fightsOf(server).value(roomId);
}
