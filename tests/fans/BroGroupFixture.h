#pragma once

// The brothers-group windows against an in-process local server of the demo
// data (imgroups.json: B4001 led by 10002 with 10001 and 10003, B4002 of
// 10010): a session per user, pictures and pages of that server, the live
// manager's ports recorded, a stand-in room window.

#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"

#include <QDir>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// A form's child by object name.
template <class T> T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// The pages the windows open and the chats, in the fixture's lists.
class BroGroupPorts : public CvLiveDouble
{
public:
    BroGroupPorts(QStringList& opened, QList<QPair<QString, int>>& chats)
        : m_opened(opened)
        , m_chats(chats)
    {
    }

    void openBrowser(const QString& url, bool half, bool toastVisible) override
    {
        m_opened.append(QStringLiteral("%1 %2 %3").arg(url, QString::number(half), QString::number(toastVisible)));
    }
    void openBrowserSetWidth(const QString& url, int width, bool half, bool toastVisible) override
    {
        m_opened.append(QStringLiteral("%1 %2 %3 %4")
                            .arg(url, QString::number(width), QString::number(half), QString::number(toastVisible)));
    }
    void openChat(const QString& id, int type) override { m_chats.append(qMakePair(id, type)); }
    void enterRoomByPanel(const stEnterRoom& room) override { entered.append(room); }

    // The rooms entered.
    QList<stEnterRoom> entered;

private:
    QStringList& m_opened;
    QList<QPair<QString, int>>& m_chats;
};

class BroGroupFixture
{
public:
    static constexpr int kWaitMs = 15000;
    inline static const QString kLeader = QStringLiteral("10002");
    inline static const QString kMember = QStringLiteral("10001");
    inline static const QString kOutsider = QStringLiteral("10005");
    inline static const QString kOtherLeader = QStringLiteral("10010");
    inline static const QString kGroup = QStringLiteral("B4001");
    inline static const QString kOtherGroup = QStringLiteral("B4002");
    // The stand-in room window's position.
    inline static const QPoint kRoomPos = QPoint(40, 30);

    // Works in a folder of its own (the picture cache), starts the server
    // and installs the ports; false when the server does not start.
    bool start()
    {
        m_startDir = QDir::currentPath();
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid() || !QDir::setCurrent(m_dir->path()))
            return false;
        m_server = std::make_unique<VDevServer>();
        if (!useBuilderServer(*m_server))
            return false;
        VGlobalConfig* config = VGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("ImageResServer"), m_server->httpBase() + QStringLiteral("/res/"));
        config->setConfig(QStringLiteral("H5WebServer"), m_server->httpBase() + QStringLiteral("/h5/"));
        m_room = new QWidget;
        m_room->move(kRoomPos);
        opened.clear();
        chats.clear();
        m_ports.reset(); // a double's restore follows the order of installation
        m_ports = std::make_unique<BroGroupPorts>(opened, chats);
        m_ports->window = m_room;
        return true;
    }

    ~BroGroupFixture() { stop(); }

    // Before VInstanceOwner::resetAll(): the server's thread uses the shared instances.
    void stop()
    {
        m_server.reset();
        m_ports.reset();
        delete m_room;
        if (!m_startDir.isEmpty())
            QDir::setCurrent(m_startDir);
        m_dir.reset();
    }

    // The user's session goes with every later command.
    bool loginAs(const QString& userId)
    {
        const VDevAccounts::Session* session = m_server->accounts().openSession(userId);
        if (!session)
            return false;
        VGlobalConfig* config = VGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("sessionId"), session->id);
        config->setConfig(QStringLiteral("userId"), userId);
        return true;
    }

    VDevServer& server() { return *m_server; }
    // The ports the windows reach, installed from start to stop.
    BroGroupPorts& ports() { return *m_ports; }
    int requestCount(const QString& command) const { return m_server->requests(command).size(); }
    QString h5(const QString& path) const { return m_server->httpBase() + path; }

    // The pages opened ("<url> <half> <toast>", with a width "<url> <width>
    // <half> <toast>") and the chats ("<id>", type).
    QStringList opened;
    QList<QPair<QString, int>> chats;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_startDir;
    std::unique_ptr<VDevServer> m_server;
    QPointer<QWidget> m_room;
    std::unique_ptr<BroGroupPorts> m_ports;
};
