/*
 * Runs the chat endpoint of the local server: it keeps a session per websocket, answers JSON
 * frames and pushes messages. A frame passes from its connection's queue through onFrame,
 * handleFrame and dispatch to the handler of its op. A sent message is checked, stamped with its
 * sender, then stored and pushed by deliver. Groups, messages, mutes and blocks live in the store,
 * which store() opens on first use; sessions and test modes live here. Methods that other threads
 * may call repeat themselves on the server thread, and seeded history waits in m_seed for the
 * first successful login.
 */
#include "VDevImServer.h"
#include "VDevSafeChatCommands.h"

#include "VDevAccounts.h"
#include "VDevDatabase.h"
#include "VDevDataTables.h"
#include "VDevFrameQueue.h"
#include "VDevFriendChatCommands.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevImDemoPictures.h"
#include "VDevImStore.h"
#include "VDevPhoneCommands.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QWebSocket>

#include <climits>

namespace {
const QString kDevImServerTag = QStringLiteral("devserver: IM");
const QString kSystemSender = QStringLiteral("@VEZ#SYSTEM");
constexpr int kImage = 1;
constexpr int kSound = 2;
constexpr int kCustom = 3;
constexpr int kFace = 6;
const QString kTextExt = QStringLiteral("type:text");
const QString kMarkerExt = QStringLiteral("containUserData");

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// Keys are written as text, but a number is taken too. Zero, negative numbers and text that does
// not parse all give 0, the value history() passes when it wants everything.
quint64 keyOf(const QJsonObject& o, const char* key)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isDouble())
        return value.toDouble() > 0 ? static_cast<quint64>(value.toDouble()) : 0;
    return value.toString().toULongLong();
}

QByteArray contentTypeFor(const QString& suffix)
{
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    if (suffix == QLatin1String("wav"))
        return "audio/wav";
    return "application/octet-stream";
}

// Counts UTF-8 bytes, not characters, so a Chinese character usually weighs 3. Picture data is
// left out, since hostPicture has a limit of its own for it.
int textBytes(const QJsonObject& elem)
{
    int bytes = 0;
    for (const char* key : { "text_elem_content", "custom_elem_data", "custom_elem_desc", "custom_elem_ext" })
        bytes += str(elem, key).toUtf8().size();
    return bytes;
}
} // namespace

VDevImServer::VDevImServer(VDevServer* server)
    : QObject(server)
    , m_server(server)
{
}

// The socket handlers capture this object but are tied to the server thread's context, so Qt does
// not drop them when this object goes. closeAll disconnects them.
VDevImServer::~VDevImServer()
{
    closeAll();
}

void VDevImServer::listeningAt(const QString& base)
{
    store().setOwnBase(base);
}

// Opens the store on first use, although the method is const, and in the same step reads the saved
// speak switches and serves the files kept from earlier runs. The pointer is set before the rest
// runs, so later calls return at once. Code that reads m_speakSwitch has to call this first, as
// speakSwitch does.
VDevImStore& VDevImServer::store() const
{
    if (!m_store) {
        m_store = std::make_unique<VDevImStore>(m_server->database());
        m_speakSwitch = m_store->speakSwitches();
        serveKeptFiles();
    }
    return *m_store;
}

// Collects the ids of all rooms and of the channels inside them, and gives the store the whole set
// at once. Ids go through a variant because they may be numbers or text in the room data. Both
// group loaders run this before the store reads the groups.
void VDevImServer::readRoomIds()
{
    QSet<QString> roomIds;
    for (const QJsonValue& value : m_server->rooms()) {
        const QJsonObject room = value.toObject();
        roomIds.insert(room.value(QStringLiteral("roomId")).toVariant().toString());
        // A union's channels are rooms of their own with a chat group each.
        for (const QJsonValue& channel : room.value(QStringLiteral("channels")).toArray())
            roomIds.insert(channel.toObject().value(QStringLiteral("roomId")).toVariant().toString());
    }
    store().setRoomIds(roomIds);
}

bool VDevImServer::loadGroups(const QString& path)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return loadGroups(path); });
    readRoomIds();
    return store().loadGroups(path);
}

// Loads the groups unless an earlier run already did. When the seed mark was taken before and the
// database is not new, the kept groups stand and the answer is true without reading the file, so
// true does not mean that the file was readable.
bool VDevImServer::seedGroups(const QString& path)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return seedGroups(path); });
    readRoomIds();
    VDevDatabase& db = m_server->database();
    // A database this server made takes every seed load of its start.
    if (!db.takeSeed(QStringLiteral("im_groups")) && !db.isNew())
        return true;
    return store().loadGroups(path);
}

// Gives the socket a link that is not logged in yet, and runs its handlers in the server thread.
// Text frames go into the link's own queue together with a done function, which onFrame calls on
// each of its paths. The link is looked up again for each frame because closeAll or forget may
// have removed it.
void VDevImServer::addConnection(QWebSocket* socket)
{
    QObject* context = m_server->serverThread().context();
    Link link;
    link.frames = VDevFrameQueue::create();
    m_links.insert(socket, link);
    connect(socket, &QWebSocket::textMessageReceived, context, [this, socket](const QString& text) {
        const auto found = m_links.constFind(socket);
        if (found != m_links.constEnd())
            found->frames->add([this, socket, text](const VDevFrameQueue::Done& done) { onFrame(socket, text, done); });
    });
    connect(socket, &QWebSocket::binaryMessageReceived, context,
            [] { qWarning().noquote() << kDevImServerTag << "dropped a binary frame"; });
    connect(socket, &QWebSocket::disconnected, context, [this, socket] { forget(socket); });
}

void VDevImServer::closeAll()
{
    const VDevServerThread& thread = m_server->serverThread();
    if (!thread.isCurrent())
        return thread.run([this] { closeAll(); });
    // The sockets are copied out and the map is emptied first, and each socket is cut from the
    // context before abort(). Otherwise its disconnected signal would run forget for a link that
    // is already gone and delete the socket a second time.
    const QList<QWebSocket*> sockets = m_links.keys();
    m_links.clear();
    for (QWebSocket* socket : sockets) {
        socket->disconnect(thread.context());
        socket->abort();
        socket->deleteLater();
    }
}

// The link is taken out before the count, so the closing connection no longer counts. With two
// connections of one user, closing the first leaves a count of 1 and the rooms stay; closing the
// second gives 0 and the user leaves them. A link that was kicked or logged out before leaves no
// rooms here.
void VDevImServer::forget(QWebSocket* socket)
{
    const Link link = m_links.take(socket);
    socket->deleteLater();
    if (link.loggedIn && connectionCount(link.userId) == 0)
        store().leaveRooms(link.userId);
}

// ---- frames ------------------------------------------------------------------

QJsonObject VDevImServer::answer(int code, const QString& text)
{
    QJsonObject o;
    o.insert(QStringLiteral("code"), code);
    o.insert(QStringLiteral("text"), text);
    return o;
}

void VDevImServer::sendJson(QWebSocket* socket, const QJsonObject& frame)
{
    socket->sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
    socket->flush();
}

// Counts the op and passes the frame on through the server's owner. A frame that is no JSON object
// is dropped without an answer and without being counted; one with an unknown or missing op is
// counted and answered later.
void VDevImServer::onFrame(QWebSocket* socket, const QString& text, const std::function<void()>& done)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning().noquote() << kDevImServerTag << "dropped a frame that is no JSON object";
        done();
        return;
    }
    const QJsonObject frame = doc.object();
    const QString op = str(frame, "op");
    ++m_received[op];
    // The socket may be closed before the second function runs, so that function holds a guarded
    // pointer and also checks that the link still exists. done() is called either way, since the
    // frame is finished with even when nobody is left to answer.
    const QPointer<QWebSocket> guard(socket);
    // Without a listener for sigOp an empty function is passed, so nothing is emitted for it.
    const bool observed = isSignalConnected(QMetaMethod::fromSignal(&VDevImServer::sigOp));
    m_server->serverThread().viaOwner(observed ? [this, op] { emit sigOp(op); } : std::function<void()>(),
                                      [this, guard, op, frame, done] {
                                          if (guard && m_links.contains(guard))
                                              handleFrame(guard, op, frame);
                                          done();
                                      });
}

void VDevImServer::handleFrame(QWebSocket* socket, const QString& op, const QJsonObject& frame)
{
    // A silent op is not carried out at all: the frame is counted, but no handler runs and the
    // client waits for an answer in vain.
    if (!m_silentOp.isEmpty() && op == m_silentOp)
        return;
    QJsonObject reply = dispatch(socket, op, frame);
    // The handler has already run here, so a frame without an id takes effect but gets no answer.
    // With an id, the same value goes back unchanged, which lets the client match the answer to
    // its request.
    if (!m_links.contains(socket) || !frame.contains(QStringLiteral("id")))
        return;
    reply.insert(QStringLiteral("id"), frame.value(QStringLiteral("id")));
    sendJson(socket, reply);
}

// Login comes first because it needs no session. Send is passed on before the session check since
// onSend answers a missing login with kRefused, where the other ops get kNotLoggedIn. The handlers
// below the check can rely on link.userId being a logged-in user; the link is a copy, so changes
// to the map do not touch it.
QJsonObject VDevImServer::dispatch(QWebSocket* socket, const QString& op, const QJsonObject& frame)
{
    if (op == QLatin1String("login"))
        return onLogin(socket, frame);
    const Link link = m_links.value(socket);
    if (op == QLatin1String("send"))
        return onSend(socket, frame);
    if (!link.loggedIn)
        return answer(kNotLoggedIn, QStringLiteral("未登录IM"));
    if (op == QLatin1String("logout"))
        return onLogout(socket);
    if (op == QLatin1String("join"))
        return onJoin(link.userId, frame);
    if (op == QLatin1String("quit"))
        return onQuit(link.userId, frame);
    if (op == QLatin1String("history"))
        return onHistory(link.userId, frame);
    if (op == QLatin1String("convs"))
        return onConvs(link.userId);
    if (op == QLatin1String("read"))
        return onRead(link.userId, frame, false);
    if (op == QLatin1String("remove"))
        return onRead(link.userId, frame, true);
    return answer(kBadRequest, QStringLiteral("未知操作"));
}

// ---- session -------------------------------------------------------------------

QJsonObject VDevImServer::onLogin(QWebSocket* socket, const QJsonObject& frame)
{
    const QString userId = str(frame, "userId");
    const QString sign = str(frame, "sign");
    // Both the account and its signature must be known. A refused login returns before the link is
    // touched, so a session this connection already has goes on.
    if (!m_server->accounts().findAccount(userId) || !m_server->accounts().hasImSignature(userId, sign)) {
        qInfo().noquote() << kDevImServerTag << "login refused for" << userId;
        return answer(kBadSign, QStringLiteral("IM签名校验失败"));
    }
    // Runs before the session starts, so the user's first list of conversations already holds the
    // seeded history.
    seedPending();
    Link& link = m_links[socket];
    // The connection may change from one user to another. The old user is still counted here, so a
    // count of 1 means that this was the last connection and the rooms are left; forget and
    // onLogout clear the link first and therefore test for 0.
    if (link.loggedIn && link.userId != userId && connectionCount(link.userId) == 1)
        store().leaveRooms(link.userId);
    link.userId = userId;
    link.sign = sign;
    link.loggedIn = true;
    // A new signature means a new login elsewhere: the older ones go.
    QJsonObject kick;
    kick.insert(QStringLiteral("op"), QStringLiteral("offline"));
    kick.insert(QStringLiteral("text"), QStringLiteral("你的账号已在其他设备登录"));
    for (auto it = m_links.begin(); it != m_links.end(); ++it) {
        // Only sessions of the same user with another signature are ended, so several connections
        // with one signature stay side by side. The older ones get the "offline" frame but keep
        // their socket and may log in again. The rooms stay, because the user is still logged in
        // here.
        if (it.key() != socket && it->loggedIn && it->userId == userId && it->sign != sign) {
            it->loggedIn = false;
            sendJson(it.key(), kick);
        }
    }
    qInfo().noquote() << kDevImServerTag << "login of" << userId;
    QJsonObject reply = answer(kOk);
    reply.insert(QStringLiteral("serverTimeMs"), static_cast<double>(QDateTime::currentMSecsSinceEpoch()));
    return reply;
}

// The flag is cleared before the count, so this connection is not counted any more. The socket
// stays open, and other connections of the user keep their sessions and the rooms.
QJsonObject VDevImServer::onLogout(QWebSocket* socket)
{
    Link& link = m_links[socket];
    link.loggedIn = false;
    if (connectionCount(link.userId) == 0)
        store().leaveRooms(link.userId);
    return answer(kOk);
}

// Counts sessions, not sockets: a connection before its login, or after a kick, is left out. An
// empty user id counts the sessions of all users.
int VDevImServer::connectionCount(const QString& userId) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return connectionCount(userId); });
    int count = 0;
    for (const Link& link : m_links) {
        if (link.loggedIn && (userId.isEmpty() || link.userId == userId))
            ++count;
    }
    return count;
}

// Ends the sessions of a user whatever their signature, unlike a new login, which spares those
// that share its own. The sockets stay open. The rooms are left even when no session was found,
// and the result says how many were ended.
int VDevImServer::forceOffline(const QString& userId, const QString& text)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return forceOffline(userId, text); });
    QJsonObject kick;
    kick.insert(QStringLiteral("op"), QStringLiteral("offline"));
    kick.insert(QStringLiteral("text"), text);
    int count = 0;
    for (auto it = m_links.begin(); it != m_links.end(); ++it) {
        if (it->loggedIn && it->userId == userId) {
            it->loggedIn = false;
            sendJson(it.key(), kick);
            ++count;
        }
    }
    store().leaveRooms(userId);
    return count;
}

// ---- messages ------------------------------------------------------------------------

int VDevImServer::checkTarget(const QString& from, int convType, const QString& to, QString& text) const
{
    // The checks run in a fixed order and the first that fails decides the code and the text shown
    // to the sender; `text` is left alone when the result is kOk. One-to-one messages return
    // inside their own branch, so the mute, screen, chat-mode and phone rules below apply to
    // groups only.
    if ((convType != VDevImStore::kC2C && convType != VDevImStore::kGroup) || !VDevImStore::isValidId(to)) {
        text = QStringLiteral("消息目标无效");
        return kBadRequest;
    }
    if (convType == VDevImStore::kC2C) {
        // Its one-to-one texts are message-centre notices: only the server
        // sends them, whoever logs in with the demo account of that id.
        if (isServerOnlySender(from)) {
            text = QStringLiteral("系统账号的私信只由服务器发出");
            return kRefused;
        }
        if (!m_server->accounts().findAccount(to)) {
            text = QStringLiteral("接收者不存在，消息被拒绝");
            return kRefused;
        }
        return checkC2C(from, to, text);
    }
    const VDevImStore::Group* group = store().group(to);
    if (!group) {
        text = QStringLiteral("群组不存在，消息被拒绝");
        return kRefused;
    }
    if (!group->members.contains(from)) {
        text = QStringLiteral("未加入该群组，消息被拒绝");
        return kRefused;
    }
    // A mute of the member itself is tested first and has no exemption. A host whom
    // m_muteExemption frees from the group-wide mute is still refused while muted in person.
    if (isMuted(to, from)) {
        text = QStringLiteral("你已被禁言");
        return kMuted;
    }
    if (group->allMuted && !(m_muteExemption && m_muteExemption(to, from))) {
        text = QStringLiteral("禁言中,需管理员解封后才开发言");
        return kMuted;
    }
    if (!screenOpenTo(to, from)) {
        text = QStringLiteral("当前公屏已锁定，无法公聊");
        return kScreenLocked;
    }
    if (VDevSafeChatCommands::isInChatSafeMode(*m_server, from)) {
        text = VDevSafeChatCommands::safeModeText();
        return kRefused;
    }
    // The phone rule holds for room groups only; in other groups an account without a phone number
    // may write.
    if (group->room && VDevPhoneCommands::needsPhone(*m_server, from, VDevPhoneCommands::kPublicChatDefine)) {
        text = QStringLiteral("请先绑定手机号");
        return kRefused;
    }
    return kOk;
}

// The rules of "MyCmd.canSendMsg", then the target's stranger rule.
int VDevImServer::checkC2C(const QString& from, const QString& to, QString& text) const
{
    // Any refusal of the first rule becomes kRefused, and only the text tells the reasons apart.
    // The second call swaps the two ids, because it asks for the receiver's setting about the
    // sender.
    if (VDevFriendChatCommands::sendRefusal(*m_server, from, to, text) != 0)
        return kRefused;
    if (!VDevFriendChatCommands::takesMessagesFrom(*m_server, to, from)) {
        text = QStringLiteral("对方不接收陌生人消息");
        return kRefused;
    }
    return kOk;
}

// The message-centre account and the customer-service account (system
// configuration 146): their one-to-one texts are trusted as the platform's.
bool VDevImServer::isServerOnlySender(const QString& userId) const
{
    if (userId == QLatin1String(kSystemNoticeAccount))
        return true;
    const QJsonObject service = m_server->dataTables().row(QStringLiteral("SystemConfig.json"), QStringLiteral("146"));
    return userId == service.value(QStringLiteral("value")).toString();
}

// The screen can be locked only in a room with a unionId whose speak switch is off. Then the host
// may write, and whoever m_hostCheck accepts. The host is micAdminId when it is set and anchorId
// otherwise: with micAdminId "7" and anchorId "5", user 7 is let through at once while user 5
// depends on the host check.
bool VDevImServer::screenOpenTo(const QString& roomId, const QString& userId) const
{
    const QJsonObject room = VDevRoomCommands::roomRecord(*m_server, roomId);
    if (room.value(QStringLiteral("unionId")).toString().isEmpty() || !speakSwitch(roomId))
        return true;
    const QString host
        = room.value(QStringLiteral("liveData")).toObject().value(QStringLiteral("micAdminId")).toString();
    if (userId == (host.isEmpty() ? room.value(QStringLiteral("anchorId")).toString() : host))
        return true;
    return m_hostCheck && m_hostCheck(roomId, userId);
}

void VDevImServer::setHostCheck(HostCheck check)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setHostCheck(std::move(check)); });
    m_hostCheck = std::move(check);
}

// The store comes first: if it returns false, neither the value held here nor the room hears of
// the change. After a success the map is updated before the push, so a client that reacts to the
// broadcast already meets the new value.
void VDevImServer::setSpeakSwitch(const QString& roomId, bool on)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setSpeakSwitch(roomId, on); });
    if (!store().setSpeakSwitch(roomId, on))
        return;
    m_speakSwitch.insert(roomId, on);
    m_server->sendRoomPush(roomId, QStringLiteral("LiveResult.SpeakSwitchBroadcast"),
                           { { QStringLiteral("speakSwitch"), on } });
}

// A switch that was set wins over the one in the room's record, and a room with neither counts as
// open.
bool VDevImServer::speakSwitch(const QString& roomId) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return speakSwitch(roomId); });
    store(); // reads the switches set
    const auto set = m_speakSwitch.constFind(roomId);
    if (set != m_speakSwitch.constEnd())
        return *set;
    const QJsonObject room = VDevRoomCommands::roomRecord(*m_server, roomId);
    return room.value(QStringLiteral("liveData")).toObject().value(QStringLiteral("speakSwitch")).toBool(true);
}

// Works in two passes. The first looks at the form and the total text size of all elements, the
// second decodes and hosts the pictures, so a message refused for its form or length leaves no
// file behind. The array is changed in place: the caller has to go on with these elements, not
// with those of the frame.
int VDevImServer::checkElems(QJsonArray& elems, QString& text)
{
    if (elems.isEmpty()) {
        text = QStringLiteral("消息内容为空");
        return kRefused;
    }
    if (elems.size() > kMaxElems) {
        text = QStringLiteral("消息长度超过限制");
        return kTooLarge;
    }
    int bytes = 0;
    for (const QJsonValue& value : qAsConst(elems)) {
        const QJsonValue type = value.toObject().value(QStringLiteral("elem_type"));
        // Type 8 is the group report that sendGroupReport writes, so a client may not send it. A
        // type written as text is refused as well, which makes the toInt() calls after this check
        // reliable.
        if (!value.isObject() || !type.isDouble() || type.toInt() == 5 || type.toInt() == 8 || type.toInt() < 0) {
            text = QStringLiteral("不支持的消息元素");
            return kBadRequest;
        }
        // An empty ext marks the platform's own notices: only the server writes them.
        if (type.toInt() == kCustom && str(value.toObject(), "custom_elem_ext").isEmpty()) {
            text = QStringLiteral("不支持的自定义消息");
            return kRefused;
        }
        if (type.toInt() == kSound && !isOwnFileUrl(str(value.toObject(), "sound_elem_file_url"))) {
            text = QStringLiteral("语音地址无效");
            return kRefused;
        }
        bytes += textBytes(value.toObject());
    }
    // The limit holds for all elements together, so a long text cannot pass by being split into
    // many short ones.
    if (bytes > m_maxTextBytes) {
        text = QStringLiteral("消息长度超过限制");
        return kTooLarge;
    }
    for (int i = 0; i < elems.size(); ++i) {
        QJsonObject elem = elems[i].toObject();
        if (elem.value(QStringLiteral("elem_type")).toInt() != kImage)
            continue;
        const int code = hostPicture(elem, text);
        if (code != kOk)
            return code;
        // elems[i].toObject() gave a copy, so the element with its new addresses has to be written
        // back.
        elems[i] = elem;
    }
    return kOk;
}

// Puts a picture's bytes on this server and leaves only addresses in the element. An element
// without bytes passes when its full address, and the preview if there is one, already point here;
// with no address at all the request is bad, and with a foreign one it is refused.
int VDevImServer::hostPicture(QJsonObject& elem, QString& text)
{
    if (m_imagesPaused) {
        text = QStringLiteral("发图功能暂停使用");
        return kImagesPaused;
    }
    // take() removes the bytes and the name from the element, so the stored and pushed message
    // carries addresses instead of the picture itself.
    const QString data = elem.take(QStringLiteral("image_elem_data")).toString();
    const QString name = elem.take(QStringLiteral("image_elem_file_name")).toString();
    if (data.isEmpty()) {
        // A forwarded picture keeps the addresses it has, when they are ours.
        const QString full = str(elem, "image_elem_full_url");
        const QString preview = str(elem, "image_elem_preview_url");
        if (!full.isEmpty() && isOwnFileUrl(full) && (preview.isEmpty() || isOwnFileUrl(preview)))
            return kOk;
        text = full.isEmpty() ? QStringLiteral("图片数据无效") : QStringLiteral("图片地址无效");
        return full.isEmpty() ? kBadRequest : kRefused;
    }
    // Base64 writes 3 bytes as 4 characters, so the length can be judged before anything is
    // decoded. A limit of 3000 bytes would allow (1000 + 1) * 4 = 4004 characters, a little more
    // than the 4000 that 3000 bytes need.
    if (data.size() > (kMaxImageBytes / 3 + 1) * 4) {
        text = QStringLiteral("图片超过大小限制");
        return kTooLarge;
    }
    // The option makes a stray character fail the whole picture; by default the decoder would skip
    // it and return damaged bytes.
    const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        text = QStringLiteral("图片数据无效");
        return kBadRequest;
    }
    const QString url = hostFile(decoded.decoded, name);
    elem.insert(QStringLiteral("image_elem_preview_url"), url);
    elem.insert(QStringLiteral("image_elem_full_url"), url);
    return kOk;
}

// An address this endpoint serves: "/im/file/<n>.<suffix>" of its own base.
bool VDevImServer::isOwnFileUrl(const QString& url) const
{
    static const QRegularExpression hosted(QStringLiteral("^/im/file/[0-9]+\\.[a-z0-9]{1,5}$"));
    // The parts are compared one by one, since a plain prefix test would take a base ending in
    // port 80 for the start of an address with port 8080. A path such as "/im/file/12.png" passes,
    // while one with a query, a fragment or a further folder does not.
    const QUrl base(m_server->httpBase());
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && address.scheme() == base.scheme() && address.host() == base.host()
        && address.port() == base.port() && !address.hasQuery() && !address.hasFragment()
        && address.userInfo().isEmpty() && hosted.match(address.path()).hasMatch();
}

// Client sender records name the session's user; the greeting mark is the server's.
void VDevImServer::stampSender(QJsonArray& elems, const QString& from) const
{
    // Looks only at custom elements whose data is a JSON object. A record with "_id" or "name"
    // counts as a sender record and gets both from the session, whatever the client wrote. Records
    // with neither of them and no greeting mark are left exactly as sent. onSend is the only
    // caller, so messages the server writes itself keep their marks.
    const VDevAccounts::User* user = m_server->accounts().findAccount(from);
    for (int i = 0; i < elems.size(); ++i) {
        QJsonObject elem = elems[i].toObject();
        if (elem.value(QStringLiteral("elem_type")).toInt() != kCustom)
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(str(elem, "custom_elem_data").toUtf8());
        if (!doc.isObject())
            continue;
        QJsonObject record = doc.object();
        const bool isSender = record.contains(QStringLiteral("_id")) || record.contains(QStringLiteral("name"));
        if (!isSender && !record.contains(QStringLiteral("sayHiFromType")))
            continue;
        record.remove(QStringLiteral("sayHiFromType"));
        if (isSender) {
            record.insert(QStringLiteral("_id"), from);
            record.insert(QStringLiteral("name"), user ? user->nickname : QString());
        }
        elem.insert(QStringLiteral("custom_elem_data"),
                    QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
        elems[i] = elem;
    }
}

// Only the suffix of the given name is used; the path itself is a running number. "Photo.PNG" as
// the eighth file becomes "/im/file/8.png". A suffix that is missing, longer than five characters
// or has other signs than letters and digits becomes "bin", which is served as a plain byte
// stream.
QString VDevImServer::hostFile(const QByteArray& bytes, const QString& fileName)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return hostFile(bytes, fileName); });
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,5}$"));
    QString suffix = QFileInfo(fileName).suffix().toLower();
    if (!plain.match(suffix).hasMatch())
        suffix = QStringLiteral("bin");
    const QString path = QStringLiteral("/im/file/%1.%2").arg(++m_fileCount).arg(suffix);
    keepFile(path, contentTypeFor(suffix), bytes);
    return m_server->httpBase() + path;
}

void VDevImServer::keepFile(const QString& path, const QByteArray& type, const QByteArray& bytes)
{
    // Kept for the messages that name it, served again after a restart.
    m_server->database().exec(
        QStringLiteral("INSERT OR REPLACE INTO im_files (path, content_type, bytes) VALUES (?, ?, ?)"),
        { path, QString::fromLatin1(type), bytes });
    serveFile(path, type, bytes);
}

// The route holds its own copy of the type and bytes, so answering a request needs no look into
// the database.
void VDevImServer::serveFile(const QString& path, const QByteArray& type, const QByteArray& bytes) const
{
    m_server->setHttpRoute(QStringLiteral("GET"), path, [bytes, type](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = type;
        reply.body = bytes;
        return reply;
    });
}

// Makes the table if needed, adds a route for each kept file and moves the counter to the highest
// number found. With files 3 and 12 the next one gets 13; without this step new files would take
// over the paths that older messages still name. The numbers in voice paths count too, and a path
// that does not match adds 0.
void VDevImServer::serveKeptFiles() const
{
    VDevDatabase& db = m_server->database();
    db.ensureSchema(
        { QStringLiteral("CREATE TABLE IF NOT EXISTS im_files (path TEXT PRIMARY KEY, content_type TEXT NOT "
                         "NULL, bytes BLOB NOT NULL)") });
    static const QRegularExpression number(QStringLiteral("^/im/file/(?:voice/)?([0-9]+)"));
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT path, content_type, bytes FROM im_files"))) {
        const QString path = row.at(0).toString();
        serveFile(path, row.at(1).toString().toLatin1(), row.at(2).toByteArray());
        m_fileCount = qMax(m_fileCount, number.match(path).captured(1).toInt());
    }
}

// Reaches each logged-in connection of the user, so all clients of one account stay in step.
// `except` is the connection that sent the message, which gets an answer instead.
void VDevImServer::push(const QString& userId, const QJsonObject& frame, QWebSocket* except)
{
    for (auto it = m_links.cbegin(); it != m_links.cend(); ++it) {
        if (it.key() != except && it->loggedIn && it->userId == userId)
            sendJson(it.key(), frame);
    }
}

// The single way from a finished message to the store and the clients; the rules for clients have
// to be checked before. The message is stored first, because its key and time come from the store,
// and the store also names the recipients. When it gives key 0, nothing is pushed and `stored`
// stays as it was.
quint64 VDevImServer::deliver(int convType, const QString& from, const QString& to, const QJsonArray& elems,
                              QWebSocket* except, QJsonObject* stored, bool senderOnly)
{
    VDevImStore::StoreOptions options;
    options.senderOnly = senderOnly;
    // The cloak is asked for at the moment of sending and kept with the message, so a later change
    // does not alter older lines. Without a check set nobody is cloaked.
    options.senderCloaked = m_cloakCheck && m_cloakCheck(from);
    const VDevImStore::Message msg = store().store(convType, from, to, elems, options);
    if (msg.key == 0)
        return 0;
    QJsonObject frame;
    frame.insert(QStringLiteral("op"), QStringLiteral("msg"));
    frame.insert(QStringLiteral("msg"), msg.toWire());
    for (const QString& userId : store().recipients(msg))
        push(userId, frame, except);
    if (stored) {
        stored->insert(QStringLiteral("key"), QString::number(msg.key));
        stored->insert(QStringLiteral("time"), static_cast<double>(msg.time));
        // The elements go back to the sender too, because hosting a picture has replaced its bytes
        // by addresses that the client does not know yet.
        stored->insert(QStringLiteral("elems"), msg.elems);
    }
    return msg.key;
}

QJsonObject VDevImServer::onSend(QWebSocket* socket, const QJsonObject& frame)
{
    const Link link = m_links.value(socket);
    if (!link.loggedIn) {
        qInfo().noquote() << kDevImServerTag << "refused a message of a connection that is not logged in";
        return answer(kRefused, QStringLiteral("未登录IM，消息被拒绝"));
    }
    const int convType = frame.value(QStringLiteral("convType")).toInt();
    const QString to = str(frame, "to");
    QString text;
    int code = checkTarget(link.userId, convType, to, text);
    QJsonArray elems = frame.value(QStringLiteral("elems")).toArray();
    // Each later check runs only while the code is still kOk. The target comes before the
    // elements, so a message to a wrong target never gets as far as storing its pictures.
    if (code == kOk)
        code = checkElems(elems, text);
    if (code == kOk && convType == VDevImStore::kGroup && !roomTextsPass(to, elems, text))
        code = kRefused;
    if (code != kOk) {
        qInfo().noquote() << kDevImServerTag << "refused a message of" << link.userId << "to" << to << ":" << code
                          << text;
        return answer(code, text);
    }
    // Done after the checks and before storing, so that the history and the pushed copies carry
    // the same sender.
    stampSender(elems, link.userId);
    // A blocker never hears of the message; its sender sees it sent.
    const bool blocked = convType == VDevImStore::kC2C && isBlocked(to, link.userId);
    QJsonObject reply = answer(kOk);
    // A blocked message is stored with senderOnly, and the sender still gets kOk with a key and a
    // time, so the answer does not give the block away.
    const quint64 key = deliver(convType, link.userId, to, elems, socket, &reply, blocked);
    if (key == 0)
        return answer(kNotStored, QStringLiteral("消息发送失败"));
    // Only one-to-one messages that reach their receiver are announced. The signal carries the
    // stored message without the code and text of the answer; group lines and blocked messages
    // raise none.
    if (convType == VDevImStore::kC2C && !blocked) {
        QJsonObject wire = reply;
        wire.insert(QStringLiteral("key"), QString::number(key));
        wire.insert(QStringLiteral("convType"), convType);
        wire.insert(QStringLiteral("from"), link.userId);
        wire.insert(QStringLiteral("to"), to);
        wire.remove(QStringLiteral("code"));
        wire.remove(QStringLiteral("text"));
        emit sigClientMessage(wire);
    }
    return reply;
}

// The word check applies to room groups only; other groups pass unread. Both plain texts and the
// description of custom elements are tested, since a public line carries its text in the latter.
// One text that fails refuses the whole message.
bool VDevImServer::roomTextsPass(const QString& groupId, const QJsonArray& elems, QString& text) const
{
    const VDevImStore::Group* group = store().group(groupId);
    if (!group || !group->room)
        return true;
    for (const QJsonValue& value : elems) {
        const QJsonObject elem = value.toObject();
        for (const char* key : { "text_elem_content", "custom_elem_desc" }) {
            if (!textPasses(str(elem, key))) {
                text = QStringLiteral("发送内容未经过敏感词过滤");
                return false;
            }
        }
    }
    return true;
}

QJsonArray VDevImServer::textElems(const QString& text)
{
    QJsonObject elem;
    elem.insert(QStringLiteral("elem_type"), 0);
    elem.insert(QStringLiteral("text_elem_content"), text);
    return QJsonArray { elem };
}

// The fields are joined with "#": type 3 with "a" and "b" gives "3#a#b", and without a second
// field "3#a". The empty description and ext are part of the format, and checkElems refuses a
// custom element with an empty ext when a client sends it.
QJsonArray VDevImServer::noticeElems(int type, const QString& field1, const QString& field2)
{
    QString data = QStringLiteral("%1#%2").arg(type).arg(field1);
    if (!field2.isEmpty())
        data += QLatin1Char('#') + field2;
    return { QJsonObject { { QStringLiteral("elem_type"), kCustom },
                           { QStringLiteral("custom_elem_data"), data },
                           { QStringLiteral("custom_elem_desc"), QString() },
                           { QStringLiteral("custom_elem_ext"), QString() } } };
}

quint64 VDevImServer::sendNotice(const QString& fromId, const QString& to, int type, const QString& field1,
                                 const QString& field2)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return sendNotice(fromId, to, type, field1, field2); });
    const QJsonArray elems = noticeElems(type, field1, field2);
    // An id that belongs to an account is taken as a user even if a group has the same id. When
    // neither exists, sendToUser returns 0.
    if (!m_server->accounts().findAccount(to) && store().group(to))
        return sendToGroup(fromId, to, elems);
    return sendToUser(fromId, to, elems);
}

// Sends for the server itself and so skips the client rules: blocks, the stranger setting and the
// server-only accounts are not looked at. The sender's id must be well formed but needs no
// account. No connection is left out, so a sender who is among the recipients gets the message
// pushed as well.
quint64 VDevImServer::sendToUser(const QString& fromId, const QString& toUserId, const QJsonArray& elems)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return sendToUser(fromId, toUserId, elems); });
    if (!VDevImStore::isValidId(fromId) || !m_server->accounts().findAccount(toUserId) || elems.isEmpty())
        return 0;
    return deliver(VDevImStore::kC2C, fromId, toUserId, elems, nullptr, nullptr);
}

// The sender need not be a member, and neither mutes nor the locked screen stop the message. The
// result is 0 for an unknown group or an empty list.
quint64 VDevImServer::sendToGroup(const QString& fromId, const QString& groupId, const QJsonArray& elems)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return sendToGroup(fromId, groupId, elems); });
    if (!VDevImStore::isValidId(fromId) || !store().group(groupId) || elems.isEmpty())
        return 0;
    return deliver(VDevImStore::kGroup, fromId, groupId, elems, nullptr, nullptr);
}

// Builds the frame by hand instead of calling deliver, so the report never shows up in a history.
// It still takes a key from the store, so it shares none with a stored message. The result tells
// whether the user had a session when it was sent.
bool VDevImServer::sendGroupReport(const QString& groupId, const QString& userId, int reportType)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return sendGroupReport(groupId, userId, reportType); });
    // Reports are not kept.
    VDevImStore::Message msg;
    msg.key = store().nextKey();
    msg.convType = VDevImStore::kGroup;
    msg.from = kSystemSender;
    msg.to = groupId;
    msg.time = QDateTime::currentSecsSinceEpoch();
    QJsonObject elem;
    elem.insert(QStringLiteral("elem_type"), 8);
    elem.insert(QStringLiteral("group_report_elem_report_type"), reportType);
    msg.elems.append(elem);
    QJsonObject frame;
    frame.insert(QStringLiteral("op"), QStringLiteral("msg"));
    frame.insert(QStringLiteral("msg"), msg.toWire());
    const int before = connectionCount(userId);
    push(userId, frame, nullptr);
    return before > 0;
}

// ---- groups and conversations -------------------------------------------------------------

QJsonObject VDevImServer::onJoin(const QString& userId, const QJsonObject& frame)
{
    const QString groupId = str(frame, "groupId");
    // A room lets anyone in and makes the user a member, which checkTarget later asks for. Other
    // groups are not joined this way: the answer only confirms a membership that exists already
    // and is kJoinDenied without one. The "room" field tells the client which case it met.
    if (VDevImStore::Group* room = store().roomGroup(groupId)) {
        room->members.insert(userId);
        QJsonObject reply = answer(kOk);
        reply.insert(QStringLiteral("room"), true);
        return reply;
    }
    const VDevImStore::Group* group = store().group(groupId);
    if (!group)
        return answer(kNoGroup, QStringLiteral("群组不存在"));
    if (!group->members.contains(userId))
        return answer(kJoinDenied, QStringLiteral("无权加入该群组"));
    QJsonObject reply = answer(kOk);
    reply.insert(QStringLiteral("room"), false);
    return reply;
}

QJsonObject VDevImServer::onQuit(const QString& userId, const QJsonObject& frame)
{
    const QString groupId = str(frame, "groupId");
    const VDevImStore::Group* group = store().group(groupId);
    // Read before leaveGroup, while the group is certain to be as the user left it. Only groups
    // that are no rooms send the type 4 report to the user's connections.
    const bool room = group && group->room;
    if (!store().leaveGroup(userId, groupId))
        return answer(kNoGroup, QStringLiteral("不在该群组中"));
    if (!room)
        sendGroupReport(groupId, userId, 4);
    return answer(kOk);
}

QJsonObject VDevImServer::onHistory(const QString& userId, const QJsonObject& frame)
{
    const QString convId = str(frame, "convId");
    if (!VDevImStore::isValidId(convId))
        return answer(kBadRequest, QStringLiteral("会话无效"));
    const int convType = store().resolveType(userId, convId, frame.value(QStringLiteral("convType")).toInt());
    const VDevImStore::Group* group = convType == VDevImStore::kGroup ? store().group(convId) : nullptr;
    // The type comes from the store, which may settle it differently from the frame, so membership
    // is tested against the settled one. A user who is not in the group, or has left it, cannot
    // read its messages.
    if (convType == VDevImStore::kGroup && (!group || !group->members.contains(userId)))
        return answer(kJoinDenied, QStringLiteral("不在该群组中"));
    // A missing count gives 20, while 0 or a negative one gives 1 and a large one is cut to
    // kMaxPage.
    const int count = qBound(1, frame.value(QStringLiteral("count")).toInt(20), kMaxPage);
    const VDevImStore::Page page = store().history(userId, convType, convId, keyOf(frame, "beforeKey"), count);
    QJsonArray msgs;
    for (const VDevImStore::Message& msg : page.msgs)
        msgs.append(msg.toWire());
    QJsonObject reply = answer(kOk);
    reply.insert(QStringLiteral("convId"), convId);
    reply.insert(QStringLiteral("convType"), convType);
    reply.insert(QStringLiteral("msgs"), msgs);
    reply.insert(QStringLiteral("complete"), page.complete);
    return reply;
}

// A conversation whose last message has key 0 has none to show, so "last" is left out instead of
// being sent empty. The unread number is written as text, like the keys.
QJsonObject VDevImServer::onConvs(const QString& userId)
{
    QJsonArray convs;
    for (const VDevImStore::Conv& conv : store().conversations(userId)) {
        QJsonObject o;
        o.insert(QStringLiteral("convId"), conv.convId);
        o.insert(QStringLiteral("convType"), conv.convType);
        o.insert(QStringLiteral("unread"), QString::number(conv.unread));
        if (conv.last.key != 0)
            o.insert(QStringLiteral("last"), conv.last.toWire());
        convs.append(o);
    }
    QJsonObject reply = answer(kOk);
    reply.insert(QStringLiteral("convs"), convs);
    return reply;
}

// Serves both "read" and "remove", which differ only in the store call. Whether the conversation
// exists is not checked here, so a well-formed id is answered with kOk.
QJsonObject VDevImServer::onRead(const QString& userId, const QJsonObject& frame, bool remove)
{
    const QString convId = str(frame, "convId");
    if (!VDevImStore::isValidId(convId))
        return answer(kBadRequest, QStringLiteral("会话无效"));
    const int convType = store().resolveType(userId, convId, frame.value(QStringLiteral("convType")).toInt());
    if (remove)
        store().remove(userId, convType, convId);
    else
        store().markRead(userId, convType, convId);
    return answer(kOk);
}

// ---- test API --------------------------------------------------------------------------

QJsonArray VDevImServer::history(const QString& userId, const QString& convId) const
{
    // Unlike onHistory this asks for everything at once and does not test membership. The type
    // passed is 0, which leaves it to the store to settle whether the id means a user or a group.
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return history(userId, convId); });
    const int convType = store().resolveType(userId, convId, 0);
    QJsonArray msgs;
    for (const VDevImStore::Message& msg : store().history(userId, convType, convId, 0, INT_MAX).msgs)
        msgs.append(msg.toWire());
    return msgs;
}

QJsonArray VDevImServer::roomLines(const QString& groupId) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return roomLines(groupId); });
    QJsonArray msgs;
    for (const VDevImStore::Message& msg : store().roomLines(groupId)) {
        QJsonObject wire = msg.toWire();
        // The cloak mark is added to this result only; the frames that deliver pushes do not get
        // it.
        if (msg.senderCloaked)
            wire.insert(QStringLiteral("senderCloak"), true);
        msgs.append(wire);
    }
    return msgs;
}

quint64 VDevImServer::unreadCount(const QString& userId, const QString& convId) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return unreadCount(userId, convId); });
    return store().unread(userId, store().resolveType(userId, convId, 0), convId);
}

QStringList VDevImServer::conversations(const QString& userId) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return conversations(userId); });
    QStringList ids;
    for (const VDevImStore::Conv& conv : store().conversations(userId))
        ids.append(conv.convId);
    ids.sort();
    return ids;
}

void VDevImServer::addGroup(const QString& groupId, const QStringList& members)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { addGroup(groupId, members); });
    store().addGroup(groupId, groupId, members);
}

bool VDevImServer::addGroupMember(const QString& groupId, const QString& userId)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return addGroupMember(groupId, userId); });
    return store().addMember(groupId, userId);
}

QStringList VDevImServer::groupMembers(const QString& groupId) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return groupMembers(groupId); });
    const VDevImStore::Group* group = store().group(groupId);
    QStringList members = group ? QStringList(group->members.values()) : QStringList();
    // The members are kept in a set without an order, so sorting makes the result the same on each
    // call. An unknown group gives an empty list.
    members.sort();
    return members;
}

// A time of 0 or less mutes without an end, which is stored as an invalid date; 60 seconds stores
// the UTC time one minute ahead. The second lookup covers rooms, and an id that is neither a group
// nor a room is ignored.
void VDevImServer::setMuted(const QString& groupId, const QString& userId, bool muted, int seconds)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setMuted(groupId, userId, muted, seconds); });
    if (!store().group(groupId) && !store().roomGroup(groupId))
        return;
    store().setMemberMuted(groupId, userId, muted,
                           muted && seconds > 0 ? QDateTime::currentDateTimeUtc().addSecs(seconds) : QDateTime());
}

bool VDevImServer::isMuted(const QString& groupId, const QString& userId) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return isMuted(groupId, userId); });
    const VDevImStore::Group* group = store().group(groupId);
    if (!group || !group->muted.contains(userId))
        return false;
    const QDateTime until = group->muted.value(userId);
    // An invalid date means a mute without an end. A mute that has run out stays listed but no
    // longer counts, so nothing has to clear it on time.
    return !until.isValid() || QDateTime::currentDateTimeUtc() < until;
}

void VDevImServer::setCloakCheck(CloakCheck check)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setCloakCheck(check); });
    m_cloakCheck = std::move(check);
}

void VDevImServer::setTextCheck(TextCheck check)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setTextCheck(check); });
    m_textCheck = std::move(check);
}

// Without a check set every text passes, so rooms filter nothing until setTextCheck has been
// called.
bool VDevImServer::textPasses(const QString& text) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return textPasses(text); });
    return !m_textCheck || m_textCheck(text);
}

void VDevImServer::setImagesPaused(bool paused)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setImagesPaused(paused); });
    m_imagesPaused = paused;
}

void VDevImServer::setSilentOp(const QString& op)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setSilentOp(op); });
    m_silentOp = op;
}

// Zero and negative limits become 1, so text can be made to fail but the limit cannot be switched
// off.
void VDevImServer::setMaxTextBytes(int bytes)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setMaxTextBytes(bytes); });
    m_maxTextBytes = qMax(1, bytes);
}

// Counts frames as they arrive, including those that were refused or fell to the silent op.
int VDevImServer::receivedCount(const QString& op) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return receivedCount(op); });
    return m_received.value(op);
}

void VDevImServer::setGroupMuted(const QString& groupId, bool muted)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setGroupMuted(groupId, muted); });
    store().setAllMuted(groupId, muted);
}

bool VDevImServer::isGroupMuted(const QString& groupId) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return isGroupMuted(groupId); });
    const VDevImStore::Group* group = store().group(groupId);
    return group && group->allMuted;
}

// The callback frees a member from the group-wide mute only. It is asked for each message while
// that mute is on, so it has to answer from the current roles.
void VDevImServer::setMuteExemption(RoleCheck check)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setMuteExemption(std::move(check)); });
    m_muteExemption = std::move(check);
}

void VDevImServer::setBlackList(const QString& blockerId, const QStringList& blocked)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setBlackList(blockerId, blocked); });
    store().setBlackList(blockerId, blocked);
}

void VDevImServer::setBlocked(const QString& blockerId, const QString& blockedId, bool blocked)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { setBlocked(blockerId, blockedId, blocked); });
    store().setBlocked(blockerId, blockedId, blocked);
}

bool VDevImServer::isBlocked(const QString& blockerId, const QString& blockedId) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return isBlocked(blockerId, blockedId); });
    return store().isBlocked(blockerId, blockedId);
}

QStringList VDevImServer::blockedBy(const QString& blockerId) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return blockedBy(blockerId); });
    return store().blockedBy(blockerId);
}

// ---- demo chats ------------------------------------------------------------------------

// The record the chat page builds (buildSenderJson), from the demo data.
QJsonObject VDevImServer::senderRecord(const QString& userId) const
{
    const VDevAccounts::User* user = m_server->accounts().findAccount(userId);
    const QVariantMap entry = VDevUserDataCommands::userEntry(*m_server, userId);
    QString bubble = VDevUserDataCommands::bubbleInUse(*m_server, userId);
    // "0" stands for no bubble in the user data, while the record leaves the field empty for that
    // case.
    if (bubble == QLatin1String("0"))
        bubble.clear();
    QJsonObject record;
    record.insert(QStringLiteral("_id"), userId);
    record.insert(QStringLiteral("headFrameId"), entry.value(QStringLiteral("headFrameId")).toString());
    record.insert(QStringLiteral("isAnimtedFace"), false);
    record.insert(QStringLiteral("name"), user ? user->nickname : QString());
    record.insert(QStringLiteral("thirdIconurl"), entry.value(QStringLiteral("thirdIconurl")).toString());
    record.insert(QStringLiteral("useBubbleId"), bubble);
    record.insert(QStringLiteral("viplv"), entry.value(QStringLiteral("headFrameId")).toInt());
    return record;
}

// Each line becomes an element of its own with a "\n" element between two lines, and each of them
// carries the full sender record. Empty lines add only their break: "a\n\nb" gives "a", "\n", "\n"
// and "b", so the blank line survives. An empty text gives no element at all.
QJsonArray VDevImServer::senderTextElems(const QString& userId, const QString& text) const
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return senderTextElems(userId, text); });
    const QString data = QString::fromUtf8(QJsonDocument(senderRecord(userId)).toJson(QJsonDocument::Compact));
    QJsonArray elems;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            elems.append(QJsonObject { { QStringLiteral("elem_type"), kCustom },
                                       { QStringLiteral("custom_elem_data"), data },
                                       { QStringLiteral("custom_elem_desc"), QStringLiteral("\n") },
                                       { QStringLiteral("custom_elem_ext"), kTextExt } });
        if (!lines.at(i).isEmpty())
            elems.append(QJsonObject { { QStringLiteral("elem_type"), kCustom },
                                       { QStringLiteral("custom_elem_data"), data },
                                       { QStringLiteral("custom_elem_desc"), lines.at(i) },
                                       { QStringLiteral("custom_elem_ext"), kTextExt } });
    }
    return elems;
}

// Draws and hosts the picture anew on each call, so two calls give two addresses. A picture
// element has no room for a sender, so a second, empty element follows with the sender record; its
// non-empty ext sets it apart from a server notice.
QJsonArray VDevImServer::senderPictureElems(const QString& userId, const QString& picture)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return senderPictureElems(userId, picture); });
    const QString url = hostFile(VDevImDemoPictures::photo(picture), picture + QStringLiteral(".png"));
    const QString data = QString::fromUtf8(QJsonDocument(senderRecord(userId)).toJson(QJsonDocument::Compact));
    return { QJsonObject { { QStringLiteral("elem_type"), kImage },
                           { QStringLiteral("image_elem_preview_url"), url },
                           { QStringLiteral("image_elem_full_url"), url } },
             QJsonObject { { QStringLiteral("elem_type"), kCustom },
                           { QStringLiteral("custom_elem_data"), data },
                           { QStringLiteral("custom_elem_desc"), QString() },
                           { QStringLiteral("custom_elem_ext"), kMarkerExt } } };
}

// Only reads the file into m_seed; the messages are stored at the first login. An unreadable file
// returns false before anything is cleared, so the history held so far stays.
bool VDevImServer::loadHistory(const QString& path)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return loadHistory(path); });
    QFile file(path);
    const QJsonDocument doc
        = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()) : QJsonDocument();
    if (!doc.isArray()) {
        qWarning().noquote() << kDevImServerTag << "cannot read the seeded history of" << path;
        return false;
    }
    // The one-to-one history held so far gives way to the file's.
    store().clearC2C();
    m_seed.clear();
    for (const QJsonValue& value : doc.array())
        m_seed.append(value.toObject());
    // Oldest first, so that keys rise with the time.
    std::stable_sort(m_seed.begin(), m_seed.end(), [](const QJsonObject& a, const QJsonObject& b) {
        // The larger age comes first, so an entry 90 minutes old gets a lower key than one 5
        // minutes old. The stable sort keeps entries of the same age in the order of the file.
        return a.value(QStringLiteral("minutesAgo")).toInt() > b.value(QStringLiteral("minutesAgo")).toInt();
    });
    return true;
}

bool VDevImServer::seedHistory(const QString& path)
{
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return seedHistory(path); });
    VDevDatabase& db = m_server->database();
    // The mark is taken again when the history is stored (seedPending).
    if (!db.takeSeed(QStringLiteral("im_history")) && !db.isNew())
        return true;
    // Taking the mark was only the question whether the seed had been loaded before. It is given
    // back because nothing is stored yet: a server that stops before the first login would
    // otherwise find the mark at its next start and have no history.
    db.forgetSeed(QStringLiteral("im_history"));
    return loadHistory(path);
}

// Stored on the first login, once the server has the address its pictures need.
void VDevImServer::seedPending()
{
    if (m_seed.isEmpty())
        return;
    VDevDatabase& db = m_server->database();
    // The mark and the messages belong to one transaction, so the database does not keep the one
    // without the other.
    db.transaction([&] {
        db.takeSeed(QStringLiteral("im_history"));
        storeSeed();
        return true;
    });
}

void VDevImServer::storeSeed()
{
    // The waiting entries are moved out before the work begins, so later logins find m_seed empty
    // and store nothing twice.
    const QList<QJsonObject> entries = m_seed;
    m_seed.clear();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const QJsonObject& entry : entries) {
        const QString from = str(entry, "from");
        const QString to = str(entry, "to");
        // An entry is skipped whole when either side has no account, before any picture is hosted
        // for it.
        if (!m_server->accounts().findAccount(from) || !m_server->accounts().findAccount(to))
            continue;
        QJsonArray elems;
        // Stays true while only faces and voices were added. Texts and pictures bring a sender
        // record with them, whereas notices and shares go without one on purpose and clear the
        // flag too.
        bool facesOnly = true;
        for (const QJsonValue& value : entry.value(QStringLiteral("parts")).toArray()) {
            const QJsonObject part = value.toObject();
            if (part.contains(QStringLiteral("notice"))) {
                const QJsonObject notice = part.value(QStringLiteral("notice")).toObject();
                const QJsonValue field1 = notice.value(QStringLiteral("field1"));
                // A first field given as an object is written into the notice as compact JSON
                // text, since a notice is one plain string.
                const QString first = field1.isObject()
                    ? QString::fromUtf8(QJsonDocument(field1.toObject()).toJson(QJsonDocument::Compact))
                    : field1.toString();
                elems.append(
                    noticeElems(notice.value(QStringLiteral("type")).toInt(), first, str(notice, "field2")).first());
                facesOnly = false;
                continue;
            }
            if (part.contains(QStringLiteral("share"))) {
                elems.append(textElems(str(part, "share")).first());
                facesOnly = false;
                continue;
            }
            if (part.contains(QStringLiteral("voice"))) {
                const QJsonObject voice = part.value(QStringLiteral("voice")).toObject();
                elems.append(hostedVoiceElem(voice.value(QStringLiteral("seconds")).toInt(), str(voice, "name"),
                                             voice.value(QStringLiteral("slash")).toBool(), str(voice, "text")));
                continue;
            }
            if (part.contains(QStringLiteral("face"))) {
                elems.append(
                    QJsonObject { { QStringLiteral("elem_type"), kFace },
                                  { QStringLiteral("face_elem_index"), part.value(QStringLiteral("face")).toInt() } });
                continue;
            }
            const QJsonArray more = part.contains(QStringLiteral("picture"))
                ? senderPictureElems(from, str(part, "picture"))
                : senderTextElems(from, str(part, "text"));
            facesOnly = false;
            for (const QJsonValue& elem : more)
                elems.append(elem);
        }
        if (elems.isEmpty())
            continue;
        // Faces and voices have no place for the sender's name and picture, so an empty marker
        // element with the record is added once at the end.
        if (facesOnly) {
            const QString data = QString::fromUtf8(QJsonDocument(senderRecord(from)).toJson(QJsonDocument::Compact));
            elems.append(QJsonObject { { QStringLiteral("elem_type"), kCustom },
                                       { QStringLiteral("custom_elem_data"), data },
                                       { QStringLiteral("custom_elem_desc"), QString() },
                                       { QStringLiteral("custom_elem_ext"), kMarkerExt } });
        }
        VDevImStore::StoreOptions options;
        // An entry with minutesAgo 5 is dated 300000 ms before now. The cast comes before the
        // multiplication because an int would overflow from 35792 minutes on, about 25 days.
        options.timeMs = now - qint64(entry.value(QStringLiteral("minutesAgo")).toInt()) * 60000;
        // Seeded messages count as read, so a first login shows no unread numbers for old chats.
        options.unread = false;
        store().store(VDevImStore::kC2C, from, to, elems, options);
    }
}
