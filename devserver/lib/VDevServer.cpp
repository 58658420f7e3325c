#include "VDevServer.h"

#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevActivityPages.h"
#include "VDevActivityRainCommands.h"
#include "VDevAdminPush.h"
#include "VDevAnnualBoxCommands.h"
#include "VDevBagCommands.h"
#include "VDevBanCommands.h"
#include "VDevBannerCommands.h"
#include "VDevBoxTaskCommands.h"
#include "VDevBroGroupCommands.h"
#include "VDevBroInviteCommands.h"
#include "VDevBroRoomCommands.h"
#include "VDevChatCardCommands.h"
#include "VDevChatCardPages.h"
#include "VDevChatLog.h"
#include "VDevChatPages.h"
#include "VDevChatPictures.h"
#include "VDevConfirmWindowCommands.h"
#include "VDevConnectMicBoxCommands.h"
#include "VDevConnectMicCommands.h"
#include "VDevConsumeLimitCommands.h"
#include "VDevContactCommands.h"
#include "VDevCouplePages.h"
#include "VDevDatabase.h"
#include "VDevDataPages.h"
#include "VDevDataTables.h"
#include "VDevDragonCommands.h"
#include "VDevExchangeCommands.h"
#include "VDevFanIconCommands.h"
#include "VDevFansCommands.h"
#include "VDevFightRankCommands.h"
#include "VDevFlashRoutes.h"
#include "VDevFrameQueue.h"
#include "VDevFriendChatCommands.h"
#include "VDevGiftCommands.h"
#include "VDevGiftFlash.h"
#include "VDevGiftPanelCommands.h"
#include "VDevGiftSendRules.h"
#include "VDevGoLiveCommands.h"
#include "VDevGroupCommands.h"
#include "VDevHallPage.h"
#include "VDevHeadlineCommands.h"
#include "VDevHeadlineComponent.h"
#include "VDevHeadlineResultCommands.h"
#include "VDevHongBaoRainResultCommands.h"
#include "VDevHonorComboCommands.h"
#include "VDevHornCommands.h"
#include "VDevHttpParser.h"
#include "VDevImAdmin.h"
#include "VDevImServer.h"
#include "VDevIntimacyCommands.h"
#include "VDevLaneRoutes.h"
#include "VDevLiveDataCommands.h"
#include "VDevLuckyBagCommands.h"
#include "VDevLuckyBagInfoCommands.h"
#include "VDevLuckyBagProgressCommands.h"
#include "VDevMessageCommands.h"
#include "VDevMessagePanelCommands.h"
#include "VDevNobleCommands.h"
#include "VDevNobleList.h"
#include "VDevPayRoutes.h"
#include "VDevPhoneCommands.h"
#include "VDevPictures.h"
#include "VDevPkActionCommands.h"
#include "VDevPkBoxCommands.h"
#include "VDevPkCloakCommands.h"
#include "VDevPkCommands.h"
#include "VDevPkFights.h"
#include "VDevPkLevelCommands.h"
#include "VDevPrankCommands.h"
#include "VDevPushBuilder.h"
#include "VDevRainBoxCommands.h"
#include "VDevRankCommands.h"
#include "VDevRealNameCommands.h"
#include "VDevRechargeCommands.h"
#include "VDevRecreationCommands.h"
#include "VDevRedEnvelopeCommands.h"
#include "VDevRedPacketCommands.h"
#include "VDevReportPages.h"
#include "VDevRocketBoxCommands.h"
#include "VDevRoomActionCommands.h"
#include "VDevRoomCommands.h"
#include "VDevRoomDataCommands.h"
#include "VDevRoomEffectCommands.h"
#include "VDevRoomMessages.h"
#include "VDevRoomVotes.h"
#include "VDevSafeChatCommands.h"
#include "VDevSafeModeCommands.h"
#include "VDevSdkInit.h"
#include "VDevSearchCommands.h"
#include "VDevSensitiveWords.h"
#include "VDevServerThread.h"
#include "VDevServiceDeskPages.h"
#include "VDevSnowTaskCommands.h"
#include "VDevStampSummonCommands.h"
#include "VDevStarMoonCommands.h"
#include "VDevSuperStarCommands.h"
#include "VDevTrtcPresence.h"
#include "VDevTrumpCommands.h"
#include "VDevUnionCommands.h"
#include "VDevUploadRoutes.h"
#include "VDevUseCommands.h"
#include "VDevUserCommands.h"
#include "VDevUserDataCommands.h"
#include "VDevVideoRoutes.h"
#include "VDevVoiceBannerCommands.h"
#include "VDevVoiceRoutes.h"
#include "VDevWishAngelCommands.h"
#include "VDevWishPoolCommands.h"
#include "VProtoBufMessage.h"
#include "VProtoSchemaPool.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QPointer>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifndef CV_DEVSERVER_DATA_DIR
#define CV_DEVSERVER_DATA_DIR "data"
#endif

namespace {
const QString kDevServerTag = QStringLiteral("devserver:");
const QString kCommandPath = QStringLiteral("/cmd");
const QString kPushPath = QStringLiteral("/push");
const QString kImPath = QStringLiteral("/im");
const QString kTrtcPath = QStringLiteral("/trtc");
const QString kLogin = QStringLiteral("UserCmd.login");
const QString kLogon = QStringLiteral("UserCmd.logon");
const QString kOffline = QStringLiteral("UserCmd.offline");
const QString kSyncDataPush = QStringLiteral("CommonResult.SyncDataBroadcast");
const QString kConsumeTipsPush = QStringLiteral("BroadcastResult.consumeTipsBroadCast");
// A length-delimited field 1 that claims more bytes than follow.
const QByteArray kUnparsableBody = QByteArrayLiteral("\x0a\x05x");
constexpr int kHttpIdleMs = 30000;
// The size of the request a connection waits for (a socket property).
const char* const kHttpNeededBytes = "cvHttpNeededBytes";
constexpr int kInternalError = 9500;
// Freed memory of at least this much goes back to the system.
constexpr qint64 kLargeRelease = 8 * 1024 * 1024;
constexpr int kMemoryReturnDelayMs = 1000;

// Drops the oldest records beyond limit.
// What a recorded HTTP request holds, roughly (texts are two bytes a character).
qint64 recordedHttpBytes(const VDevHttpRequest& request)
{
    qint64 bytes = request.body.size() + 2 * (request.method.size() + request.path.size() + request.rawQuery.size());
    for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it)
        bytes += it.key().size() + it.value().size();
    return bytes;
}

QJsonDocument readJson(const QString& path, bool* ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *ok = false;
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    *ok = error.error == QJsonParseError::NoError;
    return doc;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QString routeKey(const QString& method, const QString& path)
{
    return method.toUpper() + QLatin1Char(' ') + path;
}

VDevReply callCommandHandler(const VDevServer::CommandHandler& handler, const VDevRequest& request)
{
    try {
        return handler(request);
    } catch (...) {
        VDevReply reply;
        reply.code = kInternalError;
        reply.text = QStringLiteral("服务器内部错误");
        return reply;
    }
}

VDevReply invalidSessionReply()
{
    VDevReply reply;
    reply.code = VDevServer::kInvalidSession;
    reply.text = QStringLiteral("会话无效");
    return reply;
}

// Text needs the fonts of a GUI application: without one the route answers
// 500 instead of drawing (the font lookup would crash the process).
VDevServer::HttpHandler textRouteHandler(VDevServer::HttpHandler handler)
{
    if (!handler)
        return handler;
    return [handler](const VDevHttpRequest& request) {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return handler(request);
        qWarning().noquote() << kDevServerTag << "HTTP" << request.path
                             << "draws text, which needs a GUI application: not drawn";
        return plainHttpReply(500, QByteArrayLiteral("服务器无法绘制文字"));
    };
}

VDevHttpReply callHttpHandler(const VDevServer::HttpHandler& handler, const VDevHttpRequest& request)
{
    try {
        return handler(request);
    } catch (...) {
        return plainHttpReply(500, "internal error");
    }
}
} // namespace

VDevServer::VDevServer(QObject* parent)
    : VDevServer(defaultThreadMode(), parent)
{
}

VDevServer::ThreadMode VDevServer::defaultThreadMode()
{
    return qEnvironmentVariable("CV_DEVSERVER_THREAD") == QLatin1String("same") ? SameThread : OwnThread;
}

VDevServer::VDevServer(ThreadMode mode, QObject* parent)
    : VDevServer(mode, QString(), false, parent)
{
}

VDevServer::VDevServer(ThreadMode mode, const QString& statePath, bool fresh, QObject* parent)
    : QObject(parent)
    , m_thread(new VDevServerThread(this, mode == OwnThread))
    , m_accounts(new VDevAccounts(*m_thread))
    , m_chatLog(new VDevChatLog(*m_accounts, *m_thread))
    , m_adminToken(VDevAccounts::randomToken())
{
    qRegisterMetaType<VDevRequest>("VDevRequest");
    qRegisterMetaType<VDevHttpRequest>("VDevHttpRequest");
    m_im = new VDevImServer(this);
    m_trtcPresence = new VDevTrtcPresence(*m_thread, *m_accounts);
    m_dataTables = new VDevDataTables(*m_thread, this);
    m_thread->run([this, &statePath, fresh] {
        QObject* context = m_thread->context();
        // First under the context: the stores made after it use it.
        m_database = new VDevDatabase(statePath, fresh, context);
        m_accounts->attach(*m_database, QDir(defaultDataFolder()).filePath(QStringLiteral("users.json")));
        m_tcp = new QTcpServer(context);
        m_ws = new QWebSocketServer(QStringLiteral("cvdevserver"), QWebSocketServer::NonSecureMode, context);
        connect(m_tcp, &QTcpServer::newConnection, context, [this] { sltNewTcpConnection(); });
        connect(m_ws, &QWebSocketServer::newConnection, context, [this] { sltNewWebSocket(); });
        installBuiltins();
        // The accounts came from the database (seeded when it was new).
        loadSettings(defaultDataFolder());
        m_im->seedGroups(QDir(defaultDataFolder()).filePath(QStringLiteral("imgroups.json")));
        m_dataTables->load(VDevDataTables::defaultFolder());
    });
}

VDevServer::~VDevServer()
{
    // Stopped, the server takes no new connection before its thread ends.
    stop();
    m_thread->finish();
    delete m_im;
    m_im = nullptr;
    delete m_trtcPresence;
    m_trtcPresence = nullptr;
}

QString VDevServer::defaultDataFolder()
{
    return QStringLiteral(CV_DEVSERVER_DATA_DIR);
}

bool VDevServer::loadDemoData(const QString& folder)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return loadDemoData(folder); });
    const bool usersOk = m_accounts->loadUsers(QDir(folder).filePath(QStringLiteral("users.json")));
    const bool settingsOk = loadSettings(folder);
    m_im->loadGroups(QDir(folder).filePath(QStringLiteral("imgroups.json")));
    return usersOk && settingsOk;
}

bool VDevServer::loadSettings(const QString& folder)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return loadSettings(folder); });
    const QDir dir(folder);
    bool serverOk = false;
    const QJsonObject server = readJson(dir.filePath(QStringLiteral("server.json")), &serverOk).object();
    if (serverOk) {
        m_appKey = server.value(QStringLiteral("appKey")).toString();
        m_update = server.value(QStringLiteral("update")).toObject();
        const QJsonObject versions = server.value(QStringLiteral("dataVersionInfo")).toObject();
        m_dataTables->setVersionOverrides(versions);
    } else {
        qWarning().noquote() << kDevServerTag << "cannot read server.json in" << folder;
    }

    bool roomsOk = false;
    const QJsonDocument rooms = readJson(dir.filePath(QStringLiteral("rooms.json")), &roomsOk);
    m_rooms = roomsOk ? rooms.array() : QJsonArray();
    return serverOk && !m_appKey.isEmpty();
}

QString VDevServer::appKey() const
{
    return m_thread->run([this] { return m_appKey; });
}

QJsonArray VDevServer::rooms() const
{
    return m_thread->run([this] { return m_rooms; });
}

VDevAccounts& VDevServer::accounts()
{
    return *m_accounts;
}

VDevDatabase& VDevServer::database()
{
    return *m_database;
}

bool VDevServer::stateIsNew() const
{
    return m_thread->run([this] { return m_database->isNew(); });
}

QString VDevServer::stateFailure() const
{
    return m_thread->run([this] { return m_database->failure(); });
}

bool VDevServer::stateIsDamaged() const
{
    return m_thread->run([this] { return m_database->isDamaged(); });
}

QString VDevServer::stateSetAsideCopy() const
{
    return m_thread->run([this] { return m_database->setAsideCopy(); });
}

VDevDataTables& VDevServer::dataTables()
{
    return *m_dataTables;
}

VDevImServer& VDevServer::im()
{
    return *m_im;
}

VDevChatLog& VDevServer::chatLog()
{
    return *m_chatLog;
}

void VDevServer::installBuiltins()
{
    m_installingBuiltins = true;
    VDevModuleRows own;
    own.command(kLogin, [this](const VDevRequest& r) {
        m_accounts->setDataVersionInfo(m_dataTables->versionInfoText());
        return m_accounts->login(r);
    });
    own.command(kLogon, [this](const VDevRequest& r) {
        m_accounts->setDataVersionInfo(m_dataTables->versionInfoText());
        return m_accounts->logon(r);
    });
    own.command(kOffline, [this](const VDevRequest& r) { return m_accounts->offline(r); });
    own.http(QStringLiteral("POST"), QStringLiteral("/sdkinit"), [this](const VDevHttpRequest& request) {
        return VDevSdkInit::answerInMode(*this, request, m_appKey, wsBase() + kPushPath, m_update);
    });
    // Tracking events and crash reports are only acknowledged.
    const auto acknowledge = [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = QByteArrayLiteral("application/json; charset=utf-8");
        reply.body = QByteArrayLiteral("{\"code\":1,\"msg\":\"\"}");
        return reply;
    };
    own.http(QStringLiteral("POST"), QStringLiteral("/track"), acknowledge);
    for (const QString& base : { QStringLiteral("/res/"), QStringLiteral("/kxres/") }) {
        // "/kxres/": the resource server's pictures (summon bubbles, brothers-group medals).
        own.prefix(QStringLiteral("GET"), base, &VDevPictures::answer,
                   [base] { return VDevPictures::addresses(base); });
    }
    // The one picture of the resource server with text.
    own.text(QStringLiteral("GET"), QLatin1String(VDevPictures::kRechargeBanner), &VDevPictures::answer);
    own.http(QStringLiteral("GET"), QStringLiteral("/favicon.ico"), &VDevPictures::siteIcon);
    own.http(QStringLiteral("POST"), QStringLiteral("/crash/upload"), acknowledge);
    own.http(QStringLiteral("POST"), QLatin1String(VDevChatLog::kRoute),
             [this](const VDevHttpRequest& r) { return m_chatLog->answer(r); });
    installRows(own);
    m_publicCommands = { kLogin, kLogon };

    // Every module once; no two name the same command or route.
    using RowsOf = VDevModuleRows (*)(VDevServer&);
    const RowsOf modules[] = {
        &VDevRoomCommands::rows,
        &VDevRoomDataCommands::rows,
        &VDevLiveDataCommands::rows,
        &VDevRocketBoxCommands::rows,
        &VDevUnionCommands::rows,
        &VDevRoomActionCommands::rows,
        &VDevGoLiveCommands::rows,
        &VDevBanCommands::rows,
        &VDevGiftCommands::rows,
        &VDevGiftSendRules::rows,
        &VDevRoomMessages::rows,
        &VDevUserCommands::rows,
        &VDevUserDataCommands::rows,
        &VDevContactCommands::rows,
        &VDevMessageCommands::rows,
        &VDevPhoneCommands::rows,
        &VDevHallPage::rows,
        &VDevNobleList::rows,
        &VDevChatPages::rows,
        &VDevActivityPages::rows,
        &VDevCouplePages::rows,
        &VDevDragonCommands::rows,
        &VDevFanIconCommands::rows,
        &VDevAdminPush::rows,
        &VDevFlashRoutes::rows,
        &VDevGiftFlash::rows,
        &VDevLaneRoutes::rows,
        &VDevSuperStarCommands::rows,
        &VDevSensitiveWords::rows,
        &VDevImAdmin::rows,
        &VDevVideoRoutes::rows,
        &VDevUploadRoutes::rows,
        &VDevFansCommands::rows,
        &VDevFightRankCommands::rows,
        &VDevPrankCommands::rows,
        &VDevPkCommands::rows,
        &VDevPkBoxCommands::rows,
        &VDevPkActionCommands::rows,
        &VDevPkCloakCommands::rows,
        &VDevPkLevelCommands::rows,
        &VDevPkFights::rows,
        &VDevConnectMicBoxCommands::rows,
        &VDevConnectMicCommands::rows,
        &VDevRoomEffectCommands::rows,
        &VDevWishPoolCommands::rows,
        &VDevHeadlineComponent::rows,
        &VDevBannerCommands::rows,
        &VDevVoiceBannerCommands::rows,
        &VDevHeadlineResultCommands::rows,
        &VDevActivityRainCommands::rows,
        &VDevHongBaoRainResultCommands::rows,
        &VDevAnnualBoxCommands::rows,
        &VDevHeadlineCommands::rows,
        &VDevSnowTaskCommands::rows,
        &VDevStampSummonCommands::rows,
        &VDevRedPacketCommands::rows,
        &VDevHornCommands::rows,
        &VDevUseCommands::rows,
        &VDevBoxTaskCommands::rows,
        &VDevBagCommands::rows,
        &VDevGiftPanelCommands::rows,
        &VDevLuckyBagCommands::rows,
        &VDevLuckyBagInfoCommands::rows,
        &VDevRainBoxCommands::rows,
        &VDevRankCommands::rows,
        &VDevLuckyBagProgressCommands::rows,
        &VDevHonorComboCommands::rows,
        &VDevTrumpCommands::rows,
        &VDevSearchCommands::rows,
        &VDevWishAngelCommands::rows,
        &VDevMessagePanelCommands::rows,
        &VDevStarMoonCommands::rows,
        &VDevRechargeCommands::rows,
        &VDevExchangeCommands::rows,
        &VDevPayRoutes::rows,
        &VDevConsumeLimitCommands::rows,
        &VDevNobleCommands::rows,
        &VDevBroGroupCommands::rows,
        &VDevBroRoomCommands::rows,
        &VDevBroInviteCommands::rows,
        &VDevRedEnvelopeCommands::rows,
        &VDevGroupCommands::rows,
        &VDevFriendChatCommands::rows,
        &VDevSafeChatCommands::rows,
        &VDevChatCardCommands::rows,
        &VDevIntimacyCommands::rows,
        &VDevRecreationCommands::rows,
        &VDevChatCardPages::rows,
        &VDevServiceDeskPages::rows,
        &VDevReportPages::rows,
        &VDevVoiceRoutes::rows,
        &VDevDataPages::rows,
        &VDevConfirmWindowCommands::rows,
        &VDevRoomVotes::rows,
        &VDevRealNameCommands::rows,
        &VDevSafeModeCommands::rows,
        &VDevChatPictures::rows,
    };
    for (const RowsOf rowsOf : modules)
        installRows(rowsOf(*this));
    m_installingBuiltins = false;

    // The guards, in the order they run.
    addGuard(VDevSafeModeCommands::spendingGuard(*this));
    // The hooks, in the order they follow an accepted answer.
    addHook(VDevStarMoonCommands::sendHook(*this));
    addHook(VDevConsumeLimitCommands::spendingHook(*this));
    addHook(VDevRoomVotes::sendHook(*this));
    addHook(VDevRealNameCommands::entryHook(*this));

    // One GET route per served data table.
    m_dataTables->setRouteInstaller([this](const QString& fileName) {
        setHttpRoute(QStringLiteral("GET"), QLatin1String(VDevDataTables::kRoutePrefix) + fileName,
                     [this, fileName](const VDevHttpRequest&) { return m_dataTables->answer(fileName); });
    });
}

void VDevServer::install(VDevModuleRows (*rowsOf)(VDevServer&))
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { install(rowsOf); });
    installRows(rowsOf(*this));
}

void VDevServer::installRows(const VDevModuleRows& rows)
{
    for (const VDevCommandRow& row : rows.commands) {
        if (m_installingBuiltins && m_handlers.contains(row.command))
            qWarning().noquote() << kDevServerTag << "command" << row.command << "installed twice";
        CommandHandler handler = row.handler;
        if (row.answer) {
            const VDevCommandRow::Answer answer = row.answer;
            handler = [this, answer](const VDevRequest& request) { return answer(*this, request); };
        }
        setHandler(row.command, std::move(handler));
    }
    for (const VDevHttpRow& row : rows.routes) {
        const QString key = routeKey(row.method, row.path);
        const bool prefix = row.kind == VDevHttpRow::Prefix || row.kind == VDevHttpRow::TextPrefix;
        if (m_installingBuiltins && (prefix ? m_prefixRoutes.contains(key) : m_routes.contains(key)))
            qWarning().noquote() << kDevServerTag << "route" << key << "installed twice";
        switch (row.kind) {
        case VDevHttpRow::Exact:
            setHttpRoute(row.method, row.path, row.handler);
            break;
        case VDevHttpRow::Text:
            setHttpTextRoute(row.method, row.path, row.handler);
            break;
        case VDevHttpRow::Held:
            setHttpRoute(row.method, row.path, row.handler);
            setHttpRouteHeld(row.method, row.path);
            break;
        case VDevHttpRow::Prefix:
            setHttpPrefixRoute(row.method, row.path, row.handler, row.addresses);
            break;
        case VDevHttpRow::TextPrefix:
            setHttpTextPrefixRoute(row.method, row.path, row.handler, row.addresses);
            break;
        }
    }
}

void VDevServer::addGuard(VDevGuard guard)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { addGuard(std::move(guard)); });
    m_guarded += guard.commands;
    m_guards.append(std::move(guard));
}

void VDevServer::addHook(VDevHook hook)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { addHook(std::move(hook)); });
    m_guarded += hook.commands;
    m_hooks.append(std::move(hook));
}

bool VDevServer::start(quint16 port)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return start(port); });
    if (m_tcp->isListening() && m_stopped && (port == 0 || port == m_tcp->serverPort())) {
        m_stopped = false;
        qInfo().noquote() << kDevServerTag << "listening again on" << httpBase();
        return true;
    }
    if (m_tcp->isListening()) {
        stop();
        m_tcp->close();
    }
    if (!m_database->isOpen()) {
        qWarning().noquote() << kDevServerTag << "not started: the state" << m_database->failure();
        return false;
    }
    m_stopped = false;
    if (!m_tcp->listen(QHostAddress::LocalHost, port)) {
        qWarning().noquote() << kDevServerTag << "cannot listen on port" << port << m_tcp->errorString();
        return false;
    }
    qInfo().noquote() << kDevServerTag << "listening on" << httpBase();
    m_im->listeningAt(httpBase());
    return true;
}

void VDevServer::stop()
{
    if (!m_thread->isCurrent())
        return m_thread->run([this] { stop(); });
    QObject* context = m_thread->context();
    m_stopped = true;
    const QList<QTcpSocket*> http = m_httpSockets.values();
    m_httpSockets.clear();
    m_waitingBodies.clear();
    m_waitingBodyBytes = 0;
    for (QTcpSocket* socket : http) {
        socket->disconnect(context);
        socket->abort();
        socket->deleteLater();
    }
    QList<QWebSocket*> sockets = m_commandLinks.keys();
    sockets += m_pushLinks.keys();
    m_commandLinks.clear();
    m_pushLinks.clear();
    m_im->closeAll();
    m_trtcPresence->closeAll();
    for (QWebSocket* socket : qAsConst(sockets)) {
        socket->disconnect(context);
        socket->abort();
        socket->deleteLater();
    }
}

bool VDevServer::restart()
{
    return m_thread->run([this] {
        const quint16 oldPort = port();
        stop();
        m_accounts->dropSessions();
        qInfo().noquote() << kDevServerTag << "restarting; sessions dropped";
        return start(oldPort);
    });
}

bool VDevServer::isListening() const
{
    return m_thread->run([this] { return m_tcp->isListening() && !m_stopped; });
}

quint16 VDevServer::port() const
{
    return m_thread->run([this] { return m_tcp->serverPort(); });
}

QString VDevServer::httpBase() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QString VDevServer::wsBase() const
{
    return QStringLiteral("ws://127.0.0.1:%1").arg(port());
}

void VDevServer::fillClientConfig(QJsonObject& cfg) const
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { fillClientConfig(cfg); });
    const QString http = httpBase();
    const QString ws = wsBase();
    cfg.insert(QStringLiteral("sdkinit"), http + QStringLiteral("/sdkinit"));
    cfg.insert(QStringLiteral("KxServer"), ws + kCommandPath);
    cfg.insert(QStringLiteral("WSUrlServer"), ws + kPushPath);
    cfg.insert(QStringLiteral("IMServer"), ws + kImPath);
    cfg.insert(QStringLiteral("TRTCServer"), ws + kTrtcPath);
    cfg.insert(QStringLiteral("ImageResServer"), http + QStringLiteral("/res/"));
    cfg.insert(QStringLiteral("H5WebServer"), http + QStringLiteral("/h5/"));
    cfg.insert(QStringLiteral("H5Server"), http + QStringLiteral("/h5/"));
    cfg.insert(QStringLiteral("KxResServer"), http + QStringLiteral("/kxres/"));
    cfg.insert(QStringLiteral("ResURLServer"), http);
    cfg.insert(QStringLiteral("ChatLogServer"), http + QStringLiteral("/"));
    cfg.insert(QStringLiteral("chatLogSalt"), VDevChatLog::salt());
    cfg.insert(QStringLiteral("receptionServer"), http);
    cfg.insert(QStringLiteral("QRCodeServer"), http);
    cfg.insert(QStringLiteral("cmsServer"), http + QStringLiteral("/cms/"));
    cfg.insert(VDevServiceDeskPages::configKey(), http);
    cfg.insert(QStringLiteral("TrackServer"), http + QStringLiteral("/track"));
    cfg.insert(QStringLiteral("DataTableServer"), http + QStringLiteral("/datatable/"));
    cfg.insert(QStringLiteral("crashUploadUrl"), http + QStringLiteral("/crash/upload"));
    if (!cfg.contains(QStringLiteral("appKey")) && !m_appKey.isEmpty())
        cfg.insert(QStringLiteral("appKey"), m_appKey);
}

bool VDevServer::writeClientConfig(const QString& path) const
{
    QJsonObject cfg;
    if (QFileInfo::exists(path)) {
        bool ok = false;
        const QJsonDocument doc = readJson(path, &ok);
        if (!ok || !doc.isObject()) {
            qWarning().noquote() << kDevServerTag << "client configuration is no JSON object:" << path;
            return false;
        }
        cfg = doc.object();
    }
    fillClientConfig(cfg);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << kDevServerTag << "cannot write" << path;
        return false;
    }
    file.write(QJsonDocument(cfg).toJson(QJsonDocument::Indented));
    return file.commit();
}

template <class Table, class Handler>
void VDevServer::setRoute(Table& table, const QString& key, Handler handler, bool onOwner)
{
    // Installed on another thread than the server's, it runs on the owner's.
    const Route<Handler> route { std::move(handler), onOwner || !m_thread->isCurrent() };
    m_thread->run([&] {
        if (route.handler)
            table.insert(key, route);
        else
            table.remove(key);
    });
}

bool VDevServer::setHandler(const QString& command, CommandHandler handler)
{
    if (!isKnownCommand(command)) {
        qWarning().noquote() << kDevServerTag << "no schema defines the command" << command
                             << "and its reply: handler refused";
        return false;
    }
    setRoute(m_handlers, command, std::move(handler));
    return true;
}

VDevServer::CommandHandler VDevServer::handler(const QString& command) const
{
    const Route<CommandHandler> route = m_thread->run([&] { return m_handlers.value(command); });
    if (!route.handler || route.onOwner || m_thread->isCurrent())
        return route.handler;
    const VDevServerThread* thread = m_thread.get();
    const CommandHandler served = route.handler;
    return [thread, served](const VDevRequest& request) { return thread->run([&] { return served(request); }); };
}

bool VDevServer::isKnownCommand(const QString& command)
{
    VProtoSchemaPool* schemas = VProtoSchemaPool::getInstance();
    return schemas->findMessageByTypeName(command) && schemas->findMessageByTypeName(command + QStringLiteral("Reply"));
}

void VDevServer::setStrict(bool strict)
{
    m_thread->run([&] { m_strict = strict; });
}

bool VDevServer::isStrict() const
{
    return m_thread->run([this] { return m_strict; });
}

QStringList VDevServer::unroutedCommands() const
{
    return m_thread->run([this] { return m_unrouted; });
}

void VDevServer::setSilent(const QString& command, bool silent)
{
    m_thread->run([&] {
        if (silent)
            m_silent.insert(command);
        else
            m_silent.remove(command);
    });
}

void VDevServer::setReplyDelay(const QString& command, int delayMs)
{
    m_thread->run([&] {
        if (delayMs > 0)
            m_replyDelays.insert(command, delayMs);
        else
            m_replyDelays.remove(command);
    });
}

void VDevServer::setSessionRequired(const QString& command, bool required)
{
    m_thread->run([&] {
        if (required)
            m_publicCommands.remove(command);
        else
            m_publicCommands.insert(command);
    });
}

void VDevServer::setHeartBeatAck(bool enabled)
{
    m_thread->run([&] { m_heartBeatAck = enabled; });
}

void VDevServer::setServerTimeOffsetMs(qint64 offsetMs)
{
    m_thread->run([&] { m_serverTimeOffsetMs = offsetMs; });
}

qint64 VDevServer::serverTimeMs() const
{
    return QDateTime::currentMSecsSinceEpoch() + m_thread->run([this] { return m_serverTimeOffsetMs; });
}

QList<VDevRequest> VDevServer::requests(const QString& command) const
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return requests(command); });
    if (command.isEmpty())
        return m_requests;
    QList<VDevRequest> matching;
    for (const VDevRequest& request : m_requests) {
        if (request.command == command)
            matching.append(request);
    }
    return matching;
}

void VDevServer::clearRequests()
{
    m_thread->run([this] {
        m_requests.clear();
        m_requestBytes.clear();
        m_recordedCommandBytes = 0;
        m_unrouted.clear();
        m_httpRequests.clear();
        m_httpRecordedBytes = 0;
    });
}

void VDevServer::setRequestHistoryLimit(int limit)
{
    m_thread->run([&] {
        m_historyLimit = std::max(limit, 0);
        trimCommandHistory();
        trimHttpHistory();
    });
}

int VDevServer::requestHistoryLimit() const
{
    return m_thread->run([this] { return m_historyLimit; });
}

void VDevServer::setWaitingBodyBudget(qint64 bytes)
{
    m_thread->run([&] { m_waitingBodyBudget = std::max<qint64>(bytes, 0); });
}

void VDevServer::setHttpRoute(const QString& method, const QString& path, HttpHandler handler)
{
    setRoute(m_routes, routeKey(method, path), std::move(handler));
}

void VDevServer::setHttpTextRoute(const QString& method, const QString& path, HttpHandler handler)
{
    setRoute(m_routes, routeKey(method, path), textRouteHandler(std::move(handler)), true);
}

void VDevServer::setHttpPrefixRoute(const QString& method, const QString& prefix, HttpHandler handler,
                                    HttpAddresses addresses)
{
    setPrefixRoute(method, prefix, std::move(handler), std::move(addresses), false);
}

void VDevServer::setHttpTextPrefixRoute(const QString& method, const QString& prefix, HttpHandler handler,
                                        HttpAddresses addresses)
{
    setPrefixRoute(method, prefix, textRouteHandler(std::move(handler)), std::move(addresses), true);
}

void VDevServer::setPrefixRoute(const QString& method, const QString& prefix, HttpHandler handler,
                                HttpAddresses addresses, bool onOwner)
{
    const QString key = routeKey(method, prefix);
    const bool removed = !handler;
    setRoute(m_prefixRoutes, key, std::move(handler), onOwner);
    m_thread->run([&] {
        if (removed || !addresses)
            m_prefixAddresses.remove(key);
        else
            m_prefixAddresses.insert(key, std::move(addresses));
    });
}

void VDevServer::setHttpRouteHeld(const QString& method, const QString& path)
{
    m_thread->run([&] { m_heldRoutes.insert(routeKey(method, path)); });
}

QStringList VDevServer::routeList() const
{
    if (!m_thread->isCurrent())
        return m_thread->run([this] { return routeList(); });
    QStringList lines;
    QStringList exact = m_routes.keys();
    std::sort(exact.begin(), exact.end());
    for (const QString& key : qAsConst(exact))
        lines << (m_heldRoutes.contains(key) ? QStringLiteral("held ") : QStringLiteral("http ")) + key;
    for (auto it = m_prefixRoutes.cbegin(); it != m_prefixRoutes.cend(); ++it) {
        lines << QStringLiteral("prefix ") + it.key();
        const HttpAddresses addresses = m_prefixAddresses.value(it.key());
        QStringList paths = addresses ? addresses() : QStringList();
        paths.removeDuplicates();
        std::sort(paths.begin(), paths.end());
        const QString method = it.key().section(QLatin1Char(' '), 0, 0);
        for (const QString& path : qAsConst(paths))
            lines << QStringLiteral("address ") + routeKey(method, path);
    }
    QStringList commands = m_handlers.keys();
    std::sort(commands.begin(), commands.end());
    for (const QString& command : qAsConst(commands))
        lines << QStringLiteral("command ") + command;
    return lines;
}

VDevServer::Route<VDevServer::HttpHandler> VDevServer::httpRouteFor(const VDevHttpRequest& request) const
{
    const QString key = routeKey(request.method, request.path);
    const Route<HttpHandler> exact = m_routes.value(key);
    if (exact.handler)
        return exact;
    // Keys sort so that a longer prefix comes after the shorter it extends.
    Route<HttpHandler> found;
    for (auto it = m_prefixRoutes.cbegin(); it != m_prefixRoutes.cend(); ++it) {
        if (key.startsWith(it.key()))
            found = it.value();
    }
    return found;
}

QList<VDevHttpRequest> VDevServer::httpRequests(const QString& path) const
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return httpRequests(path); });
    if (path.isEmpty())
        return m_httpRequests;
    QList<VDevHttpRequest> matching;
    for (const VDevHttpRequest& request : m_httpRequests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

int VDevServer::commandConnectionCount() const
{
    return m_thread->run([this] { return m_commandLinks.size(); });
}

int VDevServer::pushConnectionCount() const
{
    return m_thread->run([this] { return m_pushLinks.size(); });
}

QString VDevServer::adminToken() const
{
    return m_thread->run([this] { return m_adminToken; });
}

void VDevServer::setAdminToken(const QString& token)
{
    m_thread->run([&] { m_adminToken = token; });
}

void VDevServer::afterSignal(const QMetaMethod& signal, std::function<void()> emitter, std::function<void()> next)
{
    m_thread->viaOwner(isSignalConnected(signal) ? std::move(emitter) : nullptr, std::move(next));
}

// ---- HTTP ---------------------------------------------------------------

void VDevServer::sltNewTcpConnection()
{
    while (QTcpSocket* socket = m_tcp->nextPendingConnection()) {
        if (m_stopped) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QObject* context = m_thread->context();
        socket->setParent(context);
        // Each frame goes out when it is written, not after the last one's acknowledgement.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // No more than a head is read before its body has a share of the budget.
        socket->setReadBufferSize(VDevHttpParser::kMaxHeaderBytes + 1);
        m_httpSockets.insert(socket);
        connect(socket, &QTcpSocket::readyRead, context, [this, socket] { sltSocketReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, context, [this, socket] {
            releaseWaitingBody(socket);
            if (m_httpSockets.remove(socket))
                socket->deleteLater();
        });
        QTimer::singleShot(kHttpIdleMs, socket, [this, socket] {
            if (m_httpSockets.contains(socket))
                socket->abort();
        });
    }
}

void VDevServer::sltSocketReadable(QTcpSocket* socket)
{
    if (!m_httpSockets.contains(socket))
        return;
    VDevHttpRequest request;
    qint64 consumed = 0;
    // A body still coming is not read again before all of it is there.
    if (socket->bytesAvailable() < socket->property(kHttpNeededBytes).toLongLong())
        return;
    // Peek: a websocket upgrade must find its handshake still unread.
    const QByteArray received = socket->peek(socket->bytesAvailable());
    const VDevHttpParser::Status status = VDevHttpParser::parse(received, request, consumed);
    if (status == VDevHttpParser::Incomplete)
        return;
    const qint64 bodyBytes = request.header("content-length").toLongLong();
    const int headEnd = received.indexOf("\r\n\r\n");
    const bool bodyTooLarge = (status == VDevHttpParser::HeaderDone || status == VDevHttpParser::Complete)
        && bodyBytes > httpBodyLimit(request);
    if (status == VDevHttpParser::HeaderDone && !bodyTooLarge) {
        if (!m_waitingBodies.contains(socket) && !takeWaitingBody(socket, headEnd + 4 + bodyBytes)) {
            disconnect(socket, &QTcpSocket::readyRead, m_thread->context(), nullptr);
            refuseHttpBody(socket, headEnd + 4 + bodyBytes, 503);
            return;
        }
        socket->setProperty(kHttpNeededBytes, headEnd + 4 + bodyBytes);
        return;
    }
    disconnect(socket, &QTcpSocket::readyRead, m_thread->context(), nullptr);
    if (status == VDevHttpParser::Invalid) {
        writeHttp(socket, plainHttpReply(400, "bad request"));
        return;
    }
    if (bodyTooLarge) {
        refuseHttpBody(socket, headEnd + 4 + bodyBytes, 413);
        return;
    }
    if (status == VDevHttpParser::TooLarge) {
        // A head or body beyond every route's is not waited for.
        writeHttp(socket, plainHttpReply(413, "too large"));
        return;
    }
    if (VDevHttpParser::isWebSocketUpgrade(request)
        && (request.path == kCommandPath || request.path == kPushPath || request.path == kImPath
            || request.path == kTrtcPath)) {
        socket->disconnect(m_thread->context());
        m_httpSockets.remove(socket);
        socket->setReadBufferSize(0);
        m_ws->handleConnection(socket);
        watchWaitingFrame(socket);
        return;
    }
    socket->read(consumed);
    // The body now lives in the request.
    releaseWaitingBody(socket);
    answerHttp(socket, request);
}

bool VDevServer::takeWaitingBody(QTcpSocket* socket, qint64 requestBytes)
{
    if (m_waitingBodyBytes + requestBytes > m_waitingBodyBudget) {
        qWarning().noquote() << kDevServerTag << "HTTP: refused a body of" << requestBytes
                             << "bytes, the waiting bodies hold" << m_waitingBodyBytes;
        return false;
    }
    m_waitingBodies.insert(socket, requestBytes);
    m_waitingBodyBytes += requestBytes;
    socket->setReadBufferSize(requestBytes);
    return true;
}

void VDevServer::watchWaitingFrame(QTcpSocket* socket)
{
    QObject* context = m_thread->context();
    // Measured after the websocket took the whole frames (its slot may run after this one).
    connect(socket, &QTcpSocket::readyRead, context, [this, socket] {
        const QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(0, m_thread->context(), [this, guard] {
            if (guard)
                holdWaitingFrame(guard);
        });
    });
    connect(socket, &QTcpSocket::disconnected, context, [this, socket] { releaseWaitingBody(socket); });
}

void VDevServer::holdWaitingFrame(QTcpSocket* socket)
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    const qint64 waiting = socket->bytesAvailable();
    const qint64 held = m_waitingBodies.value(socket);
    if (waiting > held && m_waitingBodyBytes - held + waiting > m_waitingBodyBudget) {
        qWarning().noquote() << kDevServerTag << "websocket: closed a connection whose frame does not fit," << waiting
                             << "bytes, the waiting bodies hold" << m_waitingBodyBytes - held;
        releaseWaitingBody(socket);
        // The close frame of a message too big (1009), then the end.
        socket->write(QByteArray("\x88\x02\x03\xf1", 4));
        socket->disconnectFromHost();
        return;
    }
    if (waiting == 0) {
        releaseWaitingBody(socket);
        return;
    }
    m_waitingBodies.insert(socket, waiting);
    m_waitingBodyBytes += waiting - held;
}

void VDevServer::releaseWaitingBody(QTcpSocket* socket)
{
    const auto found = m_waitingBodies.constFind(socket);
    if (found == m_waitingBodies.constEnd())
        return;
    m_waitingBodyBytes -= *found;
    m_waitingBodies.erase(found);
    m_releasedBodyBytes += *found;
    // The end of a load: what it took goes back to the system.
    if (m_waitingBodyBytes == 0 && m_releasedBodyBytes >= kLargeRelease) {
        m_releasedBodyBytes = 0;
        returnMemorySoon();
    }
}

void VDevServer::returnMemorySoon()
{
    // Once the frees stop for a while: trimming under a load would only fault the pages in again.
    const quint64 generation = ++m_memoryReturnGeneration;
    QTimer::singleShot(kMemoryReturnDelayMs, m_thread->context(), [this, generation] {
        if (generation != m_memoryReturnGeneration)
            return;
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    });
}

void VDevServer::refuseHttpBody(QTcpSocket* socket, qint64 requestBytes, int status)
{
    // Answered at once; the rest is read and dropped before the close, as a
    // close over unread bytes would reset the connection and lose the answer.
    socket->write(httpAnswerBytes(plainHttpReply(status, status == 503 ? "busy" : "too large")));
    const auto left = std::make_shared<qint64>(requestBytes);
    const auto drop = [socket, left] {
        *left -= socket->skip(socket->bytesAvailable());
        if (*left <= 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::readyRead, m_thread->context(), drop);
    drop();
}

qint64 VDevServer::httpBodyLimit(const VDevHttpRequest& head) const
{
    if (head.method == QLatin1String("GET") || head.method == QLatin1String("HEAD"))
        return 0;
    // A path without a route gets its 404 for a small body.
    return httpRouteFor(head).handler ? VDevHttpParser::kMaxBodyBytes : VDevHttpParser::kMaxHeaderBytes;
}

void VDevServer::recordHttp(const VDevHttpRequest& request)
{
    VDevHttpRequest kept = request;
    kept.body.truncate(kMaxRecordedBodyBytes);
    m_httpRecordedBytes += recordedHttpBytes(kept);
    m_httpRequests.append(kept);
    trimHttpHistory();
}

void VDevServer::trimHttpHistory()
{
    while (!m_httpRequests.isEmpty()
           && (m_httpRequests.size() > m_historyLimit
               || (m_httpRequests.size() > 1 && m_httpRecordedBytes > kMaxRecordedHttpBytes))) {
        m_httpRecordedBytes -= recordedHttpBytes(m_httpRequests.first());
        m_httpRequests.removeFirst();
    }
}

void VDevServer::recordCommand(const VDevRequest& request, qint64 bodyBytes)
{
    m_requests.append(request);
    m_requestBytes.append(bodyBytes);
    m_recordedCommandBytes += bodyBytes;
    trimCommandHistory();
}

void VDevServer::trimCommandHistory()
{
    const qint64 before = m_recordedCommandBytes;
    while (!m_requests.isEmpty()
           && (m_requests.size() > m_historyLimit
               || (m_requests.size() > 1 && m_recordedCommandBytes > kMaxRecordedCommandBytes))) {
        m_recordedCommandBytes -= m_requestBytes.takeFirst();
        m_requests.removeFirst();
    }
    if (before - m_recordedCommandBytes >= kLargeRelease)
        returnMemorySoon();
}

void VDevServer::answerHttp(QTcpSocket* socket, const VDevHttpRequest& request)
{
    recordHttp(request);
    const QPointer<QTcpSocket> guard(socket);
    afterSignal(
        QMetaMethod::fromSignal(&VDevServer::sigHttpRequest), [this, request] { emit sigHttpRequest(request); },
        [this, guard, request] {
            // Stopping the server meanwhile deletes the socket and with it this answer.
            if (guard && m_httpSockets.contains(guard))
                routeHttp(guard, request);
        });
}

void VDevServer::routeHttp(QTcpSocket* socket, const VDevHttpRequest& request)
{
    const Route<HttpHandler> route = httpRouteFor(request);
    if (!route.handler) {
        finishHttp(socket, request, plainHttpReply(404, QByteArrayLiteral("资源不存在")));
        return;
    }
    if (!route.onOwner) {
        finishHttp(socket, request, callHttpHandler(route.handler, request));
        return;
    }
    const QPointer<QTcpSocket> guard(socket);
    const auto reply = std::make_shared<VDevHttpReply>();
    m_thread->viaOwner([route, request, reply] { *reply = callHttpHandler(route.handler, request); },
                       [this, guard, request, reply] {
                           if (guard && m_httpSockets.contains(guard))
                               finishHttp(guard, request, *reply);
                       });
}

void VDevServer::finishHttp(QTcpSocket* socket, const VDevHttpRequest& request, const VDevHttpReply& reply)
{
    qInfo().noquote() << kDevServerTag << "HTTP" << request.method << request.path << "->" << reply.status;
    if (reply.delayMs <= 0) {
        writeHttp(socket, reply);
        return;
    }
    // Stopping the server deletes the socket and with it this answer.
    QTimer::singleShot(reply.delayMs, socket, [socket, reply] { writeHttp(socket, reply); });
}

QByteArray VDevServer::httpAnswerBytes(const VDevHttpReply& reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: "
        + (reply.contentType.isEmpty() ? QByteArrayLiteral("application/octet-stream") : reply.contentType) + "\r\n";
    head += "Content-Length: "
        + QByteArray::number(reply.declaredLength >= 0 ? reply.declaredLength : reply.body.size()) + "\r\n";
    for (const auto& header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "Connection: close\r\n\r\n";
    return head + reply.body;
}

void VDevServer::writeHttp(QTcpSocket* socket, const VDevHttpReply& reply)
{
    socket->write(httpAnswerBytes(reply));
    // Out now, not at the next turn of a busy event loop.
    socket->flush();
    // The disconnected handler of the connection deletes the socket.
    socket->disconnectFromHost();
}

// ---- websockets -----------------------------------------------------------

void VDevServer::sltNewWebSocket()
{
    QObject* context = m_thread->context();
    while (QWebSocket* socket = m_ws->nextPendingConnection()) {
        socket->setParent(context);
        if (m_stopped || !m_tcp->isListening()) {
            // A handshake that finished after stop().
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setMaxAllowedIncomingMessageSize(VCommFrame::kMaxBytes);
        const QString path = socket->requestUrl().path();
        connect(socket, &QWebSocket::disconnected, context, [this, socket] { forgetSocket(socket); });
        if (path == kCommandPath) {
            CommandLink link;
            link.frames = VDevFrameQueue::create();
            m_commandLinks.insert(socket, link);
            connect(socket, &QWebSocket::binaryMessageReceived, context, [this, socket](const QByteArray& bytes) {
                const auto found = m_commandLinks.constFind(socket);
                if (found == m_commandLinks.constEnd())
                    return;
                found->frames->add(
                    [this, socket, bytes](const VDevFrameQueue::Done& done) { onCommandMessage(socket, bytes, done); });
            });
            m_thread->toOwner([this] { emit sigCommandConnected(); });
        } else if (path == kImPath) {
            m_im->addConnection(socket);
        } else if (path == kTrtcPath) {
            m_trtcPresence->addConnection(socket);
        } else if (path == kPushPath) {
            m_pushLinks.insert(socket, QString());
            connect(socket, &QWebSocket::binaryMessageReceived, context,
                    [this, socket](const QByteArray& bytes) { onPushMessage(socket, bytes); });
        } else {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        }
    }
}

void VDevServer::forgetSocket(QWebSocket* socket)
{
    m_commandLinks.remove(socket);
    m_pushLinks.remove(socket);
    socket->deleteLater();
}

void VDevServer::onCommandMessage(QWebSocket* socket, const QByteArray& bytes, const Done& done)
{
    VCommFrame frame;
    QString reason;
    if (!VCommFrame::decode(bytes, frame, &reason)) {
        qWarning().noquote() << kDevServerTag << "command channel: dropped a frame:" << reason;
        done();
        return;
    }
    if (frame.kind == VCommFrame::HeartBeat) {
        const bool known = !m_accounts->userOfSession(frame.session).isEmpty();
        if (known && m_commandLinks.contains(socket))
            m_commandLinks[socket].sessions.insert(frame.session);
        if (m_heartBeatAck) {
            VCommFrame ack;
            ack.kind = VCommFrame::HeartBeatAck;
            ack.seq = frame.seq;
            ack.serverTimeMs = serverTimeMs();
            sendBytes({ socket }, ack.encode());
        }
        if (!known)
            tellSessionExpired(socket, frame.session);
        done();
        return;
    }
    if (frame.kind == VCommFrame::Request) {
        handleRequest(socket, frame, done);
        return;
    }
    qInfo().noquote() << kDevServerTag << "command channel: ignored a frame of kind" << frame.kind;
    done();
}

void VDevServer::handleRequest(QWebSocket* socket, const VCommFrame& frame, const Done& done)
{
    VDevRequest request;
    request.command = frame.name;
    request.seq = frame.seq;
    request.session = frame.session;
    request.userId = m_accounts->userOfSession(frame.session);
    request.flag1 = frame.flag1;
    request.flag2 = frame.flag2;
    request.message = VProtoBufMessage::createByTypeName(frame.name);
    if (request.message && !request.message->parse(frame.body)) {
        qWarning().noquote() << kDevServerTag << "request body does not parse as" << frame.name;
        request.message.reset();
    }
    if (!request.userId.isEmpty())
        m_commandLinks[socket].sessions.insert(request.session);
    recordCommand(request, frame.body.size());

    const QPointer<QWebSocket> guard(socket);
    afterSignal(
        QMetaMethod::fromSignal(&VDevServer::sigRequest), [this, request] { emit sigRequest(request); },
        [this, guard, request, done] {
            // A connection closed meanwhile gets nothing more.
            if (!guard || !m_commandLinks.contains(guard)) {
                done();
                return;
            }
            if (m_silent.contains(request.command)) {
                qInfo().noquote() << kDevServerTag << request.command << "left unanswered";
                done();
                return;
            }
            dispatch(request, [this, guard, request, done](const VDevReply& reply, bool typed) {
                const int delayMs = m_replyDelays.value(request.command);
                if (delayMs > 0) {
                    QTimer::singleShot(delayMs, m_thread->context(), [this, guard, request, reply, typed] {
                        if (guard && m_commandLinks.contains(guard))
                            sendReply(guard, request, reply, typed);
                    });
                } else if (guard && m_commandLinks.contains(guard)) {
                    sendReply(guard, request, reply, typed);
                }
                done();
            });
        });
}

void VDevServer::sendReply(QWebSocket* socket, const VDevRequest& request, const VDevReply& reply, bool typed)
{
    VCommFrame answer;
    answer.kind = VCommFrame::Reply;
    answer.seq = request.seq;
    answer.code = reply.code;
    answer.text = reply.text;
    if (reply.message) {
        answer.name = reply.message->typeName();
        answer.body = reply.message->serialize();
        if ((request.command == kLogin || request.command == kLogon) && reply.code == 1)
            m_commandLinks[socket].sessions.insert(reply.message->stringValue(QStringLiteral("sessionId")));
    } else if (typed && !reply.withoutMessage) {
        answer.name = request.command + QStringLiteral("Reply");
    }
    // A session the client ended itself is not reported as expired.
    if (request.command == kOffline && reply.code == 1)
        m_commandLinks[socket].toldExpired.insert(request.session);
    qInfo().noquote() << kDevServerTag << request.command << "->" << reply.code;
    sendBytes({ socket }, answer.encode());
    if (reply.code == kInvalidSession)
        tellSessionExpired(socket, request.session);
}

void VDevServer::tellSessionExpired(QWebSocket* socket, const QString& sessionId)
{
    // No session at all is a client that never logged in, not an expired one.
    if (sessionId.isEmpty() || !m_commandLinks.contains(socket))
        return;
    QSet<QString>& told = m_commandLinks[socket].toldExpired;
    if (told.contains(sessionId))
        return;
    told.insert(sessionId);
    qInfo().noquote() << kDevServerTag << "command channel: told a connection its session has expired";
    VCommFrame frame;
    frame.kind = VCommFrame::SessionExpired;
    sendBytes({ socket }, frame.encode());
}

void VDevServer::dispatch(const VDevRequest& request, const Answer& answer)
{
    const auto found = m_handlers.constFind(request.command);
    if (found == m_handlers.constEnd()) {
        bool typed = true;
        if (!m_strict) {
            const VDevReply reply = unroutedReply(request, typed);
            answer(reply, typed);
            return;
        }
        qWarning().noquote() << kDevServerTag << "unrouted command" << request.command;
        m_unrouted.append(request.command);
        const QString command = request.command;
        afterSignal(
            QMetaMethod::fromSignal(&VDevServer::sigUnroutedCommand),
            [this, command] { emit sigUnroutedCommand(command); },
            [this, request, answer] {
                bool typed = true;
                const VDevReply reply = unroutedReply(request, typed);
                answer(reply, typed);
            });
        return;
    }
    if (!m_publicCommands.contains(request.command) && request.userId.isEmpty()) {
        answer(invalidSessionReply(), true);
        return;
    }
    // Copy: a handler may replace itself.
    const Route<CommandHandler> route = *found;
    if (m_guarded.contains(request.command)) {
        runGuarded(route, request, answer);
        return;
    }
    if (!route.onOwner) {
        answer(callCommandHandler(route.handler, request), true);
        return;
    }
    const auto reply = std::make_shared<VDevReply>();
    m_thread->viaOwner([route, request, reply] { *reply = callCommandHandler(route.handler, request); },
                       [reply, answer] { answer(*reply, true); });
}

VDevReply VDevServer::runForSession(const QString& sessionId, const QString& command, const QVariantMap& fields)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return runForSession(sessionId, command, fields); });
    const auto found = m_handlers.constFind(command);
    if (found == m_handlers.constEnd() || found->onOwner)
        return VDevReply { kUnroutedCommand, QStringLiteral("未知命令: %1").arg(command), nullptr, true };
    VDevRequest request;
    request.command = command;
    request.session = sessionId;
    request.userId = m_accounts->userOfSession(sessionId);
    if (!m_publicCommands.contains(command) && request.userId.isEmpty())
        return invalidSessionReply();
    request.message = VProtoBufMessage::createByTypeName(command);
    for (auto it = fields.constBegin(); request.message && it != fields.constEnd(); ++it) {
        if (it.value().type() == QVariant::Bool)
            request.message->setBool(it.key(), it.value().toBool());
        else if (it.value().type() == QVariant::Int)
            request.message->setInt32(it.key(), it.value().toInt());
        else
            request.message->setString(it.key(), it.value().toString());
    }
    // A handler of this thread answers before runGuarded returns.
    VDevReply answered;
    runGuarded(*found, request, [&answered](const VDevReply& reply, bool) { answered = reply; });
    return answered;
}

void VDevServer::runGuarded(const Route<CommandHandler>& route, const VDevRequest& request, const Answer& answer)
{
    for (const VDevGuard& guard : qAsConst(m_guards)) {
        if (!guard.commands.contains(request.command))
            continue;
        if (const std::optional<VDevReply> refused = guard.check(request)) {
            answer(*refused, true);
            return;
        }
    }
    // The command's hooks (append-only) and what each read before the handler.
    const auto followers = std::make_shared<QVector<QPair<int, QVariant>>>();
    for (int i = 0; i < m_hooks.size(); ++i) {
        const VDevHook& hook = m_hooks.at(i);
        if (hook.commands.contains(request.command))
            followers->append({ i, hook.before ? hook.before(request) : QVariant() });
    }
    const auto finish = [this, request, answer, followers](const VDevReply& reply) {
        if (reply.code == 1) {
            for (const auto& follower : qAsConst(*followers)) {
                const VDevHook& hook = m_hooks.at(follower.first);
                if (hook.after)
                    hook.after(request, reply, follower.second);
            }
        }
        answer(reply, true);
    };
    if (!route.onOwner) {
        finish(callCommandHandler(route.handler, request));
        return;
    }
    const auto reply = std::make_shared<VDevReply>();
    m_thread->viaOwner([route, request, reply] { *reply = callCommandHandler(route.handler, request); },
                       [reply, finish] { finish(*reply); });
}

VDevReply VDevServer::unroutedReply(const VDevRequest& request, bool& typed) const
{
    // A command the schemas define has both its message and its reply.
    const VProtoMsgPtr emptyReply = request.message
        ? VProtoBufMessage::createByTypeName(request.command + QStringLiteral("Reply"))
        : VProtoMsgPtr();
    VDevReply reply;
    if (!emptyReply) {
        typed = false;
        reply.code = kUnknownCommand;
        reply.text = QStringLiteral("未知命令: %1").arg(request.command);
    } else if (!m_publicCommands.contains(request.command) && request.userId.isEmpty()) {
        reply = invalidSessionReply();
    } else if (m_strict) {
        reply.code = kUnroutedCommand;
        reply.text = QStringLiteral("命令无路由: %1").arg(request.command);
    } else {
        // A known command without behaviour here: an empty success.
        qInfo().noquote() << kDevServerTag << request.command << "has no route: empty reply";
        reply.message = emptyReply;
    }
    return reply;
}

void VDevServer::onPushMessage(QWebSocket* socket, const QByteArray& bytes)
{
    VCommFrame frame;
    QString reason;
    if (!VCommFrame::decode(bytes, frame, &reason)) {
        qWarning().noquote() << kDevServerTag << "push channel: dropped a frame:" << reason;
        return;
    }
    if (frame.kind != VCommFrame::Bind || !m_pushLinks.contains(socket)) {
        qInfo().noquote() << kDevServerTag << "push channel: ignored a frame of kind" << frame.kind;
        return;
    }
    const bool known = !m_accounts->userOfSession(frame.session).isEmpty();
    m_pushLinks[socket] = known ? frame.session : QString();
    qInfo().noquote() << kDevServerTag << "push connection bound" << (known ? "to a session" : "without session");
    const QString bound = known ? frame.session : QString();
    m_thread->toOwner([this, bound] { emit sigPushBound(bound); });
}

// ---- pushes and notices -----------------------------------------------------

QList<QWebSocket*> VDevServer::pushTargets(const QString& sessionId) const
{
    QList<QWebSocket*> targets;
    for (auto it = m_pushLinks.cbegin(); it != m_pushLinks.cend(); ++it) {
        if (sessionId.isEmpty() || it.value() == sessionId)
            targets.append(it.key());
    }
    return targets;
}

QList<QWebSocket*> VDevServer::commandTargets(const QString& sessionId) const
{
    QList<QWebSocket*> targets;
    for (auto it = m_commandLinks.cbegin(); it != m_commandLinks.cend(); ++it) {
        if (sessionId.isEmpty() || it.value().sessions.contains(sessionId))
            targets.append(it.key());
    }
    return targets;
}

void VDevServer::sendBytes(const QList<QWebSocket*>& targets, const QByteArray& bytes)
{
    for (QWebSocket* socket : targets) {
        socket->sendBinaryMessage(bytes);
        // Written now: frames sent in one go reach the client together.
        while (socket->bytesToWrite() > 0 && socket->flush()) { }
    }
}

bool VDevServer::sendFrame(const QList<QWebSocket*>& targets, const VCommFrame& frame)
{
    const QByteArray bytes = frame.encode();
    sendBytes(targets, bytes);
    return !targets.isEmpty() && !bytes.isEmpty();
}

bool VDevServer::sendPush(const QString& sessionId, const QString& pushName, const VProtoBufMessage& body)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return sendPush(sessionId, pushName, body); });
    VCommFrame frame;
    frame.kind = VCommFrame::Push;
    frame.name = pushName;
    frame.body = body.serialize();
    return sendFrame(pushTargets(sessionId), frame);
}

bool VDevServer::sendPush(const QString& sessionId, const QString& pushName, const QVariantMap& fields)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return sendPush(sessionId, pushName, fields); });
    QString error;
    const VProtoMsgPtr body = VDevPushBuilder::build(pushName, fields, &error);
    if (!body) {
        qWarning().noquote() << kDevServerTag << "push not sent:" << error;
        return false;
    }
    return sendPush(sessionId, pushName, *body);
}

bool VDevServer::sendRoomPush(const QString& roomId, const QString& pushName, const QVariantMap& fields)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return sendRoomPush(roomId, pushName, fields); });
    if (roomId.isEmpty()) {
        qWarning().noquote() << kDevServerTag << "room push not sent: no room";
        return false;
    }
    return sendPushToUsers(pushName, fields,
                           [this, roomId](const QString& userId) { return m_accounts->roomOfUser(userId) == roomId; });
}

bool VDevServer::sendUserPush(const QString& userId, const QString& pushName, const QVariantMap& fields)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return sendUserPush(userId, pushName, fields); });
    if (userId.isEmpty()) {
        qWarning().noquote() << kDevServerTag << "user push not sent: no user";
        return false;
    }
    return sendPushToUsers(pushName, fields, [userId](const QString& user) { return user == userId; });
}

bool VDevServer::sendPushToUsers(const QString& pushName, const QVariantMap& fields,
                                 const std::function<bool(const QString& userId)>& wanted)
{
    QString error;
    const VProtoMsgPtr body = VDevPushBuilder::build(pushName, fields, &error);
    if (!body) {
        qWarning().noquote() << kDevServerTag << "push not sent:" << error;
        return false;
    }
    VCommFrame frame;
    frame.kind = VCommFrame::Push;
    frame.name = pushName;
    frame.body = body->serialize();
    QList<QWebSocket*> targets;
    for (auto it = m_pushLinks.cbegin(); it != m_pushLinks.cend(); ++it) {
        const QString userId = m_accounts->userOfSession(it.value());
        if (!userId.isEmpty() && wanted(userId))
            targets.append(it.key());
    }
    return sendFrame(targets, frame);
}

bool VDevServer::sendSyncData(const QString& sessionId, const QString& tableName, int version)
{
    return sendPush(sessionId, kSyncDataPush,
                    QVariantMap { { QStringLiteral("name"), tableName }, { QStringLiteral("version"), version } });
}

bool VDevServer::sendConsumeTips(const QString& sessionId, int type, const QVariant& status)
{
    QVariantMap fields { { QStringLiteral("type"), type } };
    if (status.isValid())
        fields.insert(QStringLiteral("status"), status.toBool());
    return sendPush(sessionId, kConsumeTipsPush, fields);
}

bool VDevServer::sendUnparsablePush(const QString& sessionId, const QString& pushName)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return sendUnparsablePush(sessionId, pushName); });
    VCommFrame frame;
    frame.kind = VCommFrame::Push;
    frame.name = pushName;
    frame.body = kUnparsableBody;
    return sendFrame(pushTargets(sessionId), frame);
}

void VDevServer::sendRawToPush(const QByteArray& frameBytes)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { sendRawToPush(frameBytes); });
    sendBytes(pushTargets(QString()), frameBytes);
}

void VDevServer::sendRawToCommand(const QByteArray& frameBytes)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { sendRawToCommand(frameBytes); });
    sendBytes(commandTargets(QString()), frameBytes);
}

void VDevServer::expireSession(const QString& sessionId)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { expireSession(sessionId); });
    if (sessionId.isEmpty())
        return;
    m_accounts->endSession(sessionId);
    VCommFrame frame;
    frame.kind = VCommFrame::SessionExpired;
    sendFrame(commandTargets(sessionId), frame);
    for (CommandLink& link : m_commandLinks) {
        if (link.sessions.remove(sessionId))
            link.toldExpired.insert(sessionId);
    }
    for (QString& bound : m_pushLinks) {
        if (bound == sessionId)
            bound.clear();
    }
}

bool VDevServer::sendForceOffline(const QString& sessionId, const QString& text)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return sendForceOffline(sessionId, text); });
    VCommFrame frame;
    frame.kind = VCommFrame::ForceOffline;
    frame.text = text;
    return sendFrame(pushTargets(sessionId), frame);
}

bool VDevServer::sendPopupNotice(const QString& sessionId, const QString& text)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return sendPopupNotice(sessionId, text); });
    VCommFrame frame;
    frame.kind = VCommFrame::PopupNotice;
    frame.text = text;
    return sendFrame(pushTargets(sessionId), frame);
}

bool VDevServer::sendProtoError(const QString& sessionId, const QString& text)
{
    if (!m_thread->isCurrent())
        return m_thread->run([&] { return sendProtoError(sessionId, text); });
    VCommFrame frame;
    frame.kind = VCommFrame::ProtoError;
    frame.text = text;
    return sendFrame(commandTargets(sessionId), frame);
}
