#pragma once

// What room-window tests do with windows: show the room window, take the
// message boxes, enter a room of the local audio/video engine.

#include "CvMessageBoxes.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "stTRTCLoginInfo.h"
#include "VLivePanel.h"

#include <QApplication>
#include <QDebug>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

// Shows the window at the tests' place and size and waits until it is exposed.
inline VLivePanel& showTestPanel(VLivePanel& panel)
{
    panel.move(10, 10);
    panel.resize(1366, 960);
    panel.show();
    if (!QTest::qWaitForWindowExposed(&panel))
        qWarning() << "room window not exposed";
    return panel;
}

// Enters the engine's room as userId; false when it did not within waitMs.
inline bool enterEngineRoom(const QString& userId, int roomId, int waitMs)
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    stTRTCLoginInfo info;
    info.sdkAppId = 1400;
    info.userId = userId;
    info.userSig = QStringLiteral("sig");
    trtc->setLoginInfo(info);
    QSignalSpy entered(trtc, &kxTRTCController::sigEnterSDKRoomSuc);
    trtc->enterSDKRoom(roomId);
    return entered.wait(waitMs);
}
