/*
 * Tracks what each connected client says it publishes and sends clients the list of users visible
 * in their room. A frame enters onFrame, is parsed and checked by readState, replaces the socket's
 * Member and leads to tellChanges, which recomputes the views with usersSeenBy. A lost connection
 * or a refused state takes the same last step, so the other viewers learn that a publisher is
 * gone. m_members is the shared state and belongs to the server's thread; closeAll and
 * setLiveAnchorOf move there by themselves.
 */
#include "VDevTrtcPresence.h"

#include "VDevAccounts.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QWebSocket>

namespace {
const QString kTrtcPresenceTag = QStringLiteral("devserver: trtc presence");
constexpr int kMaxPeers = 8;

bool publishes(bool video, bool audio)
{
    return video || audio;
}

// JSON numbers arrive as doubles. The range is tested before the cast because converting a double
// outside quint32 is undefined. A missing or non-numeric value gives 0, no room, and a fraction is
// cut: 7.9 becomes 7.
quint32 roomIdOf(const QJsonValue& value)
{
    const double number = value.toDouble(0);
    return number >= 1 && number <= 4294967295.0 ? quint32(number) : 0;
}

void sendObject(QWebSocket* socket, const QJsonObject& object)
{
    socket->sendBinaryMessage(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
} // namespace

// Both references are kept, so the thread and the accounts must outlive this object.
VDevTrtcPresence::VDevTrtcPresence(const VDevServerThread& thread, VDevAccounts& accounts)
    : m_thread(thread)
    , m_accounts(accounts)
{
}

VDevTrtcPresence::~VDevTrtcPresence() = default;

void VDevTrtcPresence::setLiveAnchorOf(LiveAnchorOf liveAnchorOf)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setLiveAnchorOf(liveAnchorOf); });
    // Nothing is sent here; the new function takes effect the next time tellChanges builds the
    // views.
    m_liveAnchorOf = std::move(liveAnchorOf);
}

void VDevTrtcPresence::addConnection(QWebSocket* socket)
{
    // As the receiver of the connections, the context object decides the thread the lambdas run on
    // and lets closeAll cut them with one disconnect.
    QObject* context = m_thread.context();
    // A blank Member has no user and no room, so tellChanges passes it over until a state is
    // accepted.
    m_members.insert(socket, Member());
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, context,
                     [this, socket](const QByteArray& bytes) { onFrame(socket, bytes); });
    QObject::connect(socket, &QWebSocket::textMessageReceived, context,
                     [] { qWarning().noquote() << kTrtcPresenceTag << "dropped a text frame"; });
    QObject::connect(socket, &QWebSocket::disconnected, context, [this, socket] { forget(socket); });
}

void VDevTrtcPresence::closeAll()
{
    if (!m_thread.isCurrent())
        return m_thread.run([this] { closeAll(); });
    // The keys are copied and the hash emptied first. Each socket is then cut from its handlers
    // before abort(), which can emit disconnected at once and would otherwise run forget in the
    // middle of the loop.
    const QList<QWebSocket*> sockets = m_members.keys();
    m_members.clear();
    for (QWebSocket* socket : sockets) {
        socket->disconnect(m_thread.context());
        socket->abort();
        socket->deleteLater();
    }
}

void VDevTrtcPresence::forget(QWebSocket* socket)
{
    // Views are recomputed only if the socket was still a member. The nullptr means that no client
    // has to be answered regardless of change.
    if (m_members.remove(socket))
        tellChanges(nullptr);
    socket->deleteLater();
}

// On false the member may already carry the claimed userId, so the caller must throw it away.
bool VDevTrtcPresence::readState(const QJsonObject& object, Member& member) const
{
    member.userId = object.value(QStringLiteral("userId")).toString();
    const QString userSig = object.value(QStringLiteral("userSig")).toString();
    if (!m_accounts.hasTrtcSignature(member.userId, userSig))
        return false;
    member.roomId = roomIdOf(object.value(QStringLiteral("roomId")));
    member.video = object.value(QStringLiteral("video")).toBool();
    member.audio = object.value(QStringLiteral("audio")).toBool();
    member.peers.clear();
    for (const QJsonValue& value : object.value(QStringLiteral("peers")).toArray()) {
        Peer peer { value.toObject().value(QStringLiteral("userId")).toString(),
                    roomIdOf(value.toObject().value(QStringLiteral("roomId"))) };
        // Entries without a user or a valid room are skipped and do not count towards kMaxPeers;
        // usable ones beyond the limit are ignored.
        if (!peer.userId.isEmpty() && peer.roomId != 0 && member.peers.size() < kMaxPeers)
            member.peers.append(peer);
    }
    return true;
}

void VDevTrtcPresence::onFrame(QWebSocket* socket, const QByteArray& bytes)
{
    const auto found = m_members.find(socket);
    if (found == m_members.end())
        return;
    // Bytes that are not a JSON object turn into an empty object, whose missing "op" fails the
    // test below.
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    if (object.value(QStringLiteral("op")).toString() != QLatin1String("state")) {
        qWarning().noquote() << kTrtcPresenceTag << "dropped a frame that is no state";
        return;
    }
    // Filled separately so that a refused state cannot half overwrite the stored one. Storing it
    // also resets told and lastSent.
    Member member;
    if (!readState(object, member)) {
        qWarning().noquote() << kTrtcPresenceTag << "refused a state without a valid signature";
        *found = Member();
        sendObject(socket, QJsonObject { { QStringLiteral("op"), QStringLiteral("refused") } });
        // The client's earlier state has just been wiped, so viewers who saw it publishing need a
        // new list.
        tellChanges(nullptr);
        return;
    }
    *found = member;
    tellChanges(socket);
}

// The pointer leads into m_members and holds only until that hash is changed. Null means the user
// does not publish in that room.
const VDevTrtcPresence::Member* VDevTrtcPresence::publisher(const QString& userId, quint32 roomId) const
{
    for (const Member& member : m_members) {
        if (member.userId == userId && member.roomId == roomId && publishes(member.video, member.audio))
            return &member;
    }
    return nullptr;
}

// The room's own publishers, the other side's anchor of every connection
// one of them made, and the anchors that connected to this room.
QJsonArray VDevTrtcPresence::usersSeenBy(const Member& viewer) const
{
    QList<const Member*> seen;
    // Starting with the viewer's own id keeps viewers out of their own list. The same set stops a
    // user from being listed twice when found both in the room and through a connection.
    QSet<QString> ids { viewer.userId };
    const auto see = [&](const Member* member) {
        if (member && !ids.contains(member->userId)) {
            ids.insert(member->userId);
            seen.append(member);
        }
    };
    for (const Member& member : m_members) {
        if (!publishes(member.video, member.audio))
            continue;
        if (member.roomId == viewer.roomId)
            see(&member);
        // One side's report is enough for both rooms. If A publishes in room 5 and names B in room
        // 9, a viewer in 5 finds B through publisher, provided B publishes there, and a viewer in
        // 9 finds A because the peer's room is its own.
        for (const Peer& peer : member.peers) {
            if (member.roomId == viewer.roomId)
                see(publisher(peer.userId, peer.roomId));
            else if (peer.roomId == viewer.roomId)
                see(&member);
        }
    }
    QJsonArray users;
    for (const Member* member : qAsConst(seen))
        users.append(QJsonObject { { QStringLiteral("userId"), member->userId },
                                   { QStringLiteral("video"), member->video },
                                   { QStringLiteral("audio"), member->audio } });
    const QString anchorId = m_liveAnchorOf ? m_liveAnchorOf(viewer.roomId) : QString();
    if (!anchorId.isEmpty() && !ids.contains(anchorId) && !publisher(anchorId, viewer.roomId))
        users.append(QJsonObject { { QStringLiteral("userId"), anchorId },
                                   { QStringLiteral("video"), true },
                                   { QStringLiteral("audio"), true } });
    return users;
}

// Every member whose view changed hears it; the one that just told its
// state hears its view in any case.
void VDevTrtcPresence::tellChanges(QWebSocket* changed)
{
    for (auto it = m_members.begin(); it != m_members.end(); ++it) {
        Member& member = it.value();
        if (member.userId.isEmpty() || member.roomId == 0)
            continue;
        const QJsonArray users = usersSeenBy(member);
        // told separates "never sent" from "sent an empty list": without it, a first view with no
        // users would equal the blank lastSent and be held back. The comparison includes the order
        // of the users.
        if (member.told && users == member.lastSent && it.key() != changed)
            continue;
        member.told = true;
        member.lastSent = users;
        // QJsonValue has no unsigned 32-bit type; a double holds each such room number exactly.
        sendObject(it.key(),
                   QJsonObject { { QStringLiteral("op"), QStringLiteral("room") },
                                 { QStringLiteral("roomId"), double(member.roomId) },
                                 { QStringLiteral("users"), users } });
    }
}
