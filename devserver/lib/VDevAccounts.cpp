/*
 * Keeps accounts, login tickets, room presence and follows in SQL tables, and live sessions in a
 * hash in memory. attach comes first: it creates the tables, seeds them once and fills m_users,
 * which account lookups read instead of the table. login checks a password, then openSession
 * stores the user's ticket and adds a session; logon checks the password and that ticket and adds
 * another session; offline clears the room and ends the session. Lookups and setters called on
 * another thread run themselves again on the server thread, so no lock guards the state, while
 * attach, login and logon expect to be there already.
 */
#include "VDevAccounts.h"

#include "VDevDatabase.h"
#include "VDevReplyOf.h"
#include "VDevRequest.h"
#include "VDevServerThread.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
// A row stores the salt and the digest but neither the round count nor the digest length, so
// changing this or kPasswordBytes makes the passwords already in a database fail to match.
// kSaltBytes has no such tie, as each salt is read back from its row.
constexpr int kPasswordRounds = 10000;
constexpr int kPasswordBytes = 32;
constexpr int kSaltBytes = 16;

VDevReply failure(int code, const QString& text)
{
    VDevReply reply;
    reply.code = code;
    reply.text = text;
    return reply;
}

// login and logon give this same reply for an unknown account and for a wrong password, so the
// client can't tell which of the two was wrong.
VDevReply wrongAccount()
{
    return failure(VDevAccounts::kWrongAccount, QStringLiteral("账号或密码错误"));
}

QByteArray randomBytes(int size)
{
    // The bytes start uninitialized, so the loop has to fill the whole array; bounded(256) gives 0
    // to 255, one full byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return bytes;
}

// The input is the hex text of the MD5, not its 16 bytes, so the case of the letters changes the
// digest. Callers have to pass upper-case hex, the one form passwordMatches accepts.
QByteArray passwordDigest(const QString& md5, const QByteArray& salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, md5.toLatin1(), salt, kPasswordRounds,
                                              kPasswordBytes);
}

// A new salt and its digest of the password.
void setPassword(VDevAccounts::User& user, const QString& md5)
{
    // A fresh salt gives two accounts with the same password different digests. It has to be set
    // first, as the next line derives from it.
    user.passwordSalt = randomBytes(kSaltBytes);
    user.passwordHash = passwordDigest(md5, user.passwordSalt);
}

// The seed's digests are derived once per process: every test server seeds
// the same demo accounts again.
void setSeedPassword(VDevAccounts::User& user, const QString& md5)
{
    // Shared by the servers of the process, which may run on different threads, hence the mutex.
    static QMutex mutex;
    static QHash<QString, QPair<QByteArray, QByteArray>> derived;
    // The user id is part of the key, so two accounts with the same password still get their own
    // salts. The line break keeps the id and the MD5 apart.
    const QString key = user.userId + QLatin1Char('\n') + md5;
    {
        QMutexLocker lock(&mutex);
        const auto found = derived.constFind(key);
        if (found != derived.constEnd()) {
            user.passwordSalt = found->first;
            user.passwordHash = found->second;
            return;
        }
    }
    // The lock is released while the slow derivation runs. Two threads may then derive the same
    // entry; the later insert replaces the earlier one, and each user still holds a salt and a
    // digest that belong together.
    setPassword(user, md5);
    QMutexLocker lock(&mutex);
    derived.insert(key, { user.passwordSalt, user.passwordHash });
}

const QStringList& accountSchema()
{
    // attach runs these on each start, so they need IF NOT EXISTS; editing a column here therefore
    // doesn't change a table that already exists. tickets and room_presence have user_id as
    // primary key, which leaves one ticket and one room per user and is what the ON
    // CONFLICT(user_id) upserts in openSession and setUserRoom rely on. record holds the seed
    // entry as JSON without its password.
    static const QStringList statements {
        QStringLiteral("CREATE TABLE IF NOT EXISTS accounts(user_id TEXT PRIMARY KEY, phone TEXT NOT NULL, "
                       "nickname TEXT NOT NULL, password_salt BLOB NOT NULL, password_hash BLOB NOT NULL, "
                       "check_simple_pwd INTEGER NOT NULL, sign_anchor INTEGER NOT NULL, "
                       "white_horse INTEGER NOT NULL, record TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tickets(user_id TEXT PRIMARY KEY, tick_token TEXT NOT NULL, "
                       "trtc_sig TEXT NOT NULL, tls_sig TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS room_presence(user_id TEXT PRIMARY KEY, room_id TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS room_presence_room ON room_presence(room_id)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS follows(user_id TEXT NOT NULL, anchor_id TEXT NOT NULL, "
                       "PRIMARY KEY(user_id, anchor_id))"),
    };
    return statements;
}
} // namespace

VDevAccounts::VDevAccounts(const VDevServerThread& thread)
    : m_thread(thread)
{
}

void VDevAccounts::attach(VDevDatabase& db, const QString& seedPath)
{
    // m_db is null until this line, so calls that use the database need attach done first.
    m_db = &db;
    db.ensureSchema(accountSchema());
    bool seeded = false;
    // takeSeed and the seed rows share one transaction. When the seed was taken before, the lambda
    // returns true with nothing to write. An unreadable file or a failed INSERT returns false and
    // leaves seeded false, so the follow below is skipped.
    db.transaction([&] {
        if (!db.takeSeed(QStringLiteral("accounts")))
            return true;
        QList<User> users;
        QList<QByteArray> records;
        seeded = readUsersFile(seedPath, users, records) && storeUsers(users, records);
        return seeded;
    });
    // Read back whether or not the seed was just stored: a database filled on an earlier start
    // holds phone numbers and passwords changed since then.
    readUsers();
    // The demo viewer starts following the demo anchor; an unfollow lasts.
    if (seeded)
        setFollowing(QStringLiteral("10001"), QStringLiteral("10002"), true);
}

bool VDevAccounts::readUsersFile(const QString& path, QList<User>& users, QList<QByteArray>& records)
{
    // users and records are filled in step, as storeUsers pairs them by index. A file that can't
    // be opened or isn't an array gives false; an empty array gives true with empty lists, and
    // storing those leaves no accounts.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "devserver: cannot read users from" << path;
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isArray()) {
        qWarning() << "devserver: users file is not a JSON array:" << path;
        return false;
    }
    for (const QJsonValue& value : doc.array()) {
        // An element that isn't an object becomes an empty one and is skipped below for its
        // missing userId.
        QJsonObject o = value.toObject();
        User user;
        // Through QVariant, so the id may be a JSON number or a string: both forms of 10001 give
        // the same text, where toString alone would give an empty string for the number.
        user.userId = o.value(QStringLiteral("userId")).toVariant().toString();
        user.phoneNumber = o.value(QStringLiteral("phoneNumber")).toString();
        user.nickname = o.value(QStringLiteral("nickname")).toString();
        // The digest is made from the text, and passwordMatches takes only upper-case hex, so a
        // lower-case MD5 in the file has to be converted before it is digested.
        const QString md5 = o.value(QStringLiteral("passwordMd5")).toString().toUpper();
        user.checkSimplePwd = o.value(QStringLiteral("checkSimplePwd")).toBool();
        user.isSignAnchor = o.value(QStringLiteral("isSignAnchor")).toBool();
        user.isWhiteHorse = o.value(QStringLiteral("isWhiteHorse")).toBool();
        if (user.userId.isEmpty() || md5.isEmpty()) {
            qWarning() << "devserver: skipped a user without userId or passwordMd5";
            continue;
        }
        setSeedPassword(user, md5);
        // The rest of the entry, for the stores that read it; the password only as its digest.
        o.remove(QStringLiteral("passwordMd5"));
        users.append(user);
        records.append(QJsonDocument(o).toJson(QJsonDocument::Compact));
    }
    return true;
}

bool VDevAccounts::storeUsers(const QList<User>& users, const QList<QByteArray>& records)
{
    // Changes the table only and leaves m_users to the caller: attach reads the table back,
    // loadUsers assigns its own list. Two entries with the same userId break the primary key, so
    // the second INSERT fails and the call gives false.
    return m_db->transaction([&] {
        if (!m_db->exec(QStringLiteral("DELETE FROM accounts")))
            return false;
        for (int i = 0; i < users.size(); ++i) {
            const User& user = users.at(i);
            // COALESCE turns a null phone or nickname, as a missing JSON key gives, into an empty
            // string; the columns are NOT NULL and would refuse it.
            if (!m_db->exec(QStringLiteral("INSERT INTO accounts(user_id, phone, nickname, password_salt, "
                                           "password_hash, check_simple_pwd, sign_anchor, white_horse, record) "
                                           "VALUES (?, COALESCE(?, ''), COALESCE(?, ''), ?, ?, ?, ?, ?, ?)"),
                            { user.userId, user.phoneNumber, user.nickname, user.passwordSalt, user.passwordHash,
                              user.checkSimplePwd, user.isSignAnchor, user.isWhiteHorse,
                              QString::fromUtf8(records.at(i)) }))
                return false;
        }
        return true;
    });
}

void VDevAccounts::readUsers()
{
    QList<User> users;
    // The rowid order is the order of insertion and so that of the users file. findAccount takes
    // the first match, so this order decides between accounts that share a number. The loop below
    // reads the columns by position and has to change together with the SELECT.
    const QList<QVariantList> rows
        = m_db->rows(QStringLiteral("SELECT user_id, phone, nickname, password_salt, password_hash, check_simple_pwd, "
                                    "sign_anchor, white_horse FROM accounts ORDER BY rowid"));
    for (const QVariantList& row : rows) {
        User user;
        user.userId = row.at(0).toString();
        user.phoneNumber = row.at(1).toString();
        user.nickname = row.at(2).toString();
        user.passwordSalt = row.at(3).toByteArray();
        user.passwordHash = row.at(4).toByteArray();
        user.checkSimplePwd = row.at(5).toBool();
        user.isSignAnchor = row.at(6).toBool();
        user.isWhiteHorse = row.at(7).toBool();
        users.append(user);
    }
    m_users = users;
}

bool VDevAccounts::loadUsers(const QString& path)
{
    // On another thread the call runs itself again through m_thread.run and hands back the result;
    // on the server thread it goes on below. The lambda captures by reference, so run has to
    // finish before this frame ends. The methods below that start this way work alike.
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return loadUsers(path); });
    QList<User> users;
    QList<QByteArray> records;
    // m_users changes only after the table was written, so a failure keeps the old list. Sessions,
    // tickets, presence and follows aren't touched, even those of users the new file doesn't name.
    if (!readUsersFile(path, users, records) || !storeUsers(users, records))
        return false;
    m_users = users;
    return true;
}

void VDevAccounts::setDataVersionInfo(const QString& json)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setDataVersionInfo(json); });
    // login and logon send this text unparsed, so an empty one is replaced by an empty JSON
    // object.
    m_dataVersionInfo = json.isEmpty() ? QStringLiteral("{}") : json;
}

QList<VDevAccounts::User> VDevAccounts::users() const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return users(); });
    // Returned by value, so a caller on another thread can walk its list while m_users changes.
    return m_users;
}

const VDevAccounts::User* VDevAccounts::findAccount(const QString& account) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return findAccount(account); });
    // An account without a bound number has an empty phoneNumber, so an empty search would match
    // the first of them.
    if (account.isEmpty())
        return nullptr;
    for (const User& user : m_users) {
        // The first hit in list order wins, by id or by number. Callers that mean an id alone
        // compare userId afterwards, as checkPassword does.
        if (user.userId == account || user.phoneNumber == account)
            return &user;
    }
    return nullptr;
}

// Matches the id alone and gives a pointer that can be written through, for setPhoneNumber and
// setPasswordMd5. It makes no thread hop, as both have done so before.
VDevAccounts::User* VDevAccounts::userById(const QString& userId)
{
    for (User& user : m_users) {
        if (user.userId == userId)
            return &user;
    }
    return nullptr;
}

bool VDevAccounts::setPhoneNumber(const QString& userId, const QString& phone)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return setPhoneNumber(userId, phone); });
    User* user = userById(userId);
    // The row is written first and the number in memory follows only on success, so findAccount
    // doesn't accept a number that the table lacks.
    if (!user || !m_db->transaction([&] {
            return m_db->exec(QStringLiteral("UPDATE accounts SET phone = COALESCE(?, '') WHERE user_id = ?"),
                              { phone, userId });
        }))
        return false;
    user->phoneNumber = phone;
    return true;
}

bool VDevAccounts::setPasswordMd5(const QString& userId, const QString& md5)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return setPasswordMd5(userId, md5); });
    User* user = userById(userId);
    if (!user)
        return false;
    // Works on a copy, so after a failed UPDATE m_users still has the old salt and digest and the
    // old password still matches.
    User changed = *user;
    setPassword(changed, md5);
    if (!m_db->transaction([&] {
            return m_db->exec(
                QStringLiteral("UPDATE accounts SET password_salt = ?, password_hash = ? WHERE user_id = ?"),
                { changed.passwordSalt, changed.passwordHash, userId });
        }))
        return false;
    *user = changed;
    return true;
}

bool VDevAccounts::checkPassword(const QString& userId, const QString& md5) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return checkPassword(userId, md5); });
    const User* user = findAccount(userId);
    // findAccount also accepts a phone number; comparing the id refuses a call that passes one.
    return user && user->userId == userId && passwordMatches(*user, md5);
}

const VDevAccounts::Session* VDevAccounts::openSession(const QString& userId)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return openSession(userId); });
    if (!findAccount(userId))
        return nullptr;
    // userId goes into the session and the ticket as given, so it has to be the account's own id,
    // which login takes from the user it found.
    Session session;
    session.id = randomToken();
    session.userId = userId;
    session.tickToken = randomToken();
    session.trtcUserSig = randomToken();
    session.tlsSig = randomToken();
    // The ticket is stored before the session is added, so a failed write gives null and no
    // session. With one row per user, a second login replaces the first one's ticket: a logon with
    // the first tickToken then gets kStaleTicket, while the first session stays in m_sessions with
    // its old tokens.
    if (!m_db->transaction([&] {
            return m_db->exec(QStringLiteral("INSERT INTO tickets(user_id, tick_token, trtc_sig, tls_sig) "
                                             "VALUES (?, ?, ?, ?) ON CONFLICT(user_id) DO UPDATE SET "
                                             "tick_token = excluded.tick_token, trtc_sig = excluded.trtc_sig, "
                                             "tls_sig = excluded.tls_sig"),
                              { userId, session.tickToken, session.trtcUserSig, session.tlsSig });
        }))
        return nullptr;
    // Points at the entry inside the hash, not at the local session.
    return &*m_sessions.insert(session.id, session);
}

const VDevAccounts::Session* VDevAccounts::session(const QString& sessionId) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return session(sessionId); });
    const auto it = m_sessions.constFind(sessionId);
    return it == m_sessions.constEnd() ? nullptr : &*it;
}

QString VDevAccounts::userOfSession(const QString& sessionId) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return userOfSession(sessionId); });
    const Session* found = session(sessionId);
    // A session that isn't in the hash gives an empty string, which stands for nobody being signed
    // in.
    return found ? found->userId : QString();
}

bool VDevAccounts::hasImSignature(const QString& userId, const QString& tlsSig) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return hasImSignature(userId, tlsSig); });
    if (userId.isEmpty() || tlsSig.isEmpty())
        return false;
    // A user can have several sessions, so the search goes on after one whose signature differs.
    for (const Session& session : m_sessions) {
        if (session.userId == userId && session.tlsSig == tlsSig)
            return true;
    }
    return false;
}

bool VDevAccounts::hasTrtcSignature(const QString& userId, const QString& userSig) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return hasTrtcSignature(userId, userSig); });
    Session ticket;
    // Reads the tickets table and not m_sessions, so it needs no live session and accepts only the
    // signature of the latest login. hasImSignature, in contrast, accepts that of each session
    // still open.
    return !userId.isEmpty() && !userSig.isEmpty() && ticketOf(userId, ticket) && ticket.trtcUserSig == userSig;
}

bool VDevAccounts::hasUploadSignature(const QString& userId, const QString& text, const QByteArray& sign) const
{
    return !uploadSigner(userId, text, sign).isEmpty();
}

QString VDevAccounts::uploadSigner(const QString& userId, const QString& text, const QByteArray& sign) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return uploadSigner(userId, text, sign); });
    if (userId.isEmpty() || sign.isEmpty())
        return QString();
    for (auto it = m_sessions.constBegin(); it != m_sessions.constEnd(); ++it) {
        const Session& session = it.value();
        if (session.userId != userId || session.tickToken.isEmpty())
            continue;
        // Text and token are joined with nothing between them: text abc and token 12 are hashed as
        // abc12. The result is upper-case hex, so a sign in lower case doesn't match.
        const QByteArray expected
            = QCryptographicHash::hash((text + session.tickToken).toUtf8(), QCryptographicHash::Md5).toHex().toUpper();
        // Sessions renewed by logon share one tickToken, so more than one can match; the order of
        // the hash then decides which id is returned.
        if (expected == sign)
            return it.key();
    }
    return QString();
}

bool VDevAccounts::endSession(const QString& sessionId)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return endSession(sessionId); });
    // The ticket stays in the table, so the user can still come back through logon. False means
    // that there was no such session.
    return m_sessions.remove(sessionId) > 0;
}

bool VDevAccounts::isOnline(const QString& userId) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return isOnline(userId); });
    for (const Session& session : m_sessions) {
        if (session.userId == userId)
            return true;
    }
    return false;
}

void VDevAccounts::dropSessions()
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { dropSessions(); });
    m_sessions.clear();
    m_db->transaction([this] { return m_db->exec(QStringLiteral("DELETE FROM room_presence")); });
}

void VDevAccounts::clearSessions()
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { clearSessions(); });
    m_sessions.clear();
    m_db->transaction([this] {
        // A failed first DELETE skips the second and makes the lambda return false. With the
        // tickets gone, logon answers kStaleTicket until the user logs in again.
        return m_db->exec(QStringLiteral("DELETE FROM tickets"))
            && m_db->exec(QStringLiteral("DELETE FROM room_presence"));
    });
}

QString VDevAccounts::randomToken()
{
    quint32 words[4];
    // Four 32-bit words are 16 bytes, and each byte becomes two hex characters, which gives the 32
    // of the result.
    QRandomGenerator::system()->fillRange(words);
    QByteArray bytes(reinterpret_cast<const char*>(words), sizeof(words));
    return QString::fromLatin1(bytes.toHex());
}

void VDevAccounts::setUserRoom(const QString& userId, const QString& roomId)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setUserRoom(userId, roomId); });
    // Skips a write that would change nothing. This also covers offline with an unknown session:
    // user id and room are both empty, no row is found, and the call ends here.
    if (roomOfUser(userId) == roomId)
        return;
    m_db->transaction([&] {
        // Being in no room is a missing row, not an empty room_id. Otherwise the upsert moves the
        // user, so nobody is counted in two rooms at once.
        if (roomId.isEmpty())
            return m_db->exec(QStringLiteral("DELETE FROM room_presence WHERE user_id = ?"), { userId });
        return m_db->exec(QStringLiteral("INSERT INTO room_presence(user_id, room_id) VALUES (?, ?) "
                                         "ON CONFLICT(user_id) DO UPDATE SET room_id = excluded.room_id"),
                          { userId, roomId });
    });
}

int VDevAccounts::usersInRoom(const QString& roomId) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return usersInRoom(roomId); });
    // With one row per user, counting rows counts users; the room_presence_room index serves the
    // lookup.
    return m_db->value(QStringLiteral("SELECT count(*) FROM room_presence WHERE room_id = ?"), { roomId }, 0).toInt();
}

QString VDevAccounts::roomOfUser(const QString& userId) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return roomOfUser(userId); });
    return m_db->value(QStringLiteral("SELECT room_id FROM room_presence WHERE user_id = ?"), { userId }).toString();
}

void VDevAccounts::setFollowing(const QString& userId, const QString& anchorId, bool on)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setFollowing(userId, anchorId, on); });
    m_db->transaction([&] {
        // Both ways can be repeated: OR IGNORE skips a pair that exists, and deleting a missing
        // one changes nothing.
        return m_db->exec(on ? QStringLiteral("INSERT OR IGNORE INTO follows(user_id, anchor_id) VALUES (?, ?)")
                             : QStringLiteral("DELETE FROM follows WHERE user_id = ? AND anchor_id = ?"),
                          { userId, anchorId });
    });
}

QSet<QString> VDevAccounts::followedBy(const QString& userId) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return followedBy(userId); });
    QSet<QString> anchors;
    for (const QVariantList& row :
         m_db->rows(QStringLiteral("SELECT anchor_id FROM follows WHERE user_id = ?"), { userId }))
        anchors.insert(row.at(0).toString());
    return anchors;
}

bool VDevAccounts::isFollowing(const QString& userId, const QString& anchorId) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return isFollowing(userId, anchorId); });
    // A stored pair yields 1. The test relies on an invalid QVariant when there is no row, so no
    // default is passed here, unlike in usersInRoom.
    return m_db
        ->value(QStringLiteral("SELECT 1 FROM follows WHERE user_id = ? AND anchor_id = ?"), { userId, anchorId })
        .isValid();
}

// Fills the user id and the three tokens but not id, which logon sets itself. Without a row,
// ticket is left as it was.
bool VDevAccounts::ticketOf(const QString& userId, Session& ticket) const
{
    const QList<QVariantList> rows
        = m_db->rows(QStringLiteral("SELECT tick_token, trtc_sig, tls_sig FROM tickets WHERE user_id = ?"), { userId });
    if (rows.isEmpty())
        return false;
    ticket.userId = userId;
    ticket.tickToken = rows.first().at(0).toString();
    ticket.trtcUserSig = rows.first().at(1).toString();
    ticket.tlsSig = rows.first().at(2).toString();
    return true;
}

const QStringList& VDevAccounts::loginParamKeys()
{
    // The order matters, as readParams compares the whole list with the keys of the request.
    // logonParamKeys builds on this list, so a key added here is required of both commands.
    static const QStringList keys
        = { "fromSite", "phoneNumber", "password", "version", "appId",     "deviceId",     "deviceType",
            "mcId",     "scId",        "source",   "product", "osVersion", "terminalType", "roleType" };
    return keys;
}

const QStringList& VDevAccounts::logonParamKeys()
{
    static const QStringList keys = loginParamKeys() + QStringList { "userId", "tickToken", "refToken", "reLogon" };
    return keys;
}

bool VDevAccounts::readParams(const VDevRequest& request, const QStringList& expected, QHash<QString, QString>& params)
{
    if (!request.message)
        return false;
    const QStringList keys = request.message->getRepeatedString(QStringLiteral("paramKey"));
    const QStringList values = request.message->getRepeatedString(QStringLiteral("paramValue"));
    // Comparing the lists refuses a missing, extra or swapped key. The size check makes values[i]
    // valid below, as the two lists come from separate fields.
    if (keys != expected || keys.size() != values.size())
        return false;
    for (int i = 0; i < keys.size(); ++i)
        params.insert(keys[i], values[i]);
    return true;
}

bool VDevAccounts::passwordMatches(const User& user, const QString& hash)
{
    // The client sends the MD5 as upper-case hex; anything else is refused.
    static const QRegularExpression md5(QStringLiteral("^[0-9A-F]{32}$"));
    // Tested before the digest, so malformed input doesn't cost the 10000 rounds. An account
    // without a digest is refused as well.
    if (!md5.match(hash).hasMatch() || user.passwordHash.isEmpty())
        return false;
    const QByteArray given = passwordDigest(hash, user.passwordSalt);
    // The same time for every wrong byte.
    int differs = 0;
    // XOR is 0 for equal bytes, and OR keeps each bit that differed: 0x41 against 0x43 leaves 2
    // set in differs, whatever follows.
    for (int i = 0; i < given.size() && i < user.passwordHash.size(); ++i)
        differs |= given.at(i) ^ user.passwordHash.at(i);
    // The loop stops at the end of the shorter array, so a stored digest that is only a prefix
    // would leave differs at 0; comparing the sizes refuses it.
    return differs == 0 && given.size() == user.passwordHash.size();
}

VDevReply VDevAccounts::login(const VDevRequest& request)
{
    QHash<QString, QString> params;
    if (!readParams(request, loginParamKeys(), params))
        return failure(kBadLoginParams, QStringLiteral("登录参数错误"));
    // The phoneNumber parameter may carry a bound number or a user id, as findAccount accepts
    // both.
    const User* user = findAccount(params.value(QStringLiteral("phoneNumber")));
    if (!user || !passwordMatches(*user, params.value(QStringLiteral("password"))))
        return wrongAccount();

    // A copy, so the reply below doesn't depend on a pointer into m_users.
    const User found = *user;
    // The account is known: no session means its ticket was not stored.
    const Session* session = openSession(found.userId);
    if (!session)
        return internalErrorReply();
    VDevReply reply;
    reply.message = VProtoBufMessage::create(QStringLiteral("UserCmd.proto"), QStringLiteral("UserCmd.loginReply"));
    if (!reply.message)
        return failure(kBadLoginParams, QStringLiteral("缺少登录应答定义"));
    VProtoBufMessage& m = *reply.message;
    m.setString(QStringLiteral("userId"), found.userId);
    // The client has to send this token back in a logon; it is the one openSession has just stored
    // in the ticket.
    m.setString(QStringLiteral("tickToken"), session->tickToken);
    m.setBool(QStringLiteral("isWhiteHorse"), found.isWhiteHorse);
    m.setString(QStringLiteral("phoneNumber"), found.phoneNumber);
    m.setBool(QStringLiteral("checkSimplePwd"), found.checkSimplePwd);
    m.setString(QStringLiteral("dataVersionInfo"), m_dataVersionInfo);
    m.setString(QStringLiteral("trtcUserSig"), session->trtcUserSig);
    m.setString(QStringLiteral("tlsSig"), session->tlsSig);
    m.setString(QStringLiteral("sessionId"), session->id);
    m.setBool(QStringLiteral("isSignAnchor"), found.isSignAnchor);
    m.setString(QStringLiteral("roomId"), roomOfUser(found.userId));
    return reply;
}

VDevReply VDevAccounts::logon(const VDevRequest& request)
{
    QHash<QString, QString> params;
    // A re-logon carries the same value under userId and phoneNumber, and the text true under
    // reLogon. The checks go from parameters to password to ticket, with the codes 1001, 1002 and
    // 1003.
    if (!readParams(request, logonParamKeys(), params)
        || params.value(QStringLiteral("userId")) != params.value(QStringLiteral("phoneNumber"))
        || params.value(QStringLiteral("reLogon")) != QLatin1String("true"))
        return failure(kBadLoginParams, QStringLiteral("登录参数错误"));
    const User* user = findAccount(params.value(QStringLiteral("userId")));
    if (!user || !passwordMatches(*user, params.value(QStringLiteral("password"))))
        return wrongAccount();
    Session ticket;
    const QString token = params.value(QStringLiteral("tickToken"));
    // The token has to equal that of the user's latest login. The ticket comes from the table, so
    // this also works after a restart, when no session is left.
    if (!ticketOf(user->userId, ticket) || token.isEmpty() || token != ticket.tickToken)
        return failure(kStaleTicket, QStringLiteral("登录已失效，请重新登录"));

    // The renewed session keeps the ticket and signatures of the login.
    Session renewed = ticket;
    // ticketOf gives no id, so the session needs a new one as its key. The ticket row isn't
    // rewritten, so the same tickToken also serves the next logon.
    renewed.id = randomToken();
    m_sessions.insert(renewed.id, renewed);

    VDevReply reply;
    reply.message = VProtoBufMessage::create(QStringLiteral("UserCmd.proto"), QStringLiteral("UserCmd.logonReply"));
    if (!reply.message)
        return failure(kBadLoginParams, QStringLiteral("缺少登录应答定义"));
    reply.message->setString(QStringLiteral("sessionId"), renewed.id);
    reply.message->setString(QStringLiteral("roomId"), roomOfUser(renewed.userId));
    reply.message->setString(QStringLiteral("dataVersionInfo"), m_dataVersionInfo);
    return reply;
}

VDevReply VDevAccounts::offline(const VDevRequest& request)
{
    // The room is cleared first, because userOfSession needs the session that endSession removes.
    setUserRoom(userOfSession(request.session), QString());
    endSession(request.session);
    return VDevReply();
}
