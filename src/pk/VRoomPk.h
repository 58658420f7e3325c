#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTime>
#include <QTimer>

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
// names as forwards; the part reaches the window through VRoomHost only.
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
    void updatePkState(int state);
    void closePkOfRoom();
    void resetPkMoveItem();
    // The prank list asked for at generation arrived; dropped when the room changed since.
    void showPrankMenu(int generation);

    vPKGuardTips* guardTips() const { return m_pkGuardTips; }
    vPKBox* pkBox() const { return m_pkBox; }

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

public slots:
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
    QTime m_pkRefreshTime;
    QTime m_pkHeartbeatTime;
    int m_pkResult = 0;
    QString m_pkInviteId;
    vPKBox* m_pkBox = nullptr;
    VPkMoveItem* m_pkMoveItem = nullptr;
    QTimer m_pkMoveTimer;
};
