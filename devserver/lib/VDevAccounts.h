#pragma once

#include "VDevReply.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>

class VDevServerThread;
struct VDevRequest;

// Demo users and the sessions of the local server, with the account
// commands (login, re-logon, logout) that work on them. Every call runs on
// the server's thread; a user or session pointer stays valid until the users
// are loaded again or the session ends.
class VDevAccounts
{
public:
    struct User
    {
        QString userId;
        QString phoneNumber;
        QString nickname;
        QString passwordMd5; // upper-hex MD5 of the password
        bool checkSimplePwd = false;
        bool isSignAnchor = false;
        bool isWhiteHorse = false;
    };

    struct Session
    {
        QString id;
        QString userId;
        QString tickToken;
        QString trtcUserSig;
        QString tlsSig;
    };

    // Result codes of the account commands.
    static constexpr int kWrongAccount = 1002;
    static constexpr int kBadLoginParams = 1001;
    static constexpr int kStaleTicket = 1003;

    explicit VDevAccounts(const VDevServerThread& thread);

    // Replaces the users with the JSON array at path; false keeps them.
    bool loadUsers(const QString& path);
    void setDataVersionInfo(const QString& json);
    QList<User> users() const;

    // By user id or phone number; null when unknown.
    const User* findAccount(const QString& account) const;
    // The account's bound number ("" unbinds), read by the next login; false for an unknown user.
    bool setPhoneNumber(const QString& userId, const QString& phone);
    // The account's new password (upper-hex MD5); false for an unknown user.
    bool setPasswordMd5(const QString& userId, const QString& md5);

    // A new session (random id and secrets) for a known user; null when unknown.
    const Session* openSession(const QString& userId);
    const Session* session(const QString& sessionId) const;
    QString userOfSession(const QString& sessionId) const;
    // True when a live session of the user carries this IM signature.
    bool hasImSignature(const QString& userId, const QString& tlsSig) const;
    // True when a live session of the user signs text: the upper-hex MD5 of
    // text followed by the session's tick token equals sign.
    bool hasUploadSignature(const QString& userId, const QString& text, const QByteArray& sign) const;
    // The live session of the user that signs text so; "" when none does.
    QString uploadSigner(const QString& userId, const QString& text, const QByteArray& sign) const;
    bool endSession(const QString& sessionId);
    // True while the user has a live session.
    bool isOnline(const QString& userId) const;
    // Sessions and tick tokens are gone.
    void clearSessions();
    // A restart: sessions and room presence are gone; the tick tokens of
    // earlier logins stay valid for a re-logon, as in the platform's store.
    void dropSessions();

    // Keeps the tickets of the last logins and the room presence in the JSON
    // file at path, so that another process of the server takes them up: the
    // file's state replaces the current one now, and the file is written
    // (atomically) on every change. A missing file starts empty; a damaged
    // one is reported, ignored (empty again) and false is returned. "" stops
    // writing and keeps the state.
    bool setStateFile(const QString& path);
    QString stateFile() const;

    // Room presence: the room a user is counted in ("" when none).
    void setUserRoom(const QString& userId, const QString& roomId);
    // Users whose last entry was this room.
    int usersInRoom(const QString& roomId) const;
    QString roomOfUser(const QString& userId) const;

    // Follows: the anchors each user follows ("LiveRoomCmd.addFollow"), read
    // back as "liveFocus" of the user data.
    void setFollowing(const QString& userId, const QString& anchorId, bool on);
    bool isFollowing(const QString& userId, const QString& anchorId) const;
    QSet<QString> followedBy(const QString& userId) const;

    // The parameter keys of a login, in order; a re-logon adds four.
    static const QStringList& loginParamKeys();
    static const QStringList& logonParamKeys();

    VDevReply login(const VDevRequest& request);
    VDevReply logon(const VDevRequest& request);
    VDevReply offline(const VDevRequest& request);

    // 32 lower-case hex characters from the system's secure generator.
    static QString randomToken();

private:
    // paramKey/paramValue pairs of a login or re-logon; false unless the keys
    // are exactly `expected`, in order.
    static bool readParams(const VDevRequest& request, const QStringList& expected, QHash<QString, QString>& params);
    static bool passwordMatches(const User& user, const QString& hash);
    // The state file's text into tickets and rooms; false (with why) when damaged.
    static bool parseState(const QByteArray& bytes, QHash<QString, Session>& tickets,
                           QHash<QString, QString>& rooms, QString& why);
    void saveState() const;
    User* userById(const QString& userId);

    const VDevServerThread& m_thread;
    QList<User> m_users;
    QHash<QString, Session> m_sessions;
    // userId -> ticket of the last login, accepted by the re-logon.
    QHash<QString, Session> m_tickets;
    QHash<QString, QString> m_userRooms;
    QHash<QString, QSet<QString>> m_follows;
    QString m_dataVersionInfo = QStringLiteral("{}");
    QString m_stateFile;
};
