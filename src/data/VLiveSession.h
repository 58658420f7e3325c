#pragma once

#include "ActivityInfo.h"
#include "E_IntoRoomType.h"
#include "PKLevelInfo.h"
#include "RocketBoxOpenInfo.h"
#include "SendGiftBroadCast.h"
#include "sendGiftData.h"
#include "SendStampBroadCast.h"
#include "stEnterRoom.h"
#include "stPendingEnterRoom.h"
#include "stRecoHot.h"
#include "VFightInvite.h"

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <memory>

class VAsynLabelManager;
class VFansModel;
class QPixmap;
class QWidget;
class VCheckPort;
class VImMsg;
class VImPort;
class VMoneyPort;
class VPagePort;
class VRoomPort;
class VProtoBufMessage;

using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The session state every area reads: the room on screen and its kind, the
// entry in progress, the server clock and the entrance-lane registry. The
// live manager derives from it and keeps it up to date; areas below the live
// manager use this part only. One object from first use to exit.
class VLiveSession : public QObject
{
    Q_OBJECT

public:
    // The installed session (the live manager once start-up installed it),
    // otherwise a plain session.
    static VLiveSession* getInstance();

    // What the areas ask of the live manager, one interface per kind.
    struct Ports
    {
        VPagePort* pages = nullptr;
        VRoomPort* room = nullptr;
        VMoneyPort* money = nullptr;
        VImPort* im = nullptr;
        VCheckPort* checks = nullptr;
    };
    using Provider = VLiveSession* (*)();
    using PortsProvider = Ports (*)();
    // Start-up's step (and a fixture's): the session and the ports are then
    // the providers' (the live manager, made again after a reset). Stops the
    // program when a plain session is alive, which would leave two.
    static void install(Provider session, PortsProvider ports);
    // Ports that stand before the provider's while set (a test's double);
    // gives back the ones set before.
    static Ports installPorts(const Ports& ports);
    // Asking with nothing installed is a fault and stops the program.
    static VPagePort& pages();
    static VRoomPort& room();
    static VMoneyPort& money();
    static VImPort& im();
    static VCheckPort& checks();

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

    // The one owner of the entering flag.
    void setEnteringRoom();
    void clearEnteringRoom();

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

    // The live manager's signals: what it relays and what the windows follow.
    // Messages, notices and pushes relayed.
    void sigErrorMessage(QString text, bool flag);
    void sigRecvLiveRoomMsg(QSharedPointer<VImMsg> message);
    void sigRecvPrivateMsg(QString senderId, QString message, bool bReceive);
    void sigRecvFriendMsg(QSharedPointer<VImMsg> message);
    void sigOpenLive();
    void sigSendGiftBroadCast(SendGiftBroadCast gift);
    void sigGiftBroadCast(SendGiftBroadCast gift);
    void sigSendStampBroadCast(SendStampBroadCast stamp);
    void sigUpdateIncome(QString userId, QString value);
    void sigForceOffLine(QString text);
    void sigForceStopRoom(QString text);
    void sigSystemNotify(QString text);
    void sigRoomDisconnect();
    void sigTitlePopupNotify(QString text);
    void sigMallListInfoUpdate();
    void sigRocketBoxInfoUpdate(ActivityInfo info);
    void sigOpenRocketBox(bool success, RocketBoxOpenInfo info);

    // Microphone, live queue and room state.
    void sigMicListUpdated();
    void sigLiveListUpdated();
    void sigAudienceUpMicSuccess(QString userId);
    void sigAudienceDownMicSuccess(QString userId);
    void sigHosterUpMicSuccess(QString userId);
    void sigHosterDownMicSuccess(QString userId);
    void sigMyselfUpLiveSuccess();
    void sigMyselfDownLiveSuccess();
    void sigAudienceOpenMicSuccess(QString userId);
    void sigAudienceCloseMicSuccess(QString userId);
    void sigCloseMicAll();
    void sigApplyUpLive();
    void sigUpLiveFlag();
    void sigUpdataFriList(QString userId, QString newName);
    void sigSendOrRecvPrankMenu(QJsonObject json);
    void sigSelectedPrankItem(QJsonObject json, QString content);
    void sigPrankPanelPushButton();
    void sigPrankPeer(QString peerId, bool isPeak);
    void sigLiveRoomControlMic(bool flag);
    void sigBeginPrivateChat(QString userId, bool bOnlyAddModel);
    void sigLiveUserInfoUpdated();
    void sigSelectRoomLiveItem(int32_t type, QString id, QString name, QString parentId);
    void sigShowPrivateChatTab(bool show);
    void sigUpdateFansIcon();
    void sigFriendListSort();
    void sigCloseFriendListSort();
    void sigStrangerListSort();
    void sigShowGuardsPay(int index);
    void sigShowGuardsPay();
    void sigUpdateGuardsNum(int flag);
    void sigExistGuards();
    void sigUpdateSearchNoStyle();

    // PK battles, the big-spender rank and union grade.
    void sigShowRandomMatchingWidgetForAudience(int waitFightDuration, bool bFailWait, bool bOther);
    void sigShowRandomMatchingResponseForAudience(bool bFail, bool bOther);
    void sigShowWaitResponseWidgetForAudience(int waitFightDuration, int flag, VFightInvite fightInvite, bool bOther);
    void sigChangeWaitResponseWidgetForAudience(int type, VFightInvite fightInvite, bool bOther);
    void sigStartPKVideo();
    void sigEndPKVideo();
    void sigUpdatePeerVoice(QString peerRoomId, int voiceStatus);
    void sigControlBanditButton(bool flag);
    void sigRestoreTyrantData();
    void sigClearTyrantData(int flag);
    void sigClosepkAllWidget();
    void sigSetPanelStatusInClosePk();
    void sigShowRandomNoRespondingWidget();
    void sigCloseRandomNoRespondingWidget();
    void sigActivatePKSomeWidget();
    void sigClosePKSomeWidget();
    void sigUpdateUnionGrade(int grade, bool bReset, int receivedMoney, int requireMoney);
    void sigCloseLiveRoom(bool bForce);

    // Chat, room entry and navigation.
    void sigUpdateAtChat();
    void sigInsertAtChat(QString userId, QString nickName, QString remarkName);
    void sigStartTalentTime(QString nickName, int nickTime);
    void sigShowNobilityStyle(bool isNobility);
    void sigAddFollow(QString userId, bool status);
    void sigConfirmEnterRoom(QString anchorId, QString roomId, QString unionId, QString nickName);
    void sigEnterRoom(stEnterRoom enterRoom);
    void sigRequestConnectMic(int connType);
    void sigConfirmRequestConnectMic(int connType, QString anchorId, bool bInvite);
    void sigGotoMicListTab();
    void sigConnectMicButton();
    void sigConnectMic();
    void sigNotConnectMic();
    void sigConnectMicSwitchCamera(QString userId, int connType, QString cameraId);
    void sigConnectMicPushStream(QString userid);
    void sigConnectMicStopStream();
    void sigCloseConnectMicBroadCast();
    void sigCloseConnectMicBroadCastFull();
    void sigAskDisconnectMic();
    void sigAskMsgToConnetMic(QString nickName);
    void sigAskMsgToVideoConnetMic();
    void sigUpdateAnchorMicListItem(QString anchorId, QString roomId, QString unionId);
    void sigShowUserInfoEx(QString userId, bool bSelf);
    void sigUpdateFansGroupData();
    void sigShowInfoUI_UpLive();
    void sigHideInfoUI_DownLive();
    void sigShowLabelNoAnchor(bool bUnion);
    void sigHideLabelNoAnchor();
    void sigClearSearchAnchorList();
    void sigEnterRoomByPanel(stEnterRoom enterRoom);
    void sigEnterRoomByPanelExt(QString anchorId, bool bCheckFightRoom, E_IntoRoomType intoRoomType);
    void sigEnterRoomByPanelExt(QString anchorId, bool bCheckFightRoom);
    void sigStartPlayback(stEnterRoom enterRoom);
    void sigStopPlayback();
    void sigEnterRoomResult(stEnterRoom enterRoom);
    void sigShowConnectMicVideo();
    void sigHideConnectMicVideo();
    void sigStartOfficialBroadcast(QString officialContent, int officialPlayCount);
    void sigShowAudiencePanel();
    void sigHideAudiencePanel();
    void sigShowAnchorPanel();
    void sigHideAnchorPanel();
    void sigCloseAnchorPanel();
    void sigHideSearchResult();
    void sigClearSearchText();
    void sigShowRecoHot(QList<stRecoHot> listRecoHot);
    void sigResetRoomSearch();
    void sigToChangeFriMessagePonit(QString nickName);
    void sigToSendFriText(QString userId);
    void sigFinishGetCloseFirList();
    void sigFinishGetFirList();
    void sigChangePkLevelInfo(PKLevelInfo info);

    // Pages, browsers and toasts.
    void sigOpenBrowser(QString url, bool ishalf = false, bool isToastVisble = false);
    void sigOpenBrowserSetWidth(QString url, int val_width, bool ishalf = false, bool isToastVisble = false);
    void sigFFPlayVideo(QString url);
    void sigSysMessageRedPoint(QString tabId, QStringList contentList);
    void sigGetOriginUnionFinished();
    void sigOpenNobleIntroduce(int level = 0, bool pay = false);
    void sigTranRecvBroadCast(int protoId, VProtoMsgPtr pbMsg);
    void sigExistPKGuard(bool status);
    void sigShowHeadlinePartake();
    void sigShowBannerPublic(QString targetId, QString activityId);
    void sigDangerUserList(bool banned, QStringList userList);
    void sigLivePkBonusResult(int protoId, VProtoMsgPtr pbMsg);
    void sigPkStartInviteActionBroadcast(int protoId, VProtoMsgPtr pbMsg);

    // The anchor-to-anchor connect-mic battle.
    void sigCloseEvenWheatSomeWidget();
    void sigEvenWheatInitializeWaitResponseWidget(QString userId, QString userName, int waitFightDuration);
    void sigEvenWheatChangeWaitResponseWidget(int type);
    void sigEvenWheatShowWaitResponseWidget(int flag);
    void sigActivateEvenWheatSomeWidget();
    void sigShowEvenWheatRandomNoRespondingWidget();
    void sigShowEvenWheatRandomMatchingWidget(int waitFightDuration, bool bFailWait);
    void sigCloseEvenWheatRandomNoRespondingWidget();
    void sigSetPanelStatusInCloseEvenWheat();
    void sigCloseEvenWheatAllWidget();
    void sigSetPanelStatusInStartEvenWheat();
    void sigStartEvenWheatVideo();
    void sigEndEvenWheatVideo();
    void sigEvenWheatShowRandomMatchingWidgetForAudience(int waitFightDuration, bool bFailWait, bool bOther);
    void sigEvenWheatShowRandomMatchingResponseForAudience(bool bFail, bool bOther);
    void sigEvenWheatShowWaitResponseWidgetForAudience(int waitFightDuration, int flag, VFightInvite fightInvite,
                                                       bool bOther);
    void sigEvenWheatChangeWaitResponseWidgetForAudience(int type, VFightInvite fightInvite, bool bOther);

    // Real-name check and the rest (the brothers-group signals are the session's).
    void sigChecking(sendGiftData val, int flag);
    void sigUseSummonCard(QString userId);
    void sigOpenGodBrowser();
    void sigOpenPeakPkMenu(QString userId);
    void sigChangeAnchorRole();
    void sigShowGiftToast(QString text, QPoint pos);
    void sigCapture(bool visible);

protected:
    VLiveSession();

    std::unique_ptr<VFansModel> fansModel;
    std::unique_ptr<VFansModel> fansModel2;

private:
    friend class VInstanceOwner;
    bool m_enteringRoom = false;
    bool m_leftRoom = false;
    // Server clock: the server's time at the last heartbeat and the local time then.
    qint64 serverTimeMs = 0;
    qint64 localTimeMs = 0;
};
