#pragma once

// What the treasure-box tests share: a strict local server with the viewer
// 10001 logged in and counted in 880001, the image and H5 servers and the
// H5 table pointed at it, and a working folder whose "ui/flash" holds the
// program's animation frames.

#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevConnectMicBoxCommands.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace JointVideoTest {

inline const QString kViewer = QStringLiteral("10001");
inline const QString kRoom = QStringLiteral("880001");
inline const QString kBoxCommand = QStringLiteral("ActivityCmd.getConnectMicBoxInfo");
inline const QString kOpenCommand = QStringLiteral("ActivityCmd.openConnectMicBox");

// A working folder with "ui/flash" linked to the sources' frames; the
// current folder while it lives.
class FlashFolder
{
public:
    FlashFolder()
    {
        m_previous = QDir::currentPath();
        const QString frames = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/resources/flash");
        m_ok = m_dir.isValid() && QDir(m_dir.path()).mkpath(QStringLiteral("ui"))
            && QFile::link(frames, m_dir.filePath(QStringLiteral("ui/flash"))) && QDir::setCurrent(m_dir.path());
    }
    ~FlashFolder() { QDir::setCurrent(m_previous); }
    bool ok() const { return m_ok; }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    bool m_ok = false;
};

inline QVariantMap boxSide(const QString& userId, int diamonds)
{
    return { { QStringLiteral("userId"), userId },
             { QStringLiteral("headUrl"), QStringLiteral("/head/%1.png").arg(userId) },
             { QStringLiteral("userDiamond"), diamonds } };
}

inline QVariantMap boxEntry(int boxId, int diamonds, int status)
{
    return { { QStringLiteral("boxId"), boxId },
             { QStringLiteral("boxDiamond"), diamonds },
             { QStringLiteral("boxStatus"), status } };
}

// A box of 10002 (inviter) with 10006 (invitee).
inline QVariantMap boxFields(int inviterDiamonds, int inviteeDiamonds, int leftMs, int connectLeftMs,
                             const QVariantList& boxes)
{
    return { { QStringLiteral("inviter"), boxSide(QStringLiteral("10002"), inviterDiamonds) },
             { QStringLiteral("invitee"), boxSide(QStringLiteral("10006"), inviteeDiamonds) },
             { QStringLiteral("leftTime"), leftMs },
             { QStringLiteral("connectMicLeftTime"), connectLeftMs },
             { QStringLiteral("boxList"), boxes },
             { QStringLiteral("showBoxProcess"), true } };
}

// The same as a reply message (push: the push's message).
inline VProtoMsgPtr boxMessage(const QVariantMap& fields, bool push = false)
{
    return VDevPushBuilder::build(push ? QStringLiteral("ActivityResult.ConnectMicBoxInfo")
                                       : QStringLiteral("ActivityCmd.getConnectMicBoxInfoReply"),
                                  fields);
}

// The strict server with the viewer logged in and in the room; null when
// something of it failed.
inline std::unique_ptr<VDevServer> startBoxServer()
{
    std::unique_ptr<VDevServer> server = CvDevTest::startCommandServer();
    if (!server || !CvDevTest::loginSession(kViewer, QStringLiteral("demo1234")))
        return nullptr;
    server->accounts().setUserRoom(kViewer, kRoom);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("ImageResServer"), server->httpBase() + QStringLiteral("/res/"));
    config->setConfig(QStringLiteral("H5WebServer"), server->httpBase() + QStringLiteral("/h5/"));
    config->setConfig(QStringLiteral("roomId"), kRoom);
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/H5WebConfig.json");
    if (!vH5WebConfigMgr::getInstance()->loadListTable(table))
        return nullptr;
    return server;
}

// One test function's working folder and server.
struct BoxTestScope
{
    std::unique_ptr<FlashFolder> folder;
    std::unique_ptr<VDevServer> server;

    bool start()
    {
        folder = std::make_unique<FlashFolder>();
        if (!folder->ok())
            return false;
        server = startBoxServer();
        return bool(server);
    }

    // Closes the test's windows, stops the server and forgets every instance.
    void stop()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CvDevTest::stopCommandServer(server);
        folder.reset();
        VInstanceOwner::resetAll();
    }
};

// True once every command sent so far was answered (commands are answered in order).
inline bool commandsDrained()
{
    return CvDevTest::requestFields(kBoxCommand, { { QStringLiteral("roomId"), kRoom } }).code != -99999;
}

} // namespace JointVideoTest
