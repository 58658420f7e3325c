#include "VDevAccounts.h"

#include "VDevRequest.h"
#include "VDevServerThread.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {
VDevReply failure(int code, const QString& text)
{
    VDevReply reply;
    reply.code = code;
    reply.text = text;
    return reply;
}

VDevReply wrongAccount()
{
    return failure(VDevAccounts::kWrongAccount, QStringLiteral("账号或密码错误"));
}
} // namespace

VDevAccounts::VDevAccounts(const VDevServerThread& thread)
    : m_thread(thread)
{
}

bool VDevAccounts::loadUsers(const QString& path)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return loadUsers(path); });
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
    QList<User> users;
    for (const QJsonValue& value : doc.array()) {
        const QJsonObject o = value.toObject();
        User user;
        user.userId = o.value(QStringLiteral("userId")).toVariant().toString();
        user.phoneNumber = o.value(QStringLiteral("phoneNumber")).toString();
        user.nickname = o.value(QStringLiteral("nickname")).toString();
        user.passwordMd5 = o.value(QStringLiteral("passwordMd5")).toString().toUpper();
        user.checkSimplePwd = o.value(QStringLiteral("checkSimplePwd")).toBool();
        user.isSignAnchor = o.value(QStringLiteral("isSignAnchor")).toBool();
        user.isWhiteHorse = o.value(QStringLiteral("isWhiteHorse")).toBool();
        if (user.userId.isEmpty() || user.passwordMd5.isEmpty()) {
            qWarning() << "devserver: skipped a user without userId or passwordMd5";
            continue;
        }
        users.append(user);
    }
    m_users = users;
    return true;
}

void VDevAccounts::setDataVersionInfo(const QString& json)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setDataVersionInfo(json); });
    m_dataVersionInfo = json.isEmpty() ? QStringLiteral("{}") : json;
}

QList<VDevAccounts::User> VDevAccounts::users() const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return users(); });
    return m_users;
}

const VDevAccounts::User* VDevAccounts::findAccount(const QString& account) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return findAccount(account); });
    if (account.isEmpty())
        return nullptr;
    for (const User& user : m_users) {
        if (user.userId == account || user.phoneNumber == account)
            return &user;
    }
    return nullptr;
}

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
    if (user)
        user->phoneNumber = phone;
    return user;
}

bool VDevAccounts::setPasswordMd5(const QString& userId, const QString& md5)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return setPasswordMd5(userId, md5); });
    User* user = userById(userId);
    if (user)
        user->passwordMd5 = md5;
    return user;
}

const VDevAccounts::Session* VDevAccounts::openSession(const QString& userId)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return openSession(userId); });
    if (!findAccount(userId))
        return nullptr;
    Session session;
    session.id = randomToken();
    session.userId = userId;
    session.tickToken = randomToken();
    session.trtcUserSig = randomToken();
    session.tlsSig = randomToken();
    m_tickets.insert(userId, session);
    saveState();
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
    return found ? found->userId : QString();
}

bool VDevAccounts::hasImSignature(const QString& userId, const QString& tlsSig) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return hasImSignature(userId, tlsSig); });
    if (userId.isEmpty() || tlsSig.isEmpty())
        return false;
    for (const Session& session : m_sessions) {
        if (session.userId == userId && session.tlsSig == tlsSig)
            return true;
    }
    return false;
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
        const QByteArray expected =
            QCryptographicHash::hash((text + session.tickToken).toUtf8(), QCryptographicHash::Md5).toHex().toUpper();
        if (expected == sign)
            return it.key();
    }
    return QString();
}

bool VDevAccounts::endSession(const QString& sessionId)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return endSession(sessionId); });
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
    m_userRooms.clear();
    saveState();
}

void VDevAccounts::clearSessions()
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { clearSessions(); });
    m_sessions.clear();
    m_tickets.clear();
    m_userRooms.clear();
    saveState();
}

bool VDevAccounts::setStateFile(const QString& path)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return setStateFile(path); });
    m_stateFile = path;
    if (path.isEmpty())
        return true;
    m_tickets.clear();
    m_userRooms.clear();
    QFile file(path);
    if (!file.exists()) {
        qInfo() << "devserver: no state file yet at" << path;
        return true;
    }
    QString why;
    QHash<QString, Session> tickets;
    QHash<QString, QString> rooms;
    if (!file.open(QIODevice::ReadOnly))
        why = file.errorString();
    else if (parseState(file.readAll(), tickets, rooms, why)) {
        m_tickets = tickets;
        m_userRooms = rooms;
        qInfo() << "devserver: state read from" << path << "-" << tickets.size() << "tickets," << rooms.size()
                << "room presences";
        return true;
    }
    qWarning().noquote() << "devserver: state file" << path << "ignored:" << why;
    return false;
}

QString VDevAccounts::stateFile() const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return stateFile(); });
    return m_stateFile;
}

bool VDevAccounts::parseState(const QByteArray& bytes, QHash<QString, Session>& tickets,
                              QHash<QString, QString>& rooms, QString& why)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        why = error.errorString();
        return false;
    }
    const QJsonObject root = doc.object();
    const QJsonValue ticketList = root.value(QStringLiteral("tickets"));
    const QJsonValue roomMap = root.value(QStringLiteral("rooms"));
    if (!doc.isObject() || !ticketList.isArray() || !roomMap.isObject()) {
        why = QStringLiteral("not an object with \"tickets\" and \"rooms\"");
        return false;
    }
    for (const QJsonValue& value : ticketList.toArray()) {
        const QJsonObject o = value.toObject();
        Session ticket;
        ticket.userId = o.value(QStringLiteral("userId")).toString();
        ticket.tickToken = o.value(QStringLiteral("tickToken")).toString();
        ticket.trtcUserSig = o.value(QStringLiteral("trtcUserSig")).toString();
        ticket.tlsSig = o.value(QStringLiteral("tlsSig")).toString();
        if (ticket.userId.isEmpty() || ticket.tickToken.isEmpty() || tickets.contains(ticket.userId)) {
            why = QStringLiteral("a ticket without user or token, or a user twice");
            return false;
        }
        tickets.insert(ticket.userId, ticket);
    }
    const QJsonObject roomObject = roomMap.toObject();
    for (auto it = roomObject.constBegin(); it != roomObject.constEnd(); ++it) {
        const QString roomId = it.value().toString();
        if (it.key().isEmpty() || roomId.isEmpty()) {
            why = QStringLiteral("a room presence without user or room");
            return false;
        }
        rooms.insert(it.key(), roomId);
    }
    return true;
}

void VDevAccounts::saveState() const
{
    if (m_stateFile.isEmpty())
        return;
    QJsonArray tickets;
    for (const Session& ticket : m_tickets) {
        tickets.append(QJsonObject{{QStringLiteral("userId"), ticket.userId},
                                   {QStringLiteral("tickToken"), ticket.tickToken},
                                   {QStringLiteral("trtcUserSig"), ticket.trtcUserSig},
                                   {QStringLiteral("tlsSig"), ticket.tlsSig}});
    }
    QJsonObject rooms;
    for (auto it = m_userRooms.constBegin(); it != m_userRooms.constEnd(); ++it)
        rooms.insert(it.key(), it.value());
    const QJsonObject root{{QStringLiteral("tickets"), tickets}, {QStringLiteral("rooms"), rooms}};
    QSaveFile file(m_stateFile);
    // The tick tokens are the users' secrets: the new file is the owner's only.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(QJsonDocument(root).toJson()) < 0 || !file.commit())
        qWarning() << "devserver: cannot write the state file" << m_stateFile << file.errorString();
}

QString VDevAccounts::randomToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QByteArray bytes(reinterpret_cast<const char*>(words), sizeof(words));
    return QString::fromLatin1(bytes.toHex());
}

void VDevAccounts::setUserRoom(const QString& userId, const QString& roomId)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setUserRoom(userId, roomId); });
    if (m_userRooms.value(userId) == roomId)
        return;
    if (roomId.isEmpty())
        m_userRooms.remove(userId);
    else
        m_userRooms.insert(userId, roomId);
    saveState();
}

int VDevAccounts::usersInRoom(const QString& roomId) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return usersInRoom(roomId); });
    int count = 0;
    for (const QString& room : m_userRooms)
        count += room == roomId ? 1 : 0;
    return count;
}

QString VDevAccounts::roomOfUser(const QString& userId) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return roomOfUser(userId); });
    return m_userRooms.value(userId);
}

void VDevAccounts::setFollowing(const QString& userId, const QString& anchorId, bool on)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setFollowing(userId, anchorId, on); });
    if (on)
        m_follows[userId].insert(anchorId);
    else
        m_follows[userId].remove(anchorId);
}

QSet<QString> VDevAccounts::followedBy(const QString& userId) const
{
    return m_thread.run([&] { return m_follows.value(userId); });
}

bool VDevAccounts::isFollowing(const QString& userId, const QString& anchorId) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return isFollowing(userId, anchorId); });
    return m_follows.value(userId).contains(anchorId);
}

const QStringList& VDevAccounts::loginParamKeys()
{
    static const QStringList keys = {"fromSite", "phoneNumber", "password", "version", "appId",
                                     "deviceId", "deviceType",  "mcId",     "scId",    "source",
                                     "product",  "osVersion",   "terminalType", "roleType"};
    return keys;
}

const QStringList& VDevAccounts::logonParamKeys()
{
    static const QStringList keys = loginParamKeys() + QStringList{"userId", "tickToken", "refToken", "reLogon"};
    return keys;
}

bool VDevAccounts::readParams(const VDevRequest& request, const QStringList& expected, QHash<QString, QString>& params)
{
    if (!request.message)
        return false;
    const QStringList keys = request.message->getRepeatedString(QStringLiteral("paramKey"));
    const QStringList values = request.message->getRepeatedString(QStringLiteral("paramValue"));
    if (keys != expected || keys.size() != values.size())
        return false;
    for (int i = 0; i < keys.size(); ++i)
        params.insert(keys[i], values[i]);
    return true;
}

bool VDevAccounts::passwordMatches(const User& user, const QString& hash)
{
    // The client sends the MD5 as upper-case hex; anything else is refused.
    return hash.size() == 32 && hash == user.passwordMd5;
}

VDevReply VDevAccounts::login(const VDevRequest& request)
{
    QHash<QString, QString> params;
    if (!readParams(request, loginParamKeys(), params))
        return failure(kBadLoginParams, QStringLiteral("登录参数错误"));
    const User* user = findAccount(params.value(QStringLiteral("phoneNumber")));
    if (!user || !passwordMatches(*user, params.value(QStringLiteral("password"))))
        return wrongAccount();

    const User found = *user;
    const Session* session = openSession(found.userId);
    VDevReply reply;
    reply.message = VProtoBufMessage::create(QStringLiteral("UserCmd.proto"), QStringLiteral("UserCmd.loginReply"));
    if (!reply.message)
        return failure(kBadLoginParams, QStringLiteral("缺少登录应答定义"));
    VProtoBufMessage& m = *reply.message;
    m.setString(QStringLiteral("userId"), found.userId);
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
    if (!readParams(request, logonParamKeys(), params)
        || params.value(QStringLiteral("userId")) != params.value(QStringLiteral("phoneNumber"))
        || params.value(QStringLiteral("reLogon")) != QLatin1String("true"))
        return failure(kBadLoginParams, QStringLiteral("登录参数错误"));
    const User* user = findAccount(params.value(QStringLiteral("userId")));
    if (!user || !passwordMatches(*user, params.value(QStringLiteral("password"))))
        return wrongAccount();
    const auto ticket = m_tickets.constFind(user->userId);
    const QString token = params.value(QStringLiteral("tickToken"));
    if (ticket == m_tickets.constEnd() || token.isEmpty() || token != ticket->tickToken)
        return failure(kStaleTicket, QStringLiteral("登录已失效，请重新登录"));

    // The renewed session keeps the ticket and signatures of the login.
    Session renewed = *ticket;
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
    setUserRoom(userOfSession(request.session), QString());
    endSession(request.session);
    return VDevReply();
}
