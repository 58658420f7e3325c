#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include "VWatchdogTime.h"

#include <memory>
#include <optional>

class QJsonObject;
class QSize;
class QWidget;
class VNewPrankMenuWidget;
class VPKActionBar;
class VPKActionCenBar;
class VPKKillInfo;
class VPKKillRemind;
class VPKKillResult;
class VPkLevelInfoWidget;
class VPkMoveItem;
class VPkRepeatWin;
class VPkTime;
class VProtoBufMessage;
class VRandomMatching;
class VRoomHost;
struct stFightData;
struct stFightScore;
struct stFightUser;
struct VFightInvite;
class VWaitpkResponse;
class VpkResultIconWidget;
class VpkScheduleWidget;
class VpkTopThreeTyrant;
class WidgetFlash;
class vFlashManager;
class vPKBox;
class vPKGuardTips;
class vPeakPkTalentMenu;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The room window's PK part: the PK and prank widgets over the video and in
// the header, the PK pushes and slots. The window keeps its members of these
// names as forwards; the part reaches the window through VRoomHost only, the
// live manager through VLiveSession's room port.
class VRoomPk : public QObject
{
    Q_OBJECT
public:
    // Makes the part's children hidden, with the host's window as parent.
    explicit VRoomPk(VRoomHost& host);
    ~VRoomPk() override;

    // Construction steps of the window, each at its place in the window's order.
    void initPkLevel();
    void initPkWarn(const QSize& half);
    void initPkGuardTips();
    void initPk();
    void initPkBox();
    void initPkMoveItem();

    // The PK layout: the second anchor's video beside the own one.
    void setPkVideoShown(bool shown);
    bool pkVideoShown() const { return m_pkVideoShown; }
    // The session's PK video flag and the own side's fill mode; true when
    // the layout switched (the window then places its renders).
    bool startPkVideo();
    bool endPkVideo();
    // Leaves the peer anchor's room and forgets the peer.
    void leaveOtherRoom();

    // The audience's invitation views follow the room's anchor.
    void showRandomMatching(int waitFightDuration, bool bFailWait, bool bOther);
    void showRandomMatchingResponse(bool bFail, bool bOther);
    void showWaitResponse(int waitFightDuration, int flag, const VFightInvite& fightInvite, bool bOther);
    // Closes and resets every PK widget.
    void closeAllPkWidgets();
    // The steps of the PK start that are the part's.
    void closeVisibleKillResult();
    // An accepted PK: one cross-room result is awaited for this peer.
    void acceptPkInvite(const QString& peerRoomId, const QString& peerUserId);
    // A fight heartbeat arrived.
    void markPkHeartbeat();
    // The finished PK's result (0 draw, 1 win, 2 loss, 3 kill win, 4 kill loss).
    void setPkResult(int result) { m_pkResult = result; }
    // The result panel of the finished PK, replacing an earlier one.
    VPKKillResult* newKillResult();
    // The anchor's month PK level on the header's badge.
    void setPkLevel(int level);
    void handlePkPropMessageBroadcast(VProtoMsgPtr pbMsg);
    static bool getPkLevelSwitch();

    // Steps of the window's layout pass.
    void locatePkWidgets(QWidget* cam);
    // The warn flashes over the two video halves, and the warn that runs
    // again at a new width.
    void placeWarnFlashes(const QSize& half);
    void refreshWarnFlashes();
    void locatePkPopups(QWidget* cam);
    void locatePkBox();
    // The x of the action bar's button while the bar shows.
    std::optional<int> actionButtonX() const;

    // The PK level popup, centred on the window's last geometry.
    void showPkLevelInfo();
    // The configuration shows or hides the repeat-win bar during a PK.
    void setRepeatWinAllowed(bool allowed);

    // Room entry and leave.
    void resumePkOfRoom();
    // Rebuilds the PK widgets from the live manager's fight record; force
    // rebuilds a shown bar too and sets scores that did not grow.
    void updatePkState(bool force);
    void closePkOfRoom();
    // The waiting and random-matching views stopped and closed.
    void closePkViews();
    void resetPkMoveItem();
    // The prank list asked for at generation arrived; dropped when the room changed since.
    void showPrankMenu(int generation, const QString& targetId, bool peer);

    vPKGuardTips* guardTips() const { return m_pkGuardTips; }
    // The kill-moment reminder over the video (made by initPk).
    QWidget* killRemind() const;
    vPKBox* pkBox() const { return m_pkBox; }
    QTimer* pkCheckTimer() const { return m_pkCheckTimer.get(); }
    QTimer* pkMoveTimer() { return &m_pkMoveTimer; }
    VNewPrankMenuWidget* prankMenu() const { return m_prankMenu.get(); }
    vPeakPkTalentMenu* peakPkTalentMenu() const { return m_peakPkTalentMenu.get(); }
    VpkScheduleWidget* pkSchedule() const { return m_pkSchedule.get(); }
    VPKActionBar* pkActionBar() const { return m_pkActionBar.get(); }
    VRandomMatching* pkRandomMatching() const { return m_pkRandomMatching.get(); }
    VWaitpkResponse* pkWaitResponse() const { return m_pkWaitResponse.get(); }
    vFlashManager* pkFlash(int index) const;
    int pkWarnState() const { return m_pkWarnState; }
    int pkResult() const { return m_pkResult; }
    bool pkConnectPending() const { return m_pkConnectPending; }
    QString pkPeerRoomId() const { return m_pkPeerRoomId; }
    QString pkPeerUserId() const { return m_pkPeerUserId; }
    const VWatchdogTime& pkRefreshTime() const { return m_pkRefreshTime; }
    const VWatchdogTime& pkHeartbeatTime() const { return m_pkHeartbeatTime; }
    VpkResultIconWidget* pkResultIcon(bool own) const { return own ? m_pkResultIcon : m_pkResultIconPeer; }

    // Handlers of the room's PK pushes.
    void onFightRandomFailBroadcast(VProtoMsgPtr pbMsg);
    void onFightSpecialBroadcast(VProtoMsgPtr pbMsg);
    void onFightRankInfo(VProtoMsgPtr pbMsg);
    void onFightWinInfoBroadcast(VProtoMsgPtr pbMsg);
    void onFleeFightBroadcast(VProtoMsgPtr pbMsg);
    void onFightHeartBeatBroadcast(VProtoMsgPtr pbMsg);
    void onPkPropUseBroadcast(VProtoMsgPtr pbMsg);
    void onLivePkBoxInfo(VProtoMsgPtr pbMsg);
    void onLiveOpenPkBoxResult(VProtoMsgPtr pbMsg);
    void onPkPropMessageBroadcast(VProtoMsgPtr pbMsg);
    void onChoosePeakedPkPrankBroadcast(VProtoMsgPtr pbMsg);
    void onPrankCardBroadcast(VProtoMsgPtr pbMsg);
    void onAnnualPKInfos(VProtoMsgPtr pbMsg);

    // Invitation and fight pushes: the wrappers drop a push while a
    // recording plays, the bodies do the work.
    void onInviteActionBroadcast(VProtoMsgPtr pbMsg);
    void handleInviteActionBroadcast(VProtoMsgPtr pbMsg);
    void handleFightRandomFailBroadcast(VProtoMsgPtr pbMsg);
    void handleFightHeartBeatBroadcast(VProtoMsgPtr pbMsg);
    void handleFightRankInfo(VProtoMsgPtr pbMsg);
    void handleFightSpecialBroadcast(VProtoMsgPtr pbMsg);
    void handleFightWinInfoBroadcast(VProtoMsgPtr pbMsg);
    void handleFleeFightBroadcast(VProtoMsgPtr pbMsg);
    VPKActionCenBar* pkActionCenBar() const { return m_pkActionCenBar.get(); }
    VpkTopThreeTyrant* pkTopThree() const { return m_pkTopThree.get(); }
    VPkRepeatWin* pkRepeatWin() const { return m_pkRepeatWin.get(); }
    VPKKillRemind* pkKillRemind() const { return m_pkKillRemind.get(); }
    VPKKillInfo* pkKillInfo() const { return m_pkKillInfo.get(); }
    VPKKillResult* pkKillResult() const { return m_pkKillResult.get(); }
    // Beats counted while a PK video with both anchors shows (process-wide).
    static int pkHeartbeatCount();

public slots:
    void sltPkCheck();
    void sltSetPanelStatusInClosePk();
    void sltConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg);
    void sltDisconnectOtherRoom(int errCode, const QString& errMsg);
    void sltPKResultStopForPunishment();
    void sltFinallyTenS();
    void sltAdjustPkLevel(bool shown);
    void sltSetPkWarn(bool bStop, bool bMainOrSub);
    void sltpkKillRemindTips(bool isHide);
    void sltSubRenderCheckPK();
    void sltTimeoutPkItem();
    void sltPrankPanelPushButton();
    void sltPrankPeer(const QString& peerId, bool isPeak);
    void sltSendOrRecvPrankMenu(const QJsonObject& json);
    void sltSelectedPrankItem(const QJsonObject& json, const QString& content);
    void sltPrankMenuOpen(const QString& userId);
    void sltOpenPeakPkMenu(const QString& userId);

private:
    void closePkView();
    void onPkFlashFinished();
    void placeLevelSpacer(int width);

    // Invitation and fight steps.
    bool isOwnPkId(const QString& id) const;
    void applyInviteAccepted(const VProtoBufMessage& msg, const VFightInvite& invite, bool related, bool bOther);
    void resumeFight(const VProtoBufMessage& msg);
    void setRepeatWinFromRecord(const stFightData& record, bool ownInviter);
    void showPkBars(const QString& ownId, const QString& peerId, const QString& peerName, bool isPeaked);
    void applyRecordKillMoment(const stFightScore& own, int type);
    void applyRankKillMoment(const stFightScore& room, bool own);
    void closeKillWidgets();
    void fillPkResult(VPKKillResult* panel, bool won, bool draw, int killEnd, const QList<stFightUser>& users,
                      int total);
    // Counts down, places over the video and shows a filled result panel.
    void showKillResult(VPKKillResult& panel);
    void playPkResultFlash();

    VRoomHost& m_host;
    bool m_pkVideoShown = false;
    WidgetFlash* m_pkWarnFlashLeft = nullptr;
    WidgetFlash* m_pkWarnFlashRight = nullptr;
    int m_pkWarnState = 0;
    int m_pkWarnFlashWidth = 0;
    vPKGuardTips* m_pkGuardTips = nullptr;
    QSharedPointer<VNewPrankMenuWidget> m_prankMenu;
    std::unique_ptr<VPkLevelInfoWidget> m_pkLevelInfo;
    QSharedPointer<VRandomMatching> m_pkRandomMatching;
    QSharedPointer<VWaitpkResponse> m_pkWaitResponse;
    QSharedPointer<VpkScheduleWidget> m_pkSchedule;
    QSharedPointer<VPKActionBar> m_pkActionBar;
    QSharedPointer<VPKActionCenBar> m_pkActionCenBar;
    QSharedPointer<VPkTime> m_pkTime;
    QSharedPointer<VPKKillResult> m_pkKillResult;
    QSharedPointer<VpkTopThreeTyrant> m_pkTopThree;
    QSharedPointer<VPkRepeatWin> m_pkRepeatWin;
    QSharedPointer<VPKKillRemind> m_pkKillRemind;
    QSharedPointer<VPKKillInfo> m_pkKillInfo;
    VpkResultIconWidget* m_pkResultIcon = nullptr;
    VpkResultIconWidget* m_pkResultIconPeer = nullptr;
    vFlashManager* m_pkFlash1 = nullptr;
    vFlashManager* m_pkFlash2 = nullptr;
    vFlashManager* m_pkFlash3 = nullptr;
    vFlashManager* m_pkFlash4 = nullptr;
    QSharedPointer<vPeakPkTalentMenu> m_peakPkTalentMenu;
    QString m_pkPeerRoomId;
    QString m_pkPeerUserId;
    bool m_pkConnectPending = true;
    QSharedPointer<QTimer> m_pkCheckTimer;
    VWatchdogTime m_pkRefreshTime;
    VWatchdogTime m_pkHeartbeatTime;
    int m_pkResult = 0;
    QString m_pkInviteId;
    vPKBox* m_pkBox = nullptr;
    VPkMoveItem* m_pkMoveItem = nullptr;
    QTimer m_pkMoveTimer;

    // PK box, prop and prank pushes.
public:
    void onHeatCardBroadcast(VProtoMsgPtr pbMsg);
    void handlePkPropUseBroadcast(VProtoMsgPtr pbMsg);
    // The effect of a PK prop; empty for an unknown prop.
    static QString pkPropEffect(const QString& propId);
    VPkMoveItem* pkMoveItem() const { return m_pkMoveItem; }

private:
    void sendBoxWebLine(const QJsonObject& line);
};
