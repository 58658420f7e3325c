#pragma once

// The in-process server with a logged-in viewer in the demo room of anchor
// 10002, whose wish pool holds four wishes (indexes 2, 1 greyed, 0 the free
// gift G100, 3) and five supporters.
#include "BagCmd.h"
#include "BuilderCheck.h"
#include "CvResources.h"
#include "PromiseOutcome.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPublicConfigMgr.h"

#include <QDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace wishfixture {
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
const QString kOtherRoom = QStringLiteral("880002");

// Where a test saves the picture of what it showed.
inline QString shotPath(const QString& name)
{
    const QString dir = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(dir);
    return QDir(dir).filePath(name + QStringLiteral(".png"));
}

// The session views the anchor's personal room (the current room id is the anchor's).
inline void enterAnchorRoom(const QString& anchorId = kAnchor, const QString& roomId = kRoom)
{
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    session->inRoom = true;
    session->liveRoomId = anchorId;
    session->currentRoomId = roomId;
}

struct Server
{
    std::unique_ptr<VDevServer> server;

    bool start(const QString& userId = kViewer)
    {
        cv::resourcesAnchor();
        const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
        if (!VPublicConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("PublicConfig.json"))
            || !VGiftListMgr::getInstance()->loadGiftListTable(tables + QStringLiteral("GiftList.json")))
            return false;
        server = std::make_unique<VDevServer>();
        if (!useBuilderServer(*server))
            return false;
        VGlobalConfig* config = VGlobalConfig::getInstance();
        config->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("120000"));
        const VDevAccounts::Session* session = server->accounts().openSession(userId);
        if (!session)
            return false;
        config->setConfig(QStringLiteral("sessionId"), session->id);
        config->setConfig(QStringLiteral("userId"), userId);
        server->accounts().setUserRoom(userId, kRoom);
        return true;
    }

    // Every reply of a request sent before has arrived once this returns
    // (one command channel answers in request order).
    bool settle()
    {
        const auto probe = trackPromise(BagCmd_getWeekStarGiftList());
        return QTest::qWaitFor([&] { return probe->settled; }, kWaitMs);
    }
};
} // namespace wishfixture
