/*
 * Gives a PK test its surroundings: a temporary working folder, an in-process server and a session
 * whose id and user are written to the global config. Call start, use the accessors only after it
 * returned true, and call stop at the end, also after a failed start.
 */
#pragma once

#include "BuilderCheck.h"
#include "MyMessageBox.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// An in-process local server with a demo user's session, the test working
// in a temporary folder while it runs.
class PkServerFixture
{
public:
    bool start(const QString& userId)
    {
        // Saved before the folder changes, so stop can return to it.
        m_startDir = QDir::currentPath();
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid() || !QDir::setCurrent(m_dir->path()))
            return false;
        m_server = std::make_unique<VDevServer>();
        if (!useBuilderServer(*m_server))
            return false;
        const VDevAccounts::Session* session = m_server->accounts().openSession(userId);
        if (!session)
            return false;
        VGlobalConfig* config = VGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("sessionId"), session->id);
        config->setConfig(QStringLiteral("userId"), userId);
        return true;
    }

    // The server goes first, while its folder still exists; then the process leaves the folder,
    // because some platforms refuse to remove a current directory.
    void stop()
    {
        m_server.reset();
        if (!m_startDir.isEmpty())
            QDir::setCurrent(m_startDir);
        m_dir.reset();
    }

    // Dereferences the pointer: valid between a successful start and stop.
    VDevServer& server() { return *m_server; }
    QString filePath(const QString& name) const { return m_dir->filePath(name); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_startDir;
    std::unique_ptr<VDevServer> m_server;
};

// The texts of the visible message boxes; take closes them.
inline QStringList pkShownBoxes(bool take = false)
{
    // Without take the boxes stay open, so a second call sees them again.
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(widget);
        if (box && box->isVisible()) {
            texts << box->text();
            if (take)
                box->close();
        }
    }
    return texts;
}
