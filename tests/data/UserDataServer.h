/*
 * Starts a local server, opens a session for one user and writes both into the global
 * configuration, so that the code under test runs as that user. Tests then set replies with
 * answer() and read with count() how many requests arrived.
 */
#pragma once

#include "BuilderCheck.h"
#include "VDevAccounts.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"

#include <QString>
#include <QTest>
#include <QVariantMap>

#include <memory>

// The local server of the user-data tests, with a session of one demo user.
class UserDataServer
{
public:
    explicit UserDataServer(const QString& userId)
        : m_server(std::make_unique<VDevServer>())
    {
        // On failure m_server still exists, but no session or user is configured.
        if (!useBuilderServer(*m_server))
            return;
        const VDevAccounts::Session* session = m_server->accounts().openSession(userId);
        VGlobalConfig* config = VGlobalConfig::getInstance();
        // Without a session this clears an id left by an earlier test.
        config->setConfig(QStringLiteral("sessionId"), session ? session->id : QString());
        config->setConfig(QStringLiteral("userId"), userId);
        config->setConfig(QStringLiteral("roomId"), QString());
        config->setConfig(QStringLiteral("ImageResServer"), m_server->httpBase() + QStringLiteral("/res"));
    }

    VDevServer& operator*() { return *m_server; }
    VDevServer* operator->() { return m_server.get(); }

    int count(const QString& command) const { return m_server->requests(command).size(); }

    // The command answered with code and the reply built from fields.
    void answer(const QString& command, const QVariantMap& fields, int code = 1, const QString& text = QString())
    {
        // Captures by value, because the handler runs after answer() has returned. Replies with a
        // code other than 1 carry no message.
        m_server->setHandler(command, [command, fields, code, text](const VDevRequest&) {
            VDevReply reply;
            reply.code = code;
            reply.text = text;
            if (code == 1)
                reply.message = VDevPushBuilder::build(command + QStringLiteral("Reply"), fields);
            return reply;
        });
    }

private:
    std::unique_ptr<VDevServer> m_server;
};
