/*
 * Sets up a server, a temporary working folder and a logged-in client for one test, and takes them
 * down again. start() has to run before server() or folder(), which dereference what it creates.
 * When start() returns false, the steps already done stay in place, so stop() is needed then too.
 * The static helpers feed pushes straight into the live manager instead of sending them through
 * the server.
 */
#pragma once

#include "Comlane.h"
#include "CvResources.h"
#include "CvStrictServer.h"
#include "DevServerClient.h"
#include "KxServerComm.h"
#include "LiveTestSupport.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The in-process server with one logged-in account, the live manager's
// session and the hooks of the gift manager.
class RealNameServer
{
public:
    bool start(const QString& userId, const QString& password)
    {
        cv::resourcesAnchor(); // the pictures of the forms
        // The current directory belongs to the whole process, so stop() has to put it back.
        m_oldCurrent = QDir::currentPath();
        m_work = std::make_unique<QTemporaryDir>();
        if (!m_work->isValid() || !QDir::setCurrent(m_work->path()))
            return false;
        initComlane();
        loadLivePushKeys();
        m_server = std::make_unique<VDevServer>();
        failOnUnroutedCommands(*m_server);
        if (!m_server->start())
            return false;
        CvDevTest::useServerChannel(*m_server);
        // The settings follow the start of the server because httpBase() is read from the running
        // server.
        CvDevTest::config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("60000"));
        CvDevTest::config()->setConfig(QStringLiteral("ResURLServer"), m_server->httpBase());
        CvDevTest::config()->setConfig(QStringLiteral("ImageResServer"),
                                       m_server->httpBase() + QStringLiteral("/res/"));
        const KxServerResponse login = CvDevTest::loginWithSession(userId, password);
        if (login.code != 1 || !login.pbMsg)
            return false;
        CvDevTest::config()->setConfig(QStringLiteral("userId"), userId);
        // The login is made by the test helper, so its ticket is handed to the live manager here.
        VLiveMgr::getInstance()->tickToken = login.pbMsg->stringValue(QStringLiteral("tickToken"));
        return true;
    }

    void stop()
    {
        KxServerComm::getInstance()->shutdown();
        m_server.reset();
        VInstanceOwner::resetAll();
        // The process leaves the temporary folder before it is deleted; Windows refuses to remove
        // a current directory.
        if (!m_oldCurrent.isEmpty())
            QDir::setCurrent(m_oldCurrent);
        m_work.reset();
    }

    VDevServer& server() { return *m_server; }
    QString folder() const { return m_work->path(); }

    // The live manager's push handler with the push of that name.
    static void dispatch(const QString& name, const VProtoMsgPtr& push)
    {
        // The direct connection runs the handler before this returns, so a test can check the
        // effect at once.
        QVERIFY(QMetaObject::invokeMethod(VLiveMgr::getInstance(), "sltRecvBroadCast", Qt::DirectConnection,
                                          Q_ARG(int, livePushKey(name)), Q_ARG(VProtoMsgPtr, push)));
    }

    static void setRealNameCheck(bool on)
    {
        const VProtoMsgPtr push = makeLivePush(QStringLiteral("BroadcastResult.consumeTipsBroadCast"));
        push->setInt32(QStringLiteral("type"), 2);
        push->setBool(QStringLiteral("status"), on);
        dispatch(QStringLiteral("BroadcastResult.consumeTipsBroadCast"), push);
    }

private:
    QString m_oldCurrent;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<VDevServer> m_server;
};
