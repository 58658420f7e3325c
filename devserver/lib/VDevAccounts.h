#pragma once

#include "VDevReply.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class VDevDatabase;
class VDevServerThread;
struct VDevRequest;

// The accounts and sessions of the local server, with the account commands
// (login, re-logon, logout) that work on them. Accounts, passwords (a salted
// PBKDF2 of the client's MD5), bound numbers, the tickets of the last
// logins, room presence and follows last in the server's database; sessions
// live as long as the server object. Every call runs on the server's thread;
// a user or session pointer stays valid until the users are loaded again or
// the session ends.
class VDevAccounts
{
public:
    struct User
    {
        QString userId;
        QString phoneNumber;
        QString nickname;
        QByteArray passwordSalt;
        QByteArray passwordHash; // PBKDF2-HMAC-SHA256 of the upper-hex MD5 with the salt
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

    // Takes the lasting state from db (server thread, once, before any other
    // call); a new database gets the accounts of the JSON array at seedPath.
    void attach(VDevDatabase& db, const QString& seedPath);

    // Replaces the accounts with the JSON array at path; false keeps them.
    bool loadUsers(const QString& path);
    void setDataVersionInfo(const QString& json);
    QList<User> users() const;

    // By user id or phone number; null when unknown.
    const User* findAccount(const QString& account) const;
    // The account's bound number ("" unbinds), read by the next login; false for an unknown user.
    bool setPhoneNumber(const QString& userId, const QString& phone);
    // The account's new password (upper-hex MD5); false for an unknown user.
    bool setPasswordMd5(const QString& userId, const QString& md5);
    // True when md5 (upper-hex) is the password of the user.
    bool checkPassword(const QString& userId, const QString& md5) const;

    // A new session (random id and secrets) for a known user; null when unknown.
    const Session* openSession(const QString& userId);
    const Session* session(const QString& sessionId) const;
    QString userOfSession(const QString& sessionId) const;
    // True when a live session of the user carries this IM signature.
    bool hasImSignature(const QString& userId, const QString& tlsSig) const;
    // True when the user's latest ticket carries this audio/video signature
    // (kept over a restart, as the re-logon keeps it).
    bool hasTrtcSignature(const QString& userId, const QString& userSig) const;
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
    // The accounts of a users file; false when it cannot be read.
    static bool readUsersFile(const QString& path, QList<User>& users, QList<QByteArray>& records);
    // Replaces the accounts in the database, then in memory.
    bool storeUsers(const QList<User>& users, const QList<QByteArray>& records);
    void readUsers();
    // The ticket of the user's last login; false when there is none.
    bool ticketOf(const QString& userId, Session& ticket) const;
    User* userById(const QString& userId);

    const VDevServerThread& m_thread;
    VDevDatabase* m_db = nullptr;
    // The accounts as the database holds them, in the seed's order.
    QList<User> m_users;
    QHash<QString, Session> m_sessions;
    QString m_dataVersionInfo = QStringLiteral("{}");
};
