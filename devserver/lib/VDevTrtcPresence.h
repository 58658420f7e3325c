#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <functional>

class QJsonObject;
class QWebSocket;
class VDevAccounts;
class VDevServerThread;

// Who publishes in each audio/video room, for the local audio/video engine
// of every client ("/trtc", one JSON object per binary frame, server thread).
// A client tells its whole state on each change:
//   {"op": "state", "userId", "userSig" (the session's "trtcUserSig"),
//    "roomId" (0: in no room), "video", "audio",
//    "peers": [{"userId", "roomId"}]} (the other rooms it connected to)
// and hears the users it sees in its room whenever that set changes:
//   {"op": "room", "roomId", "users": [{"userId", "video", "audio"}]}.
// A room shows its own publishers (video or audio on), and for each
// connection between rooms the publishing anchor of the other side.
// A state with a signature that no ticket of the user carries is refused
// ({"op": "refused"}) and counts as no state. A room the server calls live
// shows its anchor publishing video and audio while no client of the anchor
// publishes there (the viewers' engines show its test picture).
class VDevTrtcPresence
{
public:
    VDevTrtcPresence(const VDevServerThread& thread, VDevAccounts& accounts);
    ~VDevTrtcPresence();
    VDevTrtcPresence(const VDevTrtcPresence&) = delete;
    VDevTrtcPresence& operator=(const VDevTrtcPresence&) = delete;

    void addConnection(QWebSocket* socket);
    void closeAll();
    // The anchor of the audio/video room when the server calls that room
    // live, else empty; asked on the server's thread.
    using LiveAnchorOf = std::function<QString(quint32 roomId)>;
    void setLiveAnchorOf(LiveAnchorOf liveAnchorOf);

private:
    struct Peer
    {
        QString userId;
        quint32 roomId = 0;
    };
    struct Member
    {
        QString userId;
        quint32 roomId = 0;
        bool video = false;
        bool audio = false;
        QList<Peer> peers;
        QJsonArray lastSent;
        bool told = false;
    };

    void onFrame(QWebSocket* socket, const QByteArray& bytes);
    void forget(QWebSocket* socket);
    bool readState(const QJsonObject& object, Member& member) const;
    const Member* publisher(const QString& userId, quint32 roomId) const;
    QJsonArray usersSeenBy(const Member& member) const;
    void tellChanges(QWebSocket* changed);

    const VDevServerThread& m_thread;
    VDevAccounts& m_accounts;
    QHash<QWebSocket*, Member> m_members;
    LiveAnchorOf m_liveAnchorOf;
};
