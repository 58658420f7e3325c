#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWebSocket;
class VDevFrameQueue;
class VDevImStore;
class VDevServer;

// The IM endpoint ("/im") of the local server: one JSON object per text
// frame. Requests {"op", "id", ...} get {"id", "code", "text", ...}; pushes
// are {"op": "msg", "msg": {...}} and {"op": "offline", "text"}.
// Ops: login (userId, sign = the "tlsSig" of a live session), logout, send
// (convType, to, elems), join / quit (groupId), history (convId, convType,
// beforeKey, count), convs, read and remove (convId, convType).
// A login with a new signature of the same user forces the connections
// that logged in with another one offline. A client's send is checked as
// the platform does: a one-to-one message passes the rules of
// "MyCmd.canSendMsg" and the target's stranger rule, and one to a user who
// blocked the sender is kept for the sender alone; a group message passes
// the member's and the whole group's mute (its exempt roles write on).
// Custom elements with an empty ext are the server's own notices and
// refused; pictures and voices come as data or with addresses of
// "/im/file/"; a custom element's sender record gets the session's id and
// nickname ("_id", "name") and loses "sayHiFromType". It runs on the server's thread;
// sigOp is emitted on the owner's, before the frame is handled.
class VDevImServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kOk = 0;
    static constexpr int kMuted = 10017;
    static constexpr int kScreenLocked = 10018;
    static constexpr int kImagesPaused = 10061;
    static constexpr int kRefused = 120009;
    static constexpr int kTooLarge = 120010;
    static constexpr int kBadSign = 9601;
    static constexpr int kBadRequest = 9602;
    static constexpr int kNoGroup = 9603;
    static constexpr int kJoinDenied = 9604;
    static constexpr int kNotLoggedIn = 9605;
    // The message could not be kept.
    static constexpr int kNotStored = 9606;
    static constexpr int kDefaultMaxTextBytes = 12 * 1024;
    // The system account of message-centre notices: its private messages
    // come only from sendToUser (the admin route), never from a login.
    static constexpr const char* kSystemNoticeAccount = "10004";
    // The peer of the demo program (main.cpp) and the picture it sends.
    static constexpr const char* kDemoPeer = "10002";
    static constexpr qint64 kMaxImageBytes = 10 * 1024 * 1024;
    static constexpr int kMaxElems = 100;
    static constexpr int kMaxPage = 100;

    explicit VDevImServer(VDevServer* server);
    ~VDevImServer() override;

    // imgroups.json of the demo data; the room ids come from the server.
    // Replaces the groups the database holds.
    bool loadGroups(const QString& path);
    // As loadGroups, but only into a database made by this server (the seed).
    bool seedGroups(const QString& path);
    // imhistory.json (read by cvdevserver, and by tests that want it): one-to-one
    // messages of the past, stored as read at the first login after (their
    // pictures need the listening address). Each
    // entry {"from", "to", "minutesAgo", "parts": [{"text"} | {"face"} |
    // {"picture": a name of VDevImDemoPictures} | {"share": a room's share
    // text, one text element as the share action writes it} | {"notice": {"type",
    // "field1", "field2"}} | {"voice": {"seconds", "name", "slash", "text"}}]} becomes the elements a client writes (a
    // notice the server's own, see noticeElems; an object as field1 is written as its JSON text); false when the file
    // is unusable. The one-to-one history held so far is dropped.
    bool loadHistory(const QString& path);
    // As loadHistory, but only into a database made by this server (the seed).
    bool seedHistory(const QString& path);
    // The server listens at base ("http://127.0.0.1:<port>"); server thread.
    void listeningAt(const QString& base);
    // The whole black list of a user at once.
    void setBlackList(const QString& blockerId, const QStringList& blocked);
    // The elements of one text from userId with its sender record, as the
    // chat page writes them.
    QJsonArray senderTextElems(const QString& userId, const QString& text) const;
    // A picture element of a new hosted drawing, with userId's sender marker.
    QJsonArray senderPictureElems(const QString& userId, const QString& picture);
    void addConnection(QWebSocket* socket);
    void closeAll();

    // ---- for tests and tools ----
    // Stores and delivers as if fromId had sent it; the message key, 0 when
    // the target or the elements are unusable.
    quint64 sendToUser(const QString& fromId, const QString& toUserId, const QJsonArray& elems);
    quint64 sendToGroup(const QString& fromId, const QString& groupId, const QJsonArray& elems);
    // The element list of one plain text, as a client writes it.
    static QJsonArray textElems(const QString& text);
    // A platform notice of the chat pages: one custom element with an empty
    // ext whose data is "type#field1", with "#field2" when field2 is set.
    static QJsonArray noticeElems(int type, const QString& field1, const QString& field2);
    // Sends such a notice from fromId to a group (when `to` names one) or a
    // user; the message key, 0 when unusable.
    quint64 sendNotice(const QString& fromId, const QString& to, int type, const QString& field1,
                       const QString& field2);
    // A group report ("@VEZ#SYSTEM", element kind 8) to the user's connections.
    bool sendGroupReport(const QString& groupId, const QString& userId, int reportType);
    // Number of connections told.
    int forceOffline(const QString& userId, const QString& text);
    // The user's view of a conversation, oldest first (wire objects).
    QJsonArray history(const QString& userId, const QString& convId) const;
    // The last messages sent to a room group, oldest first (wire objects).
    QJsonArray roomLines(const QString& groupId) const;
    quint64 unreadCount(const QString& userId, const QString& convId) const;
    QStringList conversations(const QString& userId) const;
    void addGroup(const QString& groupId, const QStringList& members);
    QStringList groupMembers(const QString& groupId) const;
    // Adds a member to a group, its name kept (any thread).
    // False when the group is unknown or the change was not kept.
    bool addGroupMember(const QString& groupId, const QString& userId);
    // A muted user's sends to the group are refused (kMuted); seconds > 0
    // lifts the mute after that time. A room group is made when missing.
    void setMuted(const QString& groupId, const QString& userId, bool muted, int seconds = 0);
    bool isMuted(const QString& groupId, const QString& userId) const;
    // The whole group's mute ("fullForbid" / "isAllForbid" of imgroups.json
    // until set); the exemption names who writes on (union jobs 6 and 7,
    // brothers leaders), checked on the server's thread.
    void setGroupMuted(const QString& groupId, bool muted);
    bool isGroupMuted(const QString& groupId) const;
    using RoleCheck = std::function<bool(const QString& groupId, const QString& userId)>;
    void setMuteExemption(RoleCheck check);
    // blockerId's black list: its messages from blockedId reach only the sender.
    void setBlocked(const QString& blockerId, const QString& blockedId, bool blocked);
    bool isBlocked(const QString& blockerId, const QString& blockedId) const;
    QStringList blockedBy(const QString& blockerId) const;
    // The speak switch of a room: while it is on, a channel (a room of a
    // union) refuses the group texts of everyone but its hosts: the room's
    // "micAdminId" or anchor, and the users the host check names (kScreenLocked). Each change is pushed to the
    // room ("LiveResult.SpeakSwitchBroadcast"). Until set, a room has the
    // "speakSwitch" of its liveData, true when it lists none.
    void setSpeakSwitch(const QString& roomId, bool on);
    bool speakSwitch(const QString& roomId) const;
    // True for a user holding the host's job in the room; runs on the server's thread.
    using HostCheck = std::function<bool(const QString& roomId, const QString& userId)>;
    void setHostCheck(HostCheck check);
    // A text of a room group that the word filter would change is refused
    // (kRefused): room lines go through the filter before they are sent. The
    // check runs on the server's thread.
    using TextCheck = std::function<bool(const QString& text)>;
    void setTextCheck(TextCheck check);
    // True for a user who wears the warrior cloak now; a room line keeps what
    // it gave when the line was sent ("senderCloak" of roomLines).
    using CloakCheck = std::function<bool(const QString& userId)>;
    void setCloakCheck(CloakCheck check);
    // True when the word filter leaves the text as it is (or there is none).
    bool textPasses(const QString& text) const;
    void setImagesPaused(bool paused);
    // Frames of this op are counted but neither handled nor answered (the
    // client's time-outs); empty answers all.
    void setSilentOp(const QString& op);
    void setMaxTextBytes(int bytes);
    // Logged-in connections (of one user, or of all when userId is empty).
    int connectionCount(const QString& userId = QString()) const;
    // Serves the bytes at a new "/im/file/..." address and returns its URL.
    QString hostFile(const QByteArray& bytes, const QString& fileName);
    // A voice element of a new hosted WAV tone of `seconds` (VDevImVoices.cpp):
    // "sound_elem_file_name" is fileName (may be empty); with slashLink the
    // address ends in "/" ("/im/file/voice/<n>/"). transcript, when set, is
    // what the CMS voice-to-text makes of it.
    QJsonObject hostedVoiceElem(int seconds, const QString& fileName, bool slashLink, const QString& transcript);
    // How many frames of this op arrived.
    int receivedCount(const QString& op) const;

signals:
    void sigOp(const QString& op);
    // A one-to-one message a client sent, as stored (wire object); emitted on
    // the server's thread.
    void sigClientMessage(const QJsonObject& wire);

private:
    struct Link
    {
        QString userId;
        QString sign;
        bool loggedIn = false;
        std::shared_ptr<VDevFrameQueue> frames;
    };

    void onFrame(QWebSocket* socket, const QString& text, const std::function<void()>& done);
    void handleFrame(QWebSocket* socket, const QString& op, const QJsonObject& frame);
    QJsonObject dispatch(QWebSocket* socket, const QString& op, const QJsonObject& frame);
    QJsonObject onLogin(QWebSocket* socket, const QJsonObject& frame);
    QJsonObject onLogout(QWebSocket* socket);
    QJsonObject onSend(QWebSocket* socket, const QJsonObject& frame);
    QJsonObject onJoin(const QString& userId, const QJsonObject& frame);
    QJsonObject onQuit(const QString& userId, const QJsonObject& frame);
    QJsonObject onHistory(const QString& userId, const QJsonObject& frame);
    QJsonObject onConvs(const QString& userId);
    QJsonObject onRead(const QString& userId, const QJsonObject& frame, bool remove);
    void forget(QWebSocket* socket);

    // 0 or an error code with text; pictures are hosted on success.
    int checkTarget(const QString& from, int convType, const QString& to, QString& text) const;
    int checkC2C(const QString& from, const QString& to, QString& text) const;
    int checkGroupMute(const QString& from, const QString& groupId, QString& text) const;
    bool isServerOnlySender(const QString& userId) const;
    int checkElems(QJsonArray& elems, QString& text);
    void stampSender(QJsonArray& elems, const QString& from) const;
    bool isOwnFileUrl(const QString& url) const;
    // False while the room is a channel with its speak switch on and the
    // sender is not its host.
    bool screenOpenTo(const QString& roomId, const QString& userId) const;
    bool roomTextsPass(const QString& groupId, const QJsonArray& elems, QString& text) const;
    int hostPicture(QJsonObject& elem, QString& text);
    quint64 deliver(int convType, const QString& from, const QString& to, const QJsonArray& elems, QWebSocket* except,
                    QJsonObject* stored, bool senderOnly = false);
    QJsonObject senderRecord(const QString& userId) const;
    // A hosted file, kept in the database (im_files) and served at path.
    void keepFile(const QString& path, const QByteArray& type, const QByteArray& bytes);
    void serveFile(const QString& path, const QByteArray& type, const QByteArray& bytes) const;
    // With the store, on its first use.
    void serveKeptFiles() const;
    void seedPending();
    void storeSeed();
    void readRoomIds();
    void push(const QString& userId, const QJsonObject& frame, QWebSocket* except);

    static QJsonObject answer(int code, const QString& text = QString());
    static void sendJson(QWebSocket* socket, const QJsonObject& frame);

    VDevServer* m_server = nullptr;
    // Made on first use, on the server's thread (the database comes after this object).
    VDevImStore& store() const;
    mutable std::unique_ptr<VDevImStore> m_store;
    QHash<QWebSocket*, Link> m_links;
    QHash<QString, int> m_received;
    bool m_imagesPaused = false;
    QString m_silentOp;
    int m_maxTextBytes = kDefaultMaxTextBytes;
    mutable int m_fileCount = 0; // set again from the kept files with the store
    TextCheck m_textCheck;
    CloakCheck m_cloakCheck;
    mutable QHash<QString, bool> m_speakSwitch; // the store's, read with it
    HostCheck m_hostCheck;
    RoleCheck m_muteExemption;
    QList<QJsonObject> m_seed; // history waiting for the first login
};
