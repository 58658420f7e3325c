#pragma once

// The client against an in-process local server: configuration, channels
// with short periods, and the hooks that keep message boxes and process
// exits out of a test.

#include "PromiseOutcome.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QJsonObject;
class VDevServer;

// Waits until it settled; false when it did not within the chain's time.
bool waitSettled(const std::shared_ptr<VoidOutcome>& outcome);

class LoginChainFixture
{
public:
    LoginChainFixture();
    ~LoginChainFixture();

    // Starts the server and points the client at it; false when it fails.
    bool start();
    // Points the client at another server, whose address keys are in
    // serverConfig (as fillClientConfig() writes them); the fixture's own
    // server is not started.
    bool startClient(const QJsonObject& serverConfig);
    // Until stopServer().
    VDevServer& server() { return *m_server; }
    // Ends the server and its thread; the working folder stays until the
    // fixture goes. Before VInstanceOwner::resetAll(): that thread uses the
    // client's shared instances.
    void stopServer();

    // Runs the login chain and waits for it; true when it resolved. The
    // error is "pending" when it did not settle and starts with "plain: " for
    // a reason that is no KxPromiseError.
    bool login(const QString& account, const QString& password, QString* error = nullptr, int* code = nullptr);
    // login() of the viewer account, then the logged-in flag.
    bool loginViewer();
    QString sessionId() const;
    // Waits until the push connection of sessionId() is bound: a push sent
    // before that reaches nobody.
    bool waitPushBound() const;

    QList<int> exits;
    QList<QPair<QString, bool>> notices; // text, modal

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
    std::unique_ptr<VDevServer> m_server;
    std::shared_ptr<QSet<QString>> m_boundSessions = std::make_shared<QSet<QString>>();
};
