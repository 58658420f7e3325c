#pragma once

// What a room-window test needs that keeps one login and window for all its
// functions: the other threads' log lines written from the application
// thread, which function runs, a wait for the commands still out, and the
// live manager's room fields as they were right after the build.

#include "CvKeptSession.h"
#include "FansGroupData.h"
#include "KxServerComm.h"
#include "stFightData.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QString>
#include <QTest>
#include <QThread>

#include <initializer_list>

// True when the data row now running is row of function.
inline bool runningRow(const char* function, const char* row)
{
    return QByteArray(QTest::currentTestFunction()) == function && QByteArray(QTest::currentDataTag()) == row;
}

// Waits until no command is out and the continuations of the last replies
// ran; false when one was still out after waitMs.
inline bool noCommandOut(int waitMs)
{
    KxServerComm* comm = KxServerComm::getInstance();
    return QTest::qWaitFor(
        [comm] {
            if (comm->armedTimeoutCount() != 0)
                return false;
            // A continuation may send the next command of its chain.
            QCoreApplication::processEvents();
            return comm->armedTimeoutCount() == 0;
        },
        waitMs);
}

// The live manager's room, PK and fans fields and the configured room, read
// after the build and written back after each function.
class RoomSessionFields
{
public:
    void read()
    {
        const VLiveMgr* live = VLiveMgr::getInstance();
        m_roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
        m_currentRoomId = live->currentRoomId;
        m_liveRoomId = live->liveRoomId;
        m_roomType = live->roomType;
        m_roomState = live->roomState;
        m_inRoom = live->inRoom;
        m_playback = live->playback;
        m_inPkVideo = live->isInPkVideo;
        m_fansGroupName = live->fansGroupName;
        m_nobleCount = live->nobleCount;
        m_pkEndTime = live->pkEndTime;
        m_fightData = live->fightData;
        m_fansGroupData = live->fansGroupData;
    }

    void restore() const
    {
        VLiveMgr* live = VLiveMgr::getInstance();
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), m_roomId);
        live->currentRoomId = m_currentRoomId;
        live->liveRoomId = m_liveRoomId;
        live->roomType = m_roomType;
        live->roomState = m_roomState;
        live->inRoom = m_inRoom;
        live->playback = m_playback;
        live->isInPkVideo = m_inPkVideo;
        live->fansGroupName = m_fansGroupName;
        live->nobleCount = m_nobleCount;
        live->pkEndTime = m_pkEndTime;
        live->fightData = m_fightData;
        live->fansGroupData = m_fansGroupData;
    }

private:
    QString m_roomId;
    QString m_currentRoomId;
    QString m_liveRoomId;
    int m_roomType = 0;
    int m_roomState = 0;
    bool m_inRoom = false;
    bool m_playback = false;
    bool m_inPkVideo = false;
    QString m_fansGroupName;
    int m_nobleCount = 0;
    QDateTime m_pkEndTime;
    stFightData m_fightData;
    FansGroupData m_fansGroupData;
};
