#pragma once

#include "stPendingEnterRoom.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class VAsynLabelManager;
class VFansModel;
class QPixmap;
class QWidget;

// The session state every area reads: the room on screen and its kind, the
// entry in progress, the server clock and the entrance-lane registry. The
// live manager derives from it and keeps it up to date; areas below the live
// manager use this part only. One object from first use to exit.
class VLiveSession : public QObject
{
    Q_OBJECT

public:
    // The live manager when the program has one, otherwise a plain session.
    static VLiveSession* getInstance();
    // Who makes the shared session; the live manager installs itself before main.
    using Provider = VLiveSession* (*)();
    static void setProvider(Provider provider);

    ~VLiveSession() override;

    // Server clock from the heartbeat.
    qint64 getServerTime() const;
    qint64 getServerTimeMs() const;
    // A heartbeat's server time (milliseconds since the epoch); 0 is ignored.
    void updateServerClock(qint64 serverTime);
    // The room on screen: the anchor's live room or the channel's live anchor.
    QString getCurrentRoomId() const;

    // A grey copy (straight alpha kept); null for a null picture.
    static QPixmap toGrayPixmap(const QPixmap& source);
    // An integer text, else a decimal truncated, else 0.
    static int stringToInt(const QString& text);

    // The one owner of the entering flag; both log why.
    void setEnteringRoom(const QString& reason);
    void clearEnteringRoom(const QString& reason);

    // The fans of the room's anchor (the list and the own guards).
    VFansModel* getFansModel();
    VFansModel* getFansModel2();

    // The live manager left a room and entered none since; false at start.
    bool hasLeftRoom() const { return m_leftRoom; }
    void setLeftRoom(bool left) { m_leftRoom = left; }

    // A channel's live anchor changed (the live manager reloads the room's live data).
    virtual void processUpLiveBroadcast(const QString& targetId);

    // Room state read by every window.
    QString currentRoomId;
    QString currentUnionId;
    QString roomPassword;
    bool isWhiteHorse = false;
    // Set and cleared only through setEnteringRoom / clearEnteringRoom.
    const bool& enteringRoom = m_enteringRoom;
    bool roomEntered = false;
    QStringList liveList;
    QString liveUserId;
    int liveTime = 0;
    QString micAdminId;
    QString controlMicId;
    int roomMode = -1;
    int roomType = 0;
    VAsynLabelManager* asynLabelManager;
    int roomState = 0;
    bool inRoom = false;
    bool playback = false;
    QString liveRoomId;
    int ownMicPosition = 0;
    bool anchorAbsent = false;
    QString micUserId;
    int micPosition = 0;
    int roleType = 0;
    // Room-window state: the kind of own live chosen in the open-live dialog
    // (0 beauty, 1 game), the camera preview of that dialog, and whether the
    // room window is hidden or closed (true until it is first shown).
    int liveType = 0;
    bool cameraPreview = false;
    bool panelClosed = true;
    // The user hosts on the mic of a channel; the lobby hides when a room is entered.
    bool hosterOnMic = false;
    bool hideLobbyOnEnter = false;
    // Written by the room window before it closes the current room.
    stPendingEnterRoom pendingEnter;
    bool micConnected = false;
    // The camera the user chose for a video connect mic (empty: none).
    QString connectMicCameraId;
    // The peer anchor's video is shown beside the own one: a PK, or an
    // anchor-to-anchor connect mic. Written by the room window's video slots.
    bool isInPkVideo = false;
    bool isInEvenWheatVideo = false;

    // Entrance lanes of the room window (mount lane and entrance lane), set by
    // the room window when it builds them; lanesMutex guards both lanes'
    // queues (a lane takes its own mutex first, then this one).
    QPointer<QWidget> carLane;
    QPointer<QWidget> enterLane;
    QMutex lanesMutex;

    // The brothers group the brothers-group info panel last loaded; empty at start.
    QString curBroGroupId;

signals:
    void sigPopupNotify(QString text);
    void sigOnlineMemberSort(QString roomId);
    void sigOnlineMemberSort();
    void sigShowToast(QString text);
    // A toast code for the open H5 pages.
    void sigSendToastToJs(QString code);
    // Brothers groups: the page bridge opens the home window (sigBroGroupMain),
    // the info panel closes it (sigBroGroupClose), a vacant member slot asks
    // the invitation window for friends (sigBroGroupAskFriend) and a sent
    // invitation names the slot that asked (sigBroGroupYaoqing).
    void sigBroGroupMain(QString broGroupId, QString userId);
    void sigBroGroupClose();
    void sigBroGroupAskFriend(QString broGroupId, QString userId, int memberType, int flag);
    void sigBroGroupYaoqing(int flag);

protected:
    VLiveSession();
    // The next heartbeat's time is logged again (a new session).
    void logNextHeartbeat() { clockLogged = false; }

    std::unique_ptr<VFansModel> fansModel;
    std::unique_ptr<VFansModel> fansModel2;

private:
    friend class VInstanceOwner;
    bool m_enteringRoom = false;
    bool m_leftRoom = false;
    // Server clock: the server's time at the last heartbeat and the local time then.
    qint64 serverTimeMs = 0;
    qint64 localTimeMs = 0;
    bool clockLogged = false; // the first heartbeat of a session is logged
};
