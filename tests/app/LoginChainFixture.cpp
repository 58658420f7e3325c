/*
 * Sets up the client's shared instances against a server, then drives the login chain and blocks
 * until its outcome settles or the time bound passes. start() brings up the in-process server and
 * hands its settings to startClient(), which can also be called directly for another server. The
 * hooks installed there append to the fixture's notices and exits lists, where a test reads them.
 * They hold a plain pointer to the fixture, so it must outlive their use.
 */
#include "LoginChainFixture.h"

#include "Comlane.h"
#include "CvStrictServer.h"
#include "CvWait.h"
#include "KxPromiseError.h"
#include "KxServerComm.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLoginOutMgr.h"
#include "VProtoKeyMgr.h"
#include "VWsComm.h"

#include <QDir>
#include <QJsonObject>
#include <QTest>

namespace {
// The bound of the fixture's waits, and the client's request deadline: a
// request fails by its deadline only in a test about time-outs, which sets a
// short one itself.
constexpr int kChainWaitMs = 30000;
} // namespace

bool waitSettled(const std::shared_ptr<VoidOutcome>& outcome)
{
    return cvWaitFor([outcome] { return outcome->settled; }, kChainWaitMs);
}

LoginChainFixture::LoginChainFixture()
    : m_previousFolder(QDir::currentPath())
    , m_server(new VDevServer)
{
    failOnUnroutedCommands(*m_server);
    // The handler captures the shared set and not the fixture, so the set lives as long as the
    // connection. The server is also the context object, which ends the connection with it.
    const std::shared_ptr<QSet<QString>> bound = m_boundSessions;
    QObject::connect(m_server.get(), &VDevServer::sigPushBound, m_server.get(),
                     [bound](const QString& sessionId) { bound->insert(sessionId); });
}

LoginChainFixture::~LoginChainFixture()
{
    // The server ends while the temporary folder is still current, and the process leaves that
    // folder before the m_folder member is destroyed and removes it.
    stopServer();
    QDir::setCurrent(m_previousFolder);
}

void LoginChainFixture::stopServer()
{
    m_server.reset();
}

bool LoginChainFixture::start()
{
    if (!m_folder.isValid() || !QDir::setCurrent(m_folder.path()) || !m_server->start(0))
        return false;
    QJsonObject cfg;
    m_server->fillClientConfig(cfg);
    return startClient(cfg);
}

bool LoginChainFixture::startClient(const QJsonObject& serverConfig)
{
    if (!m_folder.isValid() || !QDir::setCurrent(m_folder.path()))
        return false;
    initComlane();
    VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(qEnvironmentVariable("CV_SOURCE_DIR")
                                                      + QStringLiteral("/config/ProtoKey.json"));
    // Inserting into a copy replaces equal keys, so the values below win over those in
    // serverConfig.
    QJsonObject cfg = serverConfig;
    cfg.insert(QStringLiteral("tencentAppId"), QStringLiteral("1400000001"));
    cfg.insert(QStringLiteral("TRTCAppId"), QStringLiteral("1400000001"));
    cfg.insert(QStringLiteral("TRTCBizId"), QStringLiteral("1001"));
    // Stored as text because the loop below uses toString(), which turns a JSON number into an
    // empty string.
    cfg.insert(QStringLiteral("RequestTimeoutMs"), QString::number(kChainWaitMs));
    cfg.insert(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("200"));
    cfg.insert(QStringLiteral("HttpTimeoutMs"), QStringLiteral("10000")); // data tables on a loaded machine
    VGlobalConfig* config = VGlobalConfig::getInstance();
    for (auto it = cfg.constBegin(); it != cfg.constEnd(); ++it)
        config->setConfig(it.key(), it.value().toString());

    KxServerComm::getInstance()->setReconnectDelayMs(20);
    VWsComm::getInstance()->setReconnectDelayMs(20);
    // Read back from the configuration, so this must follow the loop that fills it.
    VWsComm::getInstance()->setServerUrl(config->getConfig(QStringLiteral("WSUrlServer")));

    VLiveMgr* live = VLiveMgr::getInstance();
    live->setImRetryIntervalMs(50);
    // This hook receives no modal flag, so its notices are recorded with true.
    live->setNoticeHook([this](const QString&, const QString& text) { notices.append({ text, true }); });
    live->setProcessExitHook([this](int code) { exits.append(code); });
    live->setRestartProgram(QStringLiteral("/bin/true"));
    VLoginOutMgr::getInstance()->exchanges().setNoticeHook([this](const QString& text, bool modal) {
        notices.append({ text, modal });
    });
    return true;
}

bool LoginChainFixture::login(const QString& account, const QString& password, QString* error, int* code)
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("password"), password);
    const auto outcome = trackVoid(VLoginOutMgr::getInstance()->login(account, password));
    waitSettled(outcome);
    // A rejection with text "boom" that is no KxPromiseError gives "plain: boom"; a resolved login
    // gives the outcome's text unchanged.
    if (error && !outcome->settled)
        *error = QStringLiteral("pending");
    else if (error)
        *error = (outcome->rejected && !outcome->kxError ? QStringLiteral("plain: ") : QString()) + outcome->text;
    if (code)
        *code = outcome->code;
    return outcome->settled && !outcome->rejected;
}

bool LoginChainFixture::loginViewer()
{
    if (!login(QStringLiteral("10001"), QStringLiteral("demo1234")))
        return false;
    VLoginOutMgr::getInstance()->setLoggedIn();
    return true;
}

QString LoginChainFixture::sessionId() const
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("sessionId"));
}

bool LoginChainFixture::waitPushBound() const
{
    const std::shared_ptr<QSet<QString>> bound = m_boundSessions;
    // sessionId() is read again at each check, so an id that changes during the wait is followed.
    // The set only grows: an id bound once still counts later.
    return cvWaitFor([this, bound] { return bound->contains(sessionId()); }, kChainWaitMs);
}
