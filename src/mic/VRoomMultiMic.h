#pragma once

#include "MultiMicGameInfo.h"
#include "VWatchdogTime.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

class QWidget;
class VProtoBufMessage;
class VRoomHost;
class VideoRender;
namespace liteav {
class ITRTCVideoRenderCallback;
}
class vEvenWheatAcceptorWidget;
class vEvenWheatActionBar;
class vEvenWheatCountdown;
class vEvenWheatRandomMatching;
class vEvenWheatTime;
class vEvenWheatWaitResponseWidget;
class vEvenWheatsteryInvitedWidget;
class vFlashManager;
class vJointVideoWidget;
class vMultiAnchorConnectMicBeatGameResultWidget;
class vMultiAnchorConnectMicStateWidget;
class vMultiMicBeatFlowersBombWidget;
struct VFightInvite;
struct MultiMicBoomInfo;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The room window's part for two anchors' joined rooms and for multi-anchor
// rooms: the joined-connection views over the video, its watchdog and
// countdown, the multi-anchor state bar, the flower bomb and its seconds.
// It reaches the window through VRoomHost only, the live manager through
// VLiveSession's room port and the signal below.
class VRoomMultiMic : public QObject
{
    Q_OBJECT
public:
    explicit VRoomMultiMic(VRoomHost& host);
    ~VRoomMultiMic() override;

    // ---- Joined connection ----
    // Makes the joined-connection views (hidden) over the video and in the
    // chat column, and listens to the box bar's connection time.
    void initEvenWheat(QWidget* chatColumn, vJointVideoWidget* jointBar);
    // Hides the countdown, resets and closes the action bar, closes the box bar.
    void closeEvenWheatAllWidget();
    // The audience's views of an invitation.
    void showRandomMatching(int waitFightDuration, bool bFailWait, bool bOther);
    void showRandomMatchingResponse(bool bFail, bool bOther);
    // flag 1: the invitation (both anchors' names) and its countdown; flag 2: its hide countdown.
    void showWaitResponse(int waitFightDuration, int flag, const VFightInvite& invite, bool bOther);

    // The pushes of two anchors' joined rooms and of multi-anchor rooms; an
    // invitation of a recording shown is dropped.
    void onInviteConnectMicBroadcast(const VProtoMsgPtr& pbMsg);
    void handleInviteConnectMicBroadcast(const VProtoMsgPtr& pbMsg);
    void onMultiConnectMicDataInfo(const VProtoMsgPtr& pbMsg);
    void onInviteMultiConnectMicBroadcast(const VProtoMsgPtr& pbMsg);
    void onMultiConnectMicScoreChangeBroadcast(const VProtoMsgPtr& pbMsg);
    void onMultiConnectMicDrumFlowerBoomBroadcast(const VProtoMsgPtr& pbMsg);
    void onMultiConnectMicDrumFlowerResultBroadcast(const VProtoMsgPtr& pbMsg);
    // The joined connection runs (accepted or resumed).
    bool evenWheatActive() const { return m_ewActive; }

    // The box state arrived for the room: with a message the joined video
    // is on and the watchdog starts; without one both end.
    void onBoxInfo(bool withMessage);
    // The watchdog on every change of the connection time left.
    void sltEvenWheatCheck();
    // The countdown badge and the action bar from the box bar.
    void updateEvenWheatTimerLabByJointWidget();
    // The joined connection closed: the watchdog stops.
    void stopEvenWheatWatch() { m_ewBoxTime.invalidate(); }

    bool evenWheatVideoShown() const { return m_evenWheatVideoShown; }
    void setEvenWheatVideoShown(bool shown) { m_evenWheatVideoShown = shown; }
    void setEvenWheatPeer(const QString& roomId, const QString& userId);
    QString evenWheatPeerRoomId() const { return m_ewPeerRoomId; }
    QString evenWheatPeerUserId() const { return m_ewPeerUserId; }
    const VWatchdogTime& evenWheatBoxTime() const { return m_ewBoxTime; }
    vEvenWheatActionBar* evenWheatActionBar() const { return m_ewActionBar.data(); }
    vEvenWheatCountdown* evenWheatCountdown() const { return m_ewCountdown.data(); }
    vEvenWheatRandomMatching* evenWheatRandomMatching() const { return m_ewRandomMatching.data(); }
    vEvenWheatWaitResponseWidget* evenWheatWaitResponse() const { return m_ewWaitResponse.data(); }

    // ---- Multi-anchor room ----
    // Makes the state bar, the bomb, the result panel and the effect layers,
    // and hands the manager the seat renders (main first) and the window's
    // remote-video callback.
    void initMultiAnchor(const QList<VideoRender*>& renders, liteav::ITRTCVideoRenderCallback* renderCallback);
    // Back to one full-width render and the manager's state 4.
    void clearMultiMic();
    void sltTimeoutBoom();
    // The bomb's count: white above ten seconds, red from ten down.
    void updateBoomCountText();
    void setBoomSeconds(int seconds) { m_boomSeconds = seconds; }
    int boomSeconds() const { return m_boomSeconds; }
    QTimer& boomTimer() { return m_boomTimer; }
    // The bomb on its holder's seat, its countdown restarted.
    void handleMultiConnectMicDrumFlowerBoomBroadcast(const MultiMicBoomInfo& info);
    // The video layout waits for the next room-data push after a reset.
    bool multiMicLayoutDirty() const { return m_multiMicLayoutDirty; }
    // A multi-mic game record from a push or a reply; null gives the empty record.
    static MultiMicGameInfo parseMultiMicGameInfo(const VProtoMsgPtr& pbMsg);

    vMultiAnchorConnectMicStateWidget* multiMicState() const { return m_multiMicState.data(); }
    vMultiMicBeatFlowersBombWidget* flowersBomb() const { return m_flowersBomb.data(); }
    vMultiAnchorConnectMicBeatGameResultWidget* beatGameResult() const { return m_beatGameResult.data(); }
    vFlashManager* multiMicFlash() const { return m_multiMicFlash; }
    vFlashManager* multiMicBombFlash() const { return m_multiMicFlash2; }

    // Steps of the window's layout pass.
    void locateEvenWheatWidgets(QWidget* cam);
    void locateMultiAnchorWidgets(QWidget* cam);

signals:
    // The watchdog found the joined connection stale: the window ends it.
    void sigEvenWheatExpired();

private:
    // The manager's data request for this room, a layout pass after its reply.
    void requestRoomData();
    void locateFlowersBomb();
    // "LP" + the anchor id.
    QString liveGroup(const QString& anchorId) const;
    // The end of a joined connection: its widgets closed, its video ended.
    void endEvenWheat();
    void playBoomEffect(QWidget* video, int lastBoom);
    void placeFlowersBomb(QWidget* video, bool firstSeat, bool shown);

    VRoomHost& m_host;
    bool m_evenWheatVideoShown = false;
    QSharedPointer<vEvenWheatRandomMatching> m_ewRandomMatching;
    QSharedPointer<vEvenWheatsteryInvitedWidget> m_ewMysteryInvited;
    QSharedPointer<vEvenWheatAcceptorWidget> m_ewAcceptor;
    QSharedPointer<vEvenWheatWaitResponseWidget> m_ewWaitResponse;
    QString m_ewPeerRoomId;
    QString m_ewPeerUserId;
    QSharedPointer<vEvenWheatActionBar> m_ewActionBar;
    QSharedPointer<vEvenWheatTime> m_ewTime;
    VWatchdogTime m_ewBoxTime;
    QSharedPointer<vEvenWheatCountdown> m_ewCountdown;
    QPointer<vJointVideoWidget> m_jointBar;
    bool m_ewActive = false;
    bool m_multiMicLayoutDirty = false;

    QSharedPointer<vMultiAnchorConnectMicStateWidget> m_multiMicState;
    QSharedPointer<vMultiMicBeatFlowersBombWidget> m_flowersBomb;
    QSharedPointer<vMultiAnchorConnectMicBeatGameResultWidget> m_beatGameResult;
    QTimer m_boomTimer;
    int m_boomSeconds = 0;
    bool m_boomShown = false;
    vFlashManager* m_multiMicFlash = nullptr;
    vFlashManager* m_multiMicFlash2 = nullptr;
    bool m_multiMicFirst = true;
    QList<QPointer<VideoRender>> m_renders;
};
