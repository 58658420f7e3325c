#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

class VDevDatabase;

// Messages, conversations, unread counts and groups of the local IM
// endpoint, kept in the database (im_groups, im_members, im_mutes,
// im_messages, im_views, black_lists, room_speak, im_room_lines); the groups
// and the room lines are cached in memory, written through. Room groups (ids
// "LP<anchorId>" or a room id of the demo data) are open to everyone; their
// members are live only (in memory), their mutes are kept; they keep neither
// one-to-one history nor unread counts: only their last kRoomLinesKept
// messages are kept (im_room_lines), for the room's message history of people
// who enter later, also after a restart.
class VDevImStore
{
public:
    // Server thread; makes the tables and reads the groups.
    explicit VDevImStore(VDevDatabase& db);

    static constexpr int kC2C = 1;
    static constexpr int kGroup = 2;
    static constexpr int kRoomLinesKept = 100;

    // The server's "http://127.0.0.1:<port>": kept messages name its files
    // without it, so that they load again from a server on another port.
    void setOwnBase(const QString& base);

    struct Message
    {
        quint64 key = 0;
        int convType = 0;
        QString from;
        QString to; // the receiver's user id or the group id
        qint64 time = 0;
        QJsonArray elems;
        bool room = false;
        QString onlyFor; // set: only this user sees it (a message to a blocker)
        bool senderCloaked = false; // kept for the room's history

        // {"key" (decimal text), "convType", "from", "to", "time", "elems"[, "room"]}
        QJsonObject toWire() const;
    };

    struct Group
    {
        QString name;
        bool room = false;
        QSet<QString> members;
        QHash<QString, QDateTime> muted; // user -> until (invalid: until unmuted)
        bool allMuted = false; // the whole group, but for the roles the endpoint exempts
    };

    struct Page
    {
        QList<Message> msgs; // oldest first
        bool complete = true;
    };

    struct Conv
    {
        int convType = 0;
        QString convId;
        quint64 unread = 0;
        Message last;
    };

    // Ids of users, groups and conversations: 1-64 of [A-Za-z0-9_@#.-].
    static bool isValidId(const QString& id);

    // JSON array of {"groupId", "name", "members": [user ids], "fullForbid"
    // or "broGroup"."isAllForbid" (the whole group muted)}; false keeps the
    // groups. The groups of the file replace every group held.
    bool loadGroups(const QString& path);
    void setRoomIds(const QSet<QString>& roomIds);
    bool isRoomId(const QString& groupId) const;
    // Makes the group or renames it; the members are added.
    void addGroup(const QString& groupId, const QString& name, const QStringList& members);
    const Group* group(const QString& groupId) const;
    // False for an unknown group or a bad user id.
    bool addMember(const QString& groupId, const QString& userId);
    // until invalid: until unmuted.
    void setMemberMuted(const QString& groupId, const QString& userId, bool muted, const QDateTime& until);
    void setAllMuted(const QString& groupId, bool muted);
    // The room group of the id, created on first use; null for another id.
    Group* roomGroup(const QString& groupId);
    // Drops the user from a group; for a non-room group also from the
    // user's conversations. False when the user was no member.
    bool leaveGroup(const QString& userId, const QString& groupId);
    // Drops the user from every room group.
    void leaveRooms(const QString& userId);

    struct StoreOptions
    {
        qint64 timeMs = 0; // 0: now; an earlier time for seeded history
        bool senderOnly = false; // kept and booked for the sender alone
        bool unread = true; // counts as unread for the other participants
        bool senderCloaked = false; // the sender wore the warrior cloak when sending
    };

    // Gives the message its key and time and, unless it goes to a room,
    // keeps it and books it for every participant.
    Message store(int convType, const QString& from, const QString& to, const QJsonArray& elems,
                  const StoreOptions& options);
    Message store(int convType, const QString& from, const QString& to, const QJsonArray& elems)
    {
        return store(convType, from, to, elems, StoreOptions());
    }
    // A new message key: even, rising with the clock (clients keep odd keys
    // for their local messages).
    quint64 nextKey(qint64 timeMs = 0);
    // Users that receive the message (the sender included).
    QSet<QString> recipients(const Message& msg) const;
    // The last messages of a room group, oldest first.
    QList<Message> roomLines(const QString& groupId) const { return m_roomLines.value(groupId); }

    // 0 when the id is a group the user belongs to (2) or else a C2C peer (1).
    int resolveType(const QString& userId, const QString& convId, int convType) const;
    // Messages of the user's view older than beforeKey (0: the newest).
    Page history(const QString& userId, int convType, const QString& convId, quint64 beforeKey, int count) const;
    QList<Conv> conversations(const QString& userId) const;
    quint64 unread(const QString& userId, int convType, const QString& convId) const;
    void markRead(const QString& userId, int convType, const QString& convId);
    // Unlists the conversation and hides its history so far from the user.
    void remove(const QString& userId, int convType, const QString& convId);

    // The rooms' speak switches as set (room_speak).
    QHash<QString, bool> speakSwitches() const;
    bool setSpeakSwitch(const QString& roomId, bool on);

    // Drops every one-to-one message and conversation (a history load replaces them).
    void clearC2C();

    // Black lists: a blocked sender's messages reach only the sender.
    void setBlocked(const QString& blockerId, const QString& blockedId, bool blocked);
    // The whole list at once.
    void setBlackList(const QString& blockerId, const QStringList& blocked);
    bool isBlocked(const QString& blockerId, const QString& blockedId) const;
    QStringList blockedBy(const QString& blockerId) const; // sorted

private:
    QString keptElems(const QJsonArray& elems) const;
    struct View
    {
        int convType = 0;
        QString convId;
        quint64 unread = 0;
        quint64 hiddenUpTo = 0;
        bool listed = false;
    };

    static QString storageKey(int convType, const QString& a, const QString& b);
    void book(const QString& userId, int convType, const QString& convId, bool unread);
    View view(const QString& userId, int convType, const QString& convId) const;
    bool writeGroup(const QString& groupId, const Group& group);
    void readGroups();
    void readRoomLines();
    bool keepRoomLine(const Message& msg);

    VDevDatabase& m_db;
    QHash<QString, Group> m_groups; // the database's groups and the live room groups
    QSet<QString> m_roomIds;
    QHash<QString, QList<Message>> m_roomLines; // room group -> its last messages
    quint64 m_lastKey = 0;
    QString m_ownBase;
};
