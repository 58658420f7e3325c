#pragma once

// The client side of the devserver tests: login messages and blocking
// requests through the command channel.

#include "CvStrictServer.h"
#include "KxServerComm.h"
#include "KxServerResponse.h"
#include "VDevDatabase.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QList>
#include <QPair>
#include <QString>
#include <QTest>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace CvDevTest {

inline const QString kLogin = QStringLiteral("UserCmd.login");
inline const QString kLogon = QStringLiteral("UserCmd.logon");
inline const QString kOffline = QStringLiteral("UserCmd.offline");

inline VGlobalConfig* config()
{
    return VGlobalConfig::getInstance();
}

// The command channel goes to the server, without a session; requests wait
// up to 10 s.
inline void useServerChannel(const VDevServer& server)
{
    config()->setConfig(QStringLiteral("KxServer"), server.wsBase() + QStringLiteral("/cmd"));
    config()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("10000"));
    config()->setConfig(QStringLiteral("sessionId"), QString());
}

inline QString md5Upper(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex()).toUpper();
}

using ParamPairs = QList<QPair<QString, QString>>;

// The client's login parameter pairs (re-logon: the four extra pairs).
inline ParamPairs loginPairs(const QString& command, const QString& account, const QString& passwordHash,
                             const QString& tickToken = QString())
{
    ParamPairs pairs = {
        { "fromSite", "mobile" }, { "phoneNumber", account }, { "password", passwordHash },
        { "version", "3.8.6" },   { "appId", "GL427" },       { "deviceId", "AA:BB" },
        { "deviceType", "4" },    { "mcId", "M0" },           { "scId", "M0_S0" },
        { "source", "2" },        { "product", "pc_user" },   { "osVersion", "win Debian" },
        { "terminalType", "pc" }, { "roleType", "0" },
    };
    if (command == kLogon)
        pairs += { { "userId", account }, { "tickToken", tickToken }, { "refToken", "false" }, { "reLogon", "true" } };
    return pairs;
}

inline VProtoMsgPtr paramMessage(const QString& command, const ParamPairs& pairs)
{
    VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(command);
    for (const auto& pair : pairs) {
        msg->addString(QStringLiteral("paramKey"), pair.first);
        msg->addString(QStringLiteral("paramValue"), pair.second);
    }
    return msg;
}

inline VProtoMsgPtr loginMessage(const QString& command, const QString& account, const QString& passwordHash,
                                 const QString& tickToken = QString())
{
    return paramMessage(command, loginPairs(command, account, passwordHash, tickToken));
}

// Code -99999 when the channel settled nothing within waitMs.
inline KxServerResponse requestWithin(int waitMs, const QString& command, const VProtoBufMessage& msg,
                                      bool flag1 = false, bool flag2 = false)
{
    auto result = std::make_shared<KxServerResponse>();
    auto done = std::make_shared<bool>(false);
    KxServerComm::getInstance()
        ->requestKxServer(command, msg, flag1, flag2)
        .then([result, done](const KxServerResponse& r) {
            *result = r;
            *done = true;
        });
    if (!QTest::qWaitFor([done] { return *done; }, waitMs))
        result->code = -99999;
    return *result;
}

// Code -99999 when no answer came.
inline KxServerResponse request(const QString& command, const VProtoBufMessage& msg, bool flag1 = false,
                                bool flag2 = false)
{
    return requestWithin(15000, command, msg, flag1, flag2);
}

inline KxServerResponse request(const QString& command)
{
    const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(command);
    return msg ? request(command, *msg) : KxServerResponse();
}

// A strict server of the demo data (made by make), the command channel
// pointed at it with a long heartbeat and short reconnects; null when it does
// not start.
inline std::unique_ptr<VDevServer> startCommandServer(const std::function<std::unique_ptr<VDevServer>()>& make
                                                      = [] { return std::make_unique<VDevServer>(); })
{
    if (!VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(qEnvironmentVariable("CV_SOURCE_DIR")
                                                           + QStringLiteral("/config/ProtoKey.json")))
        return nullptr;
    std::unique_ptr<VDevServer> server = make();
    failOnUnroutedCommands(*server);
    if (!server->start())
        return nullptr;
    useServerChannel(*server);
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("60000"));
    KxServerComm::getInstance()->setReconnectDelayMs(50);
    return server;
}

// The same on the SQLite state at statePath.
inline std::unique_ptr<VDevServer> startCommandServer(const QString& statePath)
{
    return startCommandServer(
        [&statePath] { return std::make_unique<VDevServer>(VDevServer::defaultThreadMode(), statePath, false); });
}

inline void stopCommandServer(std::unique_ptr<VDevServer>& server)
{
    KxServerComm::getInstance()->shutdown();
    server.reset();
    VInstanceOwner::resetAll();
}

// Logs the user in with the password; the session goes with every later
// command. The login reply (code 1 with a message when it worked).
inline KxServerResponse loginWithSession(const QString& userId, const QString& password)
{
    config()->setConfig(QStringLiteral("sessionId"), QString());
    const KxServerResponse login = request(kLogin, *loginMessage(kLogin, userId, md5Upper(password)));
    if (login.code == 1 && login.pbMsg)
        config()->setConfig(QStringLiteral("sessionId"), login.pbMsg->stringValue(QStringLiteral("sessionId")));
    return login;
}

// True when the login worked.
inline bool loginSession(const QString& userId, const QString& password)
{
    const KxServerResponse login = loginWithSession(userId, password);
    return login.code == 1 && login.pbMsg;
}

// The command built from field values (VDevPushBuilder); code 0 when it does not build.
inline KxServerResponse requestFields(const QString& command, const QVariantMap& fields)
{
    QString error;
    const VProtoMsgPtr msg = VDevPushBuilder::build(command, fields, &error);
    if (!msg) {
        qWarning().noquote() << command << error;
        return KxServerResponse();
    }
    return request(command, *msg);
}

// The command's handler called on the server's thread as the user would
// call it; code -1 when there is no handler or the fields do not build.
inline VDevReply callAs(VDevServer& server, const QString& userId, const QString& command, const QVariantMap& fields)
{
    VDevRequest request;
    request.command = command;
    request.userId = userId;
    request.message = VDevPushBuilder::build(command, fields);
    const VDevServer::CommandHandler handler = server.handler(command);
    if (!handler || !request.message) {
        VDevReply none;
        none.code = -1;
        return none;
    }
    return server.serverThread().run([&] { return handler(request); });
}

// The wallet movements the state file does not explain: rows of money_moves
// without a cause or another party, "user currency delta" each.
inline QStringList unexplainedMoves(VDevServer& server)
{
    return server.serverThread().run([&] {
        QStringList rows;
        for (const QVariantList& row :
             server.database().rows(QStringLiteral("SELECT user_id, currency, delta FROM money_moves "
                                                   "WHERE reason = '' OR other_id = '' ORDER BY id")))
            rows << QStringLiteral("%1 %2 %3")
                        .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString());
        return rows;
    });
}

} // namespace CvDevTest
