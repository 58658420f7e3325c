/*
 * Carries the engine's presence to a server as JSON and brings room membership back. setState
 * keeps just the latest state as a ready frame, which goes out at once on an open channel or when
 * the channel next opens, so a reconnect announces it again. m_wanted decides whether a closed
 * channel is retried. Incoming "room" frames become SimUser lists for the handler.
 */
#include "VTrtcPresence.h"

#include "VGlobalConfig.h"
#include "VWsChannel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {
QString qText(const std::string& text)
{
    return QString::fromStdString(text);
}

// Room numbers travel as double, which holds each uint32_t exactly, up to 4294967295.
QByteArray stateFrame(const VTrtcEngine::Presence& state)
{
    QJsonArray peers;
    for (const auto& peer : state.peers)
        peers.append(QJsonObject { { QStringLiteral("userId"), qText(peer.first) },
                                   { QStringLiteral("roomId"), double(peer.second) } });
    const QJsonObject object { { QStringLiteral("op"), QStringLiteral("state") },
                               { QStringLiteral("userId"), qText(state.userId) },
                               { QStringLiteral("userSig"), qText(state.userSig) },
                               { QStringLiteral("roomId"), double(state.roomId) },
                               { QStringLiteral("video"), state.video },
                               { QStringLiteral("audio"), state.audio },
                               { QStringLiteral("peers"), peers } };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
} // namespace

VTrtcPresence::VTrtcPresence(RoomHandler onRoom, QObject* parent)
    : QObject(parent)
    , m_onRoom(std::move(onRoom))
    , m_channel(new VWsChannel(QStringLiteral("TRTC presence"), this))
{
    connect(m_channel, &VWsChannel::sigOpened, this, &VTrtcPresence::sendState);
    connect(m_channel, &VWsChannel::sigClosed, this, &VTrtcPresence::sltClosed);
    connect(m_channel, &VWsChannel::sigBinary, this, &VTrtcPresence::sltBinary);
}

VTrtcPresence::~VTrtcPresence() = default;

void VTrtcPresence::setState(const VTrtcEngine::Presence& state)
{
    m_state = stateFrame(state);
    // m_wanted is cleared before close, so a sigClosed that follows schedules no reconnect.
    if (state.roomId == 0) {
        // Out of the room: the line closes, and the server forgets this client.
        m_wanted = false;
        m_channel->close();
        return;
    }
    const QString address = VGlobalConfig::getInstance()->getConfig(QStringLiteral("TRTCServer"));
    if (address.isEmpty())
        return;
    m_wanted = true;
    if (m_channel->isOpen()) {
        sendState();
        return;
    }
    m_channel->setUrl(QUrl(address));
    m_channel->open();
}

void VTrtcPresence::sendState()
{
    // The frame is empty until the first setState.
    if (m_channel->isOpen() && !m_state.isEmpty())
        m_channel->send(m_state);
}

void VTrtcPresence::sltClosed()
{
    if (m_wanted)
        m_channel->scheduleReconnect();
}

void VTrtcPresence::sltBinary(const QByteArray& bytes)
{
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    if (object.value(QStringLiteral("op")).toString() != QLatin1String("room"))
        return;
    // A "room" answer, not the mere opening, marks the channel healthy, even if its roomId is
    // refused below.
    m_channel->markHealthy();
    // A missing or non-numeric roomId reads as 0 and is dropped. The range check keeps the casts
    // to uint32_t defined: 4294967296 is refused, while 1.5 passes and becomes 1.
    const double roomId = object.value(QStringLiteral("roomId")).toDouble(0);
    if (roomId < 1 || roomId > 4294967295.0)
        return;
    std::vector<VTrtcEngine::SimUser> users;
    for (const QJsonValue& value : object.value(QStringLiteral("users")).toArray()) {
        const QJsonObject user = value.toObject();
        VTrtcEngine::SimUser seen;
        seen.userId = user.value(QStringLiteral("userId")).toString().toStdString();
        seen.roomId = uint32_t(roomId);
        seen.video = user.value(QStringLiteral("video")).toBool();
        seen.audio = user.value(QStringLiteral("audio")).toBool();
        if (!seen.userId.empty())
            users.push_back(seen);
    }
    // An empty list is passed on too, so the handler learns that nobody is left in the room.
    if (m_onRoom)
        m_onRoom(uint32_t(roomId), users);
}
