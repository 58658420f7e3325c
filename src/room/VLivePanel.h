/*
 * Declares the room window, the meeting point for server pushes, user actions and video callbacks,
 * with much of the work handed to feature parts it owns. The parts hold a reference to the window
 * and reach it through the virtual members overridden here, so they need not depend on one
 * another. Pushes are dispatched through a table that maps an integer key to a member function,
 * and are connected while a room is open. The window outlives single rooms, so a generation
 * counter lets delayed work notice that its room is gone. Member order matters for both
 * construction and destruction.
 */
#pragma once

#include "EnterEffectInfo.h"
#include "HornInfo.h"
#include "ITRTCVideoRenderCallback.h"
#include "RocketBoxResult.h"
#include "stEnterRoom.h"
#include "stOpenUnionLive.h"
#include "VRoomHost.h"
#include "VRoomWindowApi.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

// Forward declarations keep the many widget and part headers out of everything that includes this
// one. The price is that code using the parts returned by the accessors below has to include their
// headers itself.
class KxPlayer;
struct ScrollBannerItem;
namespace QtPromise {
template <typename T> class QPromise;
} // namespace QtPromise
class FFPlayer;
class NobilityBubble;
struct MultiMicGameInfo;
class VRoomMultiMic;
struct MultiMicBoomInfo;
class QLabel;
class QMovie;
class QMyButton;
class QPushButton;
class RocketBoxWidget;
class Ui_VLivePanel;
class VCameraLoadingWidget;
class VCaptureWidget;
class VCommonCountDownTipsBox;
class VConnMicUserAvatars;
class VConnectMicBroadCast;
class VHosterLivePanel;
class VMoveAnimation;
class VOpenLiveOptions;
class VPlayerSlider;
class VProtoBufMessage;
class VRoomOptionPanel;
class VRoomPassword;
class VRoomGoLive;
class VRoomMic;
class VRoomPk;
class VRoomVisit;
class VRoomGifts;
class VRoomActivities;
class VRoomHeader;
class VRoomNotices;
class VRoomBanners;
class VRoomEntrance;
struct PKLevelInfo;
class VScrollAnimation;
class VSliderWidget;
class VStateRadioMessage;
class VTalentBroadCast;
class VUnionLivePanel;
class VideoConnetMicFailWidget;
class VideoRender;
class vAnnualBox;
class vAnnualBoxList;
class vAnnualBoxResult;
class vBanTips;
class vBlindBoxTaskPopup;
class vBonusBox;
class vBonusCheckWidget;
class vBonusCheckWidgetTigger;
class vChecking;
class vCraouselWidgetMgr;
class vFlashManager;
class vJointVideoWidget;
class vLoveBox;
class vRedEnveLopeBox;
class vRedEnvelopeExplain;
class vSendBonusWidget;
class vToastWidget;
struct SendGiftBroadCast;
struct SendStampBroadCast;
struct stHeadStampBroadcast;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;
class VImMsg;
class VRoomChat;

// The room window: one instance from login to exit, shown per room.
class VLivePanel
    : public QWidget
    , public liteav::ITRTCVideoRenderCallback
    , public VRoomHost
    , public VRoomWindowApi
{
    Q_OBJECT
    Q_INTERFACES(VRoomWindowApi)
public:
    // Leaves a window that is fully wired but not shown; the single-step init methods below are
    // called from here in an order they depend on.
    explicit VLivePanel(QWidget* parent = nullptr);
    // Defined out of line because the unique_ptr members point to types that are incomplete in
    // this header; their deleters need the full types. A defaulted destructor here would not
    // compile for files that include just this header.
    ~VLivePanel() override;

    // Centres a widget on the middle column, yOffset pixels lower.
    void moveToCenter(QWidget* widget, int yOffset = 0) override;
    // Places every child that floats over the form.
    void locateWidgets() override;
    // A brothers group arrived in the room (the live manager forwards the push).
    void onBroGroupArrival(int protoId, VProtoMsgPtr pbMsg) override;
    // Activity pushes the live manager hands on, and the banner tips reload.
    void onActivityHoldingTimeNotify(VProtoMsgPtr pbMsg) override;
    void onRoomBuoyInfo(VProtoMsgPtr pbMsg) override;
    void refreshBannerTips() override;
    // The entry and leave pushes and the entrance lanes: forwards to the entrance part.
    void showEnterEffect(VProtoMsgPtr msg);
    // The effect info is taken by value, so the callee may change or keep its copy without
    // touching the caller's.
    void showEnterCar(const QString& carId, EnterEffectInfo info);
    void showEnterAwardEffect(VProtoMsgPtr msg);
    void showEnterFunLevelEffect(VProtoMsgPtr msg);
    void insertEnterRoomLine(VProtoMsgPtr msg);
    // Valid once the constructor has run initEntrance(), which is a late step; a call before that
    // dereferences a null pointer.
    VRoomEntrance& entrancePart() const { return *m_entrance; }

private:
    // Private here yet callable through a base reference if the base declares it public, since
    // access is checked against the static type. The same goes for the other private overrides:
    // the parts use them as host calls, while holders of a VLivePanel cannot.
    void setOnlineCount(int count) override;

public:
    // Passes the red-envelope skin value on to the gift bar and the envelope box.
    void setBonusButtonState(int state);

    // Media: frames on the engine's thread, the anchor's main render, http(s) media only, the joint box bar.
    void onRenderVideoFrame(const char* userId, liteav::TRTCVideoStreamType streamType,
                            liteav::TRTCVideoFrame* frame) override;
    // A const query, so it can be asked without changing which stream a render shows.
    bool pkVideoShown() const;
    // Changes the anchor id alone; m_roomId and m_unionId keep their values. setShownRoom() takes
    // the three ids together.
    void setAnchorId(const QString& anchorId) { m_anchorId = anchorId; }
    void adjustVideoRender(const QString& mainUserId) override;
    static bool isWebMediaUrl(const QString& url);
    // Static and returning a plain pointer, so it works without a window at hand and passes no
    // ownership to the caller.
    static vJointVideoWidget* jointVideoWidget();
    // The flag defaults to false, so callers that handle a broadcast have to say so explicitly.
    void jointVideoWidgetUpdate(VProtoMsgPtr pbMsg, bool bFromBroadcast = false);
    // Returns a QString copy, so a caller's group name does not change if the window later sets
    // another.
    QString voiceSettingsGroup() const { return m_voiceGroup; }

    // The room's pushes from the websocket: connected while a room is open.
    // A push still queued when the room is left is dropped.
    void connectRoomPushes() override;
    // Separate from connectRoomPushes(), so a change to one set of connections has to consider
    // whether the other one is affected.
    void connectGiftValues() override;
    void disconnectRoomPushes() override;
    // The connection handle converts to true while the connection exists and to false for a
    // default-made handle or after a disconnect, so no extra flag has to be kept in step.
    bool roomPushesConnected() const { return bool(m_roomPushConnection); }
    // The push name that holds a key of the push table (empty when none), and
    // how many pushes the table's handlers have run.
    QString registeredPush(int key) const { return m_broadcastNames.value(key); }
    // Plain counter read; comparing the value before and after a push tells whether a handler of
    // the table ran.
    int handledPushes() const { return m_handledPushes; }
    // Grows at every room entry and leave; a continuation that captured an
    // older value belongs to a room no longer shown and does nothing.
    int roomGeneration() const override { return m_roomGeneration; }
    // Room entry and leave start a new generation.
    void advanceRoomGeneration() override { ++m_roomGeneration; }
    // The online count of the configured room, when that room is cached.
    static void setRoomOnlineCount(int count);
    // A voice room's id without its "AU" or "A" prefix.
    static QString getRealRoomId(const QString& roomId);
    // The entering and leaving part behind the room entry and leave members.
    VRoomVisit& visitPart() const { return *m_visit; }

    // Chat column: sending, the room's IM lines, the chat pages and the horns (forwards to the chat part).
    static bool isSpeakAllowed(const QString& text);
    static QString formatActivityFaces(const QString& name);
    void loadChatWeb();
    void loadWebPublic();
    // Takes a JSON object, where insertPublicChatText() takes the text and a bubble URL. The
    // public and web variants are overrides, so the parts can call them through the host; the
    // private-chat ones are reachable just through the window itself.
    void insertPublicChat(const QJsonObject& json) override;
    void insertPrivateChat(const QJsonObject& json);
    void insertWebPublic(const QJsonObject& json) override;
    void insertPublicChatText(const QString& text, const QString& bubbleUrl) override;
    void insertPrivateChatText(const QString& text, const QString& bubbleUrl);
    void insertWebPublicText(const QString& text, const QString& bubbleUrl) override;
    void clearPublicChat();
    void clearWebPublic() override;
    void onPublicChatWebAction(const QString& text);
    void handleWebPublicMessage(const QString& text);
public slots:
    // The shared pointer keeps the message alive for as long as the slot runs, even if the sender
    // lets go of its own reference.
    void sltNewLiveRoomMsg(QSharedPointer<VImMsg> message);
    void sltShowPrivateMsg(const QString& userId, const QString& message, bool bReceive);
    void sltShowMessage(const QString& text, bool modal);
    void sltSendGroupMsg_Judge();
    void sltSendGroupMsg();
    void sltSendPrivateGroupMsg_Judge();
    void sltSendGroupMsg_Private();
    void sltToSendFriText(const QString& userId);
    void sltQuickInputClick(const QString& text);
    void sltQuickInputPrivateClick(const QString& text);
    void sltAddHundredMsg(const QJsonObject& json);
    void sltReceiveFromWebPage(const QString& text);
    void sltShowInvitationFriendToRoom(const QString& userId);
    void sltShowThousandBroadcast(const HornInfo& info);

private:
    // Called after the public web page is initialised and loaded, and before the chat pages are
    // set up.
    void initChat();
    // What the chat part asks of the window.
    void openBannerResult(const QString& targetId, const QString& activityId) override;
    void showHeadlineResult(const QString& targetId) override;
    void showAnnualBoxResult(const QString& activityId) override;
    void openPeakPkMenu(const QString& userId) override;

signals:
    // Relayed from the chat part's signal of the same name, as are the horn signal and the two
    // send signals below; constructMembers() makes the connections. Emitting the part's signal is
    // enough to reach listeners of the window.
    void sigThousandBroadcast(HornInfo info);
    // Relayed from the banners part. The struct travels by value, so a listener gets data that
    // does not depend on the sender's object.
    void sigRocketBoxResult(RocketBoxResult info);
    void sigHornBroadcast(HornInfo info);
    void sigAfterEnterRoom(bool bCheckFightRoom);
    void sigLocateLater();
    void sigChangeTodayPop(QString txt);
    void sigSendGroupMsg();
    void sigSendGroupMsg_Private();
    void sigSubRenderCheckPK();

public slots:
    // Room entry and leave.
    void sltClose();
    void sltForceOffLine(const QString& message);
    void sltForceStopRoom(const QString& message);
    void sltRoomDisconnect();
    // The entry slots share the stEnterRoom description by const reference, so a step that has to
    // change it must work on its own copy.
    void sltEnterRoom(const stEnterRoom& info);
    void sltEnterRoomByPanel(const stEnterRoom& info);
    // Takes the loose values where sltEnterRoomByPanel() takes a ready stEnterRoom.
    void sltEnterRoomByPanelExt(const QString& anchorId, bool bCheckFightRoom, E_IntoRoomType intoRoomType);
    void sltEnterRoomResult(const stEnterRoom& info);
    void sltAfterEnterRoom(bool bCheckFightRoom);
    void sltStartPlayback(const stEnterRoom& info);
    void sltStopPlayback();
    void sltCloseLiveRoom(bool bForce);
    // Overloaded with the version without arguments below, so a pointer-style connect() cannot
    // name it plainly and needs qOverload<bool>(&VLivePanel::sltCloseLive) or a lambda.
    void sltCloseLive(bool bPlayback);
    void sltCloseLive();
    void sltCloseUnionLive();
    void sltSetPanelStatusInOpenLive(bool bAudience, bool bPlayback);
    // With the default argument moc also registers a version without parameters, so a text-based
    // connection may use either signature. Removing the default would break such connections at
    // run time, not at compile time.
    void sltSetPanelStatusInCloseLive(bool bPlayback = false);
    void sltInputRoomPassword(const QString& password);
    // Takes the push id together with the message; the handlers in the push table are stored under
    // integer keys and receive just the message.
    void sltRecvBroadCast(int protoId, VProtoMsgPtr pbMsg);

    // Layout.
    void sltLocateLater();
    void sltShowConnectMicVideo();
    void sltMaxOrNormal();

    // Volumes and devices.
    void sltSoundVoiceValue(int value);
    void sltMicroPhoneVoiceValue(int value);
    void sltBGMVoiceValue(int value);
    void sltSwitchCam(int index);
    void sltSwitchSpeak(int index);
    void sltSwitchMic(int index);

    // Video areas.
    void sltSDKRemoteAvailable(const QString& userId, bool available);
    void sltSDKRemoteUserEnter(const QString& userId);
    void sltSDKRemoteUserLeave(const QString& userId);
    void sltSDKLocalCameraReady(bool ready);
    void sltCameraOpenFailed();
    void sltHideConnectMicVideo();
    void sltPlayback(const QImage& image);

    // Room header: bodies in the header part.
    void sltConcernButton();
    void sltChangeTodayPop(const QString& txt);
    void sltShowInfoUI_UpLive();
    void sltHideInfoUI_DownLive();
    void sltShowUserInfoEx(const QString& userId, bool bSelf);
    void sltShowUserInfo(const QString& userId);
    void sltOpenUnionGrade();
    void sltOpenGradeIntroduce();
    // Both a slot and a virtual override, so it can be reached by a signal and by a part calling
    // through the host. Keep the signature in step with the base, or the override stops compiling.
    void sltSetLabelLocation(const QString& location) override;
    void sltRestoreTyrantData();
    void sltClearTyrantData(int flag);
    void sltUseSummonCardHandle(const QString& userId);
    void sltGiftBroadCast(const SendGiftBroadCast& gift);
    // Default arguments are chosen by the static type of the call. A caller holding a base
    // reference gets the default written in the base declaration, so the two have to agree.
    void sltSummonEnterRoomHandle(const QString& userId, const QString& userName, int index, int borLevel,
                                  const QString& groupName, bool isShow,
                                  const QString& broMedalIcon = QString()) override;
    void refreshFollowButton() override;
    void clearRoomInfo() override;
    void updateRoomTitle(const QString& unionId) override;
    // Runs after the header's nobility step and before its fans and tyrant steps; the constructor
    // fixes that order.
    void initGuards();
    void locateTopWidgets();
    // The header part is created in constructMembers(), so this is usable for the rest of the
    // construction; its form widgets arrive a little later through setForm().
    VRoomHeader& roomHeader() const { return *m_header; }

    // Going live: forwards to the going-live part.
    void sltOpenAnchorOptionPanel();
    void sltOpenHosterOptionPanel();
    void sltOpenLive();
    void sltOpenUnionLive();
    // The description is passed by value through this slot and openUnionLiveCore(), so filling in
    // fields at one stage does not alter the caller's object.
    void sltOpenUnionLiveExt(stOpenUnionLive openUnionLive);
    void sltHosterJoinRoom();
    void sltHosterJoinRoomExt(stOpenUnionLive openUnionLive);

public:
    void chooseImageFile();
    // The part stays owned by the window; the reference is good until the window's members are
    // destroyed.
    VRoomGoLive& goLivePart() const { return *m_goLive; }

private:
    // Not a slot, unlike the public entry points above, so it cannot be the target of a text-based
    // connection.
    void openUnionLiveCore(stOpenUnionLive openUnionLive);
    void hosterJoinRoomCore(stOpenUnionLive openUnionLive);
    // The going-live host members; the rest are window members of the same name.
    void setRoomIds(const QString& roomId, const QString& unionId) override;
    void requestPkBoxInfo(const QString& groupId) override;
    void showOpenLiveStatus() override;
    void setMicMuted(bool muted) override;

public slots:
    // Mic connection.
    void sltMasterSetMic();
    void sltAudienceUpMicSuccess(const QString& userId);
    void sltAudienceDownMicSuccess(const QString& userId);
    void sltHosterUpMicSuccess(const QString& userId);
    void sltHosterDownMicSuccess(const QString& userId);
    void sltMicListUpdated();
    void sltLiveListUpdated();
    void sltApplyUpLive();
    void sltControlMic(bool flag);
    void sltAskMsgToConnetMic(const QString& nickName);
    void sltRequestConnectMic(int connType);
    // Adds the anchor id and an invite flag to the connection type that sltRequestConnectMic()
    // takes.
    void sltConfirmRequestConnectMic(int connType, const QString& anchorId, bool bInvite);
    void sltConnectMicSwitchCamera(const QString& userId, int connType, const QString& cameraId);
    void sltConnectMicPushStream(const QString& userId);
    void sltConnectMicStopStream();
    void clearMicRows();
    void closeConnMicCamera();

private:
    void connectMicPart();

public slots:
    // PK and pranks.
    void sltAdjustPkLevel(bool shown);
    void sltSetPkWarn(bool bStop, bool bMainOrSub);
    void sltpkKillRemindTips(bool isHide);
    void sltSubRenderCheckPK();
    void sltTimeoutPkItem();
    void sltPrankPanelPushButton();
    // The constructor step initGradesAndOptions() connects this and sltPrankPanelPushButton() by
    // text. Renaming either one compiles but cuts the connection silently, apart from a run-time
    // warning.
    void sltPrankPeer(const QString& peerId, bool isPeak);
    void sltSendOrRecvPrankMenu(const QJsonObject& json);
    void sltSelectedPrankItem(const QJsonObject& json, const QString& content);
    void sltPrankMenuOpen(const QString& userId);
    void sltOpenPeakPkMenu(const QString& userId);
    void sltPkCheck();
    void sltSetPanelStatusPreStartPk();
    void sltSetPanelStatusInStartPk();
    // An override that parts can call through the host, next to the status slots that cannot be
    // reached that way.
    void startPkPanel() override;
    void closePkPanelNow() override;
    void sltSetPanelStatusInClosePk(bool bMustIsAudience);
    void sltStartPKVideo();
    void sltEndPKVideo();
    void sltConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg);
    void sltPKResultStopForPunishment();
    void sltFinallyTenS();
    void sltChangePkLevelInfo(const PKLevelInfo& info);
    void handlePkPropMessageBroadcast(VProtoMsgPtr pbMsg);
    bool getPkLevelSwitch() const;
    void requestAnnualPkInfos();
    void fitVideoWidth();
    // The part is among the first members declared, so it is destroyed late, after the form and
    // the parts declared below it.
    VRoomPk& roomPk() const { return *m_pk; }

    // Effects, banners, activities.
    void showGodActivityNotice(VProtoMsgPtr pbMsg);
    void sltGodCountdownHandle();
    // Connected in initBoxes() to the signals manager, right after the video flash layer is
    // created. The god animation slot below is hooked up in the same place.
    void sltActivityAnimationStart(const QString& fileName);
    void sltGodAnimation(const QString& fileName);
    void sltShowRoomTopFlash();
    void sltCloseRoomTopFlash();
    void showCharmLevelUpgrade(const QString& nickName, const QString& ignored, const QString& newCharmName,
                               int newCharmLevel);
    void showFunLevelUpgrade(const QString& nickName, const QString& ignored1, const QString& ignored2,
                             int newFunLevel);
    void handleRedPacketNotice(VProtoMsgPtr pbMsg);
    void loadLargeBanner();
    void updateHeadlinePartake(int source, const QString& nickName, const QString& roomId, bool isSelf) override;
    void sltOpenActivityWeb(const QString& url);
    void sltOpenBannerResult(const QString& targetId, const QString& activityId);
    void sltStartOfficialBroadcast(const QString& officialContent, int officialPlayCount);
    void sltStartTalentTimer(const QString& nickName, int nickTime);
    void sltShowRocketBoxResult(const RocketBoxResult& info);
    void sltPushButtonHeadLineBanner(const QString& openUrl);
    void sltActivityHeadlinePartake();
    void sltBlindBoxTaskBtnClick(const QString& openUrl);
    void sltHeadStampPublic(const stHeadStampBroadcast& info);
    void sltGiftBoxInfoUpdate();
    void handleWishPoolInfo(VProtoMsgPtr pbMsg);
    void handleWishPoolInfoBroadcast(VProtoMsgPtr pbMsg);
    void sltOptnWishPoolWidget();
    // Gifts and stamps.
    void sltSendGiftBroadCast(const SendGiftBroadCast& gift);
    void sltSendStampBroadCast(const SendStampBroadCast& stamp);
    // The one gift method in this group that returns a value, so its result has to travel by
    // direct call; a signal connection would discard it.
    int recordGiftTime(const SendGiftBroadCast& gift);
    void handleGiftEffect(const SendGiftBroadCast& gift);
    void handleGiftBroadcast(const SendGiftBroadCast& gift);
    void showGiftMoveBanner(const SendGiftBroadCast& gift);
    void matchGiftManagerEntries(const QString& giftId);
    void buildLuckyGiftLine(const SendGiftBroadCast& gift);
    void buildGiftLine(const SendGiftBroadCast& gift);
    void playGiftAnimation(const QString& giftId);
    VRoomGifts& roomGifts() const { return *m_gifts; }
    VRoomActivities& roomActivities() const { return *m_activities; }

    // Rain and red-envelope pushes.
    void handleRoomRainInfo(VProtoMsgPtr pbMsg);
    void handleRoomCornerRainInfo(VProtoMsgPtr pbMsg);
    void handleRainAwardBroadcast(VProtoMsgPtr pbMsg);
    void handleRainPublishBroadcast(VProtoMsgPtr pbMsg);
    void handleRoomRedPacketRainResult(VProtoMsgPtr pbMsg);

    // A developer's hooks, reached only by name: sample data into the real display code.
    void sltTestRain();
    // Being slots puts these hooks into the meta-object, which is what lets
    // QMetaObject::invokeMethod() find them by name. Moving one out of the slots section compiles
    // and makes that lookup fail.
    void CPScrollBannerTest();
    void sltCpCarTest();
    void sltActivityRainMissTest();
    void sltActivityPopupTest();
    void sltBroSummonTest();
    void sltGodTest();

    // Multi-mic: two anchors' joined rooms and the multi-anchor room's flower bomb.
    void sltEvenWheatCheck();
    void sltSetPanelStatusPreStartEvenWheat();
    void sltSetPanelStatusInStartEvenWheat();
    void startEvenWheatPanel() override;
    // False by default; as a slot it is also registered without the parameter.
    void sltSetPanelStatusInCloseEvenWheat(bool bMustIsAudience = false);
    void sltStartEvenWheatVideo();
    void sltEndEvenWheatVideo();
    void updateEvenWheatTimerLabByJointWidget();

public:
    void updateBoomCountText();
    void handleMultiConnectMicDrumFlowerBoomBroadcast(const MultiMicBoomInfo& info);
    // Static, so it parses from the message alone and cannot touch the window. It returns by value
    // a struct that is just forward declared here, so callers need the full definition.
    static MultiMicGameInfo parseMultiMicGameInfo(VProtoMsgPtr pbMsg);
    // Returns a plain pointer where the other part accessors return references. It is set from
    // constructMembers() on; the caller must not delete it.
    VRoomMultiMic* multiMic() const { return m_multiMic.get(); }
    void handleInviteConnectMicBroadcast(VProtoMsgPtr pbMsg);

    // Lucky dragon, headline race and votes.
    void handleDragonTempleRankBroadcast(VProtoMsgPtr pbMsg);
    void handleDragonTempleJoinBroadcast(VProtoMsgPtr pbMsg);
    void handleDragonResultBroadcast(VProtoMsgPtr pbMsg);
    void handleParticipateResultBroadcast(VProtoMsgPtr pbMsg);
    void handleParticipateUserBroadcast(VProtoMsgPtr pbMsg);
    void handleRoomVoteBroadcast(VProtoMsgPtr pbMsg);
    void handleJoinVoteTicketBroadcast(VProtoMsgPtr pbMsg);

protected:
    // Installed on the window itself, the rain box, the envelope explanation and, if there is one,
    // the live logo label, so the watched object decides the case. Returning true swallows the
    // event before the target sees it. It can already be called during construction, since the
    // window installs it midway through.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // A top-level window may get its resize and move events outside the code that asked for them,
    // so floating children are placed from the current sizes instead of remembered ones.
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using BroadcastHandler = void (VLivePanel::*)(VProtoMsgPtr);

    // Construction steps.
    void constructMembers();
    void initToast();
    void initPkLevelAndHelp();
    void initSplitters();
    // Shows and enables the microphone device controls, or hides and disables them.
    void setMicControlsVisible(bool visible);
    // Follows initConnectMic() in the constructor, before the title and banner widgets are
    // touched.
    void initVideoParamControls();
    void initSkinLabels();
    void initAnnualBox();
    void initTitleBar();
    void makeConnections();
    // Reads the height of m_mainRender, so it must run after the constructor points that at the
    // form's camera widget.
    void initVideoArea();
    void connectVideoSignals();
    void initOpenLiveDialogs();
    void initServiceButtons();
    void updateServiceButtons();
    void initBanners();
    // Sets up the rocket, capture, rain, explanation and love boxes and creates the video flash
    // layer, which is null before. It also runs initCountDownTips(), so that step is not called
    // from the constructor itself.
    void initBoxes();
    void initCountDownTips();
    void initGradesAndOptions();
    // Called from initGradesAndOptions() directly after m_roomOptionPanel is made and given its
    // parent; it has no panel to connect earlier.
    void connectRoomOptions();
    // Also moves the close-live button into the title. It must run before
    // connectOpenLiveControls().
    void findOpenLiveControls();
    void connectOpenLiveControls();
    void connectMicAndNotices();
    void initChatCombo();
    void initMicLists();
    // Creates the entrance part and the talent broadcast, then has the mic part build its widgets
    // in the left column and the camera container.
    void initEntrance();
    void connectRoomEntry();
    void initNoticeLabels();
    void connectAnchorPanel();
    void connectPlayback();
    void initFeatures();
    void initBlindBoxPopup();
    void initBonusBox();
    void initBanTips();
    void initDragon();
    void initPkBox();
    void initBroGroup();
    void initChecking();
    void initLargeBanner();
    void initCarousel();
    void initRoomEffects();
    void initRoomGifts();
    void initPkMoveItem();
    void initCapture();
    void onMaskBanInfo(const QString& userId, int maskTime);
    void onOpenBonusBox(const QString& id);
    // Takes a one-time snapshot of the window's geometry for the global configuration.
    void writePcInfo();

    // The prank list of an anchor, for the PK part and the room's page.
    void requestPrankMenu(const QString& targetId, bool peer) override;

    // Features whose behaviour lands with the room's later parts.
    void registerBroadcastHandlers();
    // Comes after the splitters are set up; the handlers that precede it in this group are
    // registered much earlier, before any chat page loads.
    void initConnectMic();
    void linkBannerWindow();
    void fillCameraList();
    void initPk();
    void initEvenWheat();
    void initMultiAnchor();
    void openSendBonus();
    void openCamera();

    // Audio devices and volumes.
    void initVoiceSettings();
    // Shared by sliders that pair with a button; kind and guarded are what distinguish one
    // slider's set-up from another's.
    void initVolumeSlider(VSliderWidget* slider, QMyButton* button, int kind, bool guarded);
    void fillMicList();
    void fillSpeakList();
    void writeVoiceSettings();

    // Layout.
    void locatePkWidgets(QWidget* cam);
    void locateVideoHalves(QWidget* cam);
    void locatePopups(QWidget* cam);
    void locateEvenWheatWidgets(QWidget* cam);
    void locateFloatingEntry();
    // The windows of its own that float over the room window and show with it.
    QList<QWidget*> floatingLayers() const;
    void placeSkinLabels();
    void setSkinLabelsShown(bool shown);
    // Works with m_dormant, which holds the current state, and m_pausedMovies, which holds the
    // movies concerned.
    void setDormant(bool dormant);
    void refreshSkin();
    void placeNoAnchorLabel();
    void placeVideoOverlays();
    void locateMultiAnchorWidgets();

    // Video areas: which user's stream each render shows.
    enum class SubRenderChange
    {
        // The result type of placeRemoteVideo(), bindSubRender() and rebindSubRender(), so the
        // outcome can be passed up and the caller can decide what to do about it in one place.
        None,
        Replaced,
        Bound
    };
    SubRenderChange placeRemoteVideo(const QString& userId, bool available);
    bool isRoomSideUser(const QString& userId) const;
    SubRenderChange bindSubRender(const QString& userId, bool flag);
    // Gets the id of the user now shown in the sub render as well as the new one, since the two
    // have to be compared. rebindMainRender() mirrors it but reports nothing back.
    SubRenderChange rebindSubRender(const QString& userId, const QString& subUid, bool flag);
    void bindMainRender(const QString& userId, bool flag);
    void rebindMainRender(const QString& userId, const QString& mainUid, bool flag);
    // The boolean tells the caller whether the leaving user concerned the renders;
    // releaseSubRender() has no such answer.
    bool releaseLeavingUser(const QString& userId);
    void releaseSubRender(const QString& subUid);
    void playServerVideo(const QString& url);
    void releaseRenders();

private slots:
    // The program ends: the window really closes.
    void quitForExit();

private:
    // Handlers of the room's push table, one per push name.
    void onEnterRoomBroadcast(VProtoMsgPtr pbMsg);
    void onLeaveRoomBroadcast(VProtoMsgPtr pbMsg);
    void onStampBroadcast(VProtoMsgPtr pbMsg);
    void onInviteActionBroadcast(VProtoMsgPtr pbMsg);
    void onFightRandomFailBroadcast(VProtoMsgPtr pbMsg);
    void onFightSpecialBroadcast(VProtoMsgPtr pbMsg);
    void onFightRankInfo(VProtoMsgPtr pbMsg);
    void onFightWinInfoBroadcast(VProtoMsgPtr pbMsg);
    void onFleeFightBroadcast(VProtoMsgPtr pbMsg);
    void onFightHeartBeatBroadcast(VProtoMsgPtr pbMsg);
    void onRoomACRocketBoxInfoVo(VProtoMsgPtr pbMsg);
    void onAnnualCeremonyHornVo(VProtoMsgPtr pbMsg);
    void onHornBroadcast(VProtoMsgPtr pbMsg);
    void onOpenBoxResult(VProtoMsgPtr pbMsg);
    void onActivityAwardNotifyBroadcast(VProtoMsgPtr pbMsg);
    void onActivityNotifyBroadcast(VProtoMsgPtr pbMsg);
    void onLuckyBagDoubleTipsBroadcast(VProtoMsgPtr pbMsg);
    void onActivityHeadFrameBroadcat(VProtoMsgPtr pbMsg);
    void onActivityEndResultList(VProtoMsgPtr pbMsg);
    void onRoomVoteBroadcast(VProtoMsgPtr pbMsg);
    void onJoinVoteTicketBroadcast(VProtoMsgPtr pbMsg);
    void onRoomCornerRainInfo(VProtoMsgPtr pbMsg);
    void onHongBaoRainStartBroadcast(VProtoMsgPtr pbMsg);
    void onHongBaoRainAwardBroadcast(VProtoMsgPtr pbMsg);
    void onHongBaoRainOpenResultBroadcast(VProtoMsgPtr pbMsg);
    void onAnimationBroadcast(VProtoMsgPtr pbMsg);
    void onPkPropUseBroadcast(VProtoMsgPtr pbMsg);
    void onBannerTip(VProtoMsgPtr pbMsg);
    void onRoomRedPacketInfo(VProtoMsgPtr pbMsg);
    void onRedPacketNotice(VProtoMsgPtr pbMsg);
    void onRoomRedPacketRainInfo(VProtoMsgPtr pbMsg);
    void onRoomRedPacketRainResultNotice(VProtoMsgPtr pbMsg);
    void onRoomRedPacketRainResult(VProtoMsgPtr pbMsg);
    void onDragonTempleJoinBroadcast(VProtoMsgPtr pbMsg);
    void onDragonResultBroadcast(VProtoMsgPtr pbMsg);
    void onDragonTempleRankBroadcast(VProtoMsgPtr pbMsg);
    void onDragonRankTopOneBroadcast(VProtoMsgPtr pbMsg);
    void onHeadLineRoomComponent(VProtoMsgPtr pbMsg);
    void onParticipateUserBroadcast(VProtoMsgPtr pbMsg);
    void onParticipateResultBroadcast(VProtoMsgPtr pbMsg);
    void onFlashBannerBroadcast(VProtoMsgPtr pbMsg);
    void onActivityAwardResultBroadcast(VProtoMsgPtr pbMsg);
    void onActivityAwardResultInfo(VProtoMsgPtr pbMsg);
    void onLivePkBoxInfo(VProtoMsgPtr pbMsg);
    void onLiveOpenPkBoxResult(VProtoMsgPtr pbMsg);
    void onPkPropMessageBroadcast(VProtoMsgPtr pbMsg);
    void onWishPoolInfoBroadcast(VProtoMsgPtr pbMsg);
    void onWishPoolInfo(VProtoMsgPtr pbMsg);
    void onSuperStarbroadcast(VProtoMsgPtr pbMsg);
    void onRoomRainInfo(VProtoMsgPtr pbMsg);
    void onRainStartBroadcast(VProtoMsgPtr pbMsg);
    void onRainAwardBroadcast(VProtoMsgPtr pbMsg);
    void onRainPublishBroadcast(VProtoMsgPtr pbMsg);
    void onCPEffectBroadCast(VProtoMsgPtr pbMsg);
    void onFansIconInfo(VProtoMsgPtr pbMsg);
    void onConnectMicBoxInfo(VProtoMsgPtr pbMsg);
    void onInviteConnectMicBroadcast(VProtoMsgPtr pbMsg);
    void onUseSummonBroadcast(VProtoMsgPtr pbMsg);
    void onWeekStarCPEffectBroadCast(VProtoMsgPtr pbMsg);
    void onBannerTipList(VProtoMsgPtr pbMsg);
    void onChoosePeakedPkPrankBroadcast(VProtoMsgPtr pbMsg);
    void onHeatCardBroadcast(VProtoMsgPtr pbMsg);
    void onPrankCardBroadcast(VProtoMsgPtr pbMsg);
    void onMultiConnectMicDataInfo(VProtoMsgPtr pbMsg);
    void onInviteMultiConnectMicBroadcast(VProtoMsgPtr pbMsg);
    void onMultiConnectMicScoreChangeBroadcast(VProtoMsgPtr pbMsg);
    void onMultiConnectMicDrumFlowerBoomBroadcast(VProtoMsgPtr pbMsg);
    void onMultiConnectMicDrumFlowerResultBroadcast(VProtoMsgPtr pbMsg);
    void onCombinationLuckyBagAnimationBroadcast(VProtoMsgPtr pbMsg);
    void onRoomAngelInfo(VProtoMsgPtr pbMsg);
    void onBlazingPublishBroadcast(VProtoMsgPtr pbMsg);
    void onAnnualPKInfos(VProtoMsgPtr pbMsg);
    void onWishAngelInfo(VProtoMsgPtr pbMsg);
    void onTrueLoveFreezeFrameBroadcast(VProtoMsgPtr pbMsg);
    // Joins a push name to a method of this class. Forming the pointer needs no object, but the
    // call does, in the form (this->*handler)(message). A new push needs a declaration with the
    // shared signature and a registration through here.
    void registerBroadcastHandler(const QString& name, BroadcastHandler handler);

    // Activity notices and award pushes.
    void handleActivityNotifyBroadcast(VProtoMsgPtr pbMsg);
    void handleActivityAwardNotifyBroadcast(VProtoMsgPtr pbMsg);
    void handleActivityEndResultList(VProtoMsgPtr pbMsg);
    void handleActivityHeadFrameBroadcat(VProtoMsgPtr pbMsg);
    void handleActivityAwardResultBroadcast(VProtoMsgPtr pbMsg);
    void handleActivityAwardResultInfo(VProtoMsgPtr pbMsg);
    // Static and without parameters, so its answer cannot depend on this window's members.
    static bool checkNoticeLevel();
    // Forwards of the banners part (VLivePanelBanners.cpp); the buoy and angel go to the activity part.
    void showRoomBuoy(VProtoMsgPtr pbMsg);
    void handleRoomAngelInfo(VProtoMsgPtr pbMsg);
    void handleRoomACRocketBoxInfoVo(VProtoMsgPtr pbMsg);
    void handleOpenBoxResult(VProtoMsgPtr pbMsg);
    void handleStampBroadcast(VProtoMsgPtr pbMsg);
    void handleAnimationBroadcast(VProtoMsgPtr pbMsg);
    void handleCPEffectBroadCast(VProtoMsgPtr pbMsg);
    void handleFlashBannerBroadcast(VProtoMsgPtr pbMsg);
    void showBroGroupArrival(VProtoMsgPtr pbMsg);
    void handleUseSummonBroadcast(VProtoMsgPtr pbMsg);

    // PK box, prop and prank pushes, and the effect queue and heat card the parts ask of the window.
    void handlePkPropUseBroadcast(VProtoMsgPtr pbMsg);
    void queueEffect(const FlashEffectItem& item) override;
    void updateHeatCard(double value) override;

    // Notices, user standing and live state pushes (VLivePanelNotices.cpp): bodies in the notices part.
    void onCommonBroadCast(VProtoMsgPtr pbMsg);
    // Split from the on... method of the same push: the on... one has the table's signature and
    // role, and this one can also be called directly with a message.
    void handleCommonBroadCast(VProtoMsgPtr pbMsg);
    void showFunLevelUpgradeBanner(const QString& nickName, const QString& levelName, int level, const QString& roomId);
    void onNobleBroadcastResult(VProtoMsgPtr pbMsg);
    void handleNobleBroadcastResult(VProtoMsgPtr pbMsg);
    void onUserGuardBroadcast(VProtoMsgPtr pbMsg);
    void handleUserGuardBroadcast(VProtoMsgPtr pbMsg);
    void onUserLevelChangeBroadcast(VProtoMsgPtr pbMsg);
    void handleUserLevelChangeBroadcast(VProtoMsgPtr pbMsg);
    void onRoomInnerFinishNotice(VProtoMsgPtr pbMsg);
    void handleRoomInnerFinishNotice(VProtoMsgPtr pbMsg);
    void onIngotsDealBroadcast(VProtoMsgPtr pbMsg);
    void handleIngotsDealBroadcast(VProtoMsgPtr pbMsg);
    void onOpenLiveBroadcast(VProtoMsgPtr pbMsg);
    void handleOpenLiveBroadcast(VProtoMsgPtr pbMsg);
    void onLiveScreenBroadcast(VProtoMsgPtr pbMsg);
    void onLiveRoomControlMicBroadcast(VProtoMsgPtr pbMsg);
    void onSpeakSwitchBroadcast(VProtoMsgPtr pbMsg);
    void onTalentTimeBroadcast(VProtoMsgPtr pbMsg);
    void onRoomActionBroadcast(VProtoMsgPtr pbMsg);
    void onUpdateJobIdActionBroadcast(VProtoMsgPtr pbMsg);
    void onLiveRoomTotalTyrantBroadcast(VProtoMsgPtr pbMsg);
    void onRealNameTipBroadcast(VProtoMsgPtr pbMsg);
    void onShutDownAnchorVoiceBroadcast(VProtoMsgPtr pbMsg);
    // The room host's notices members.
    void queueScrollBanner(const ScrollBannerItem& item) override;
    void showFunLevelUpgradeLine(const QString& nickName, int level) override;
    void showCharmLevelUpgradeLine(const QString& nickName, const QString& charmName, int level) override;
    void setLiveGrade(int grade) override;
    void reloadBanners() override;

    // The entering and leaving part, made with the form; what it asks of the window.
    void initRoomVisit();
    // The overrides from here on are the steps the entering and leaving part asks for through the
    // host. That part decides the order, so a change to one body has to hold for both entering and
    // leaving a room.
    void prepareRoomLayout(bool unionRoom) override;
    void refreshRoomData() override;
    void loadRoomData(const QString& roomId, const QString& anchorId, bool playback) override;
    void loadLiveRoomData(const QString& roomId, const QString& anchorId, bool playback) override;
    // Hands over anchor, room and union id in one call, so the shown room does not pass through a
    // state with ids from two rooms. The argument order is anchor first, whereas setRoomIds()
    // takes room and union; as they are all strings, a mix-up compiles.
    void setShownRoom(const QString& anchorId, const QString& roomId, const QString& unionId) override;
    void hideFollowButton() override;
    void keepVolumes() override;
    void clearMultiMic() override;
    void closeRoomPopups() override;
    void closeGuardPopups() override;
    void closeOwnVideo() override;
    void clearMicLists() override;
    void hideMicAvatars() override;
    void openMicAvatars(bool resetHost, bool clickable) override;
    void closePkOfRoom() override;
    void resumePkOfRoom() override;
    void resetPkMoveItem() override;
    void timeoutPkItem() override;
    void refillCameraList() override;
    void clearRoomChat(bool withCarousel) override;
    // The flag tells whether a room was open before, which separates a first entry from a switch
    // between rooms.
    void resetRoomRenders(bool wasInRoom) override;
    void clearTalent() override;
    void resetRoomWidgets() override;
    void prepareQuickInputs() override;
    void hideQuickInputs() override;
    void splitChatLater() override;
    void refreshWishPool() override;
    void requestActivityRainInfo() override;
    void requestRoomAngelInfo() override;
    void announceRoomEntered(bool bCheckFightRoom) override;
    void requestAnnualRainInfo() override;
    void showHosterOnMic(const QString& userId) override;
    bool takeGiftPanelRequest() override;
    void refreshDragon() override;
    void requestRoomRedPackets() override;
    void setBonusSkin(int skin) override;
    void hideGoLivePanels() override;
    void showRoomBanners() override;
    void hideRoomBanners() override;
    void requestHeadLine(const QString& roomId) override;
    void clearLiveQueue() override;
    void hideRoomOptionPanel() override;
    void closeRoomBoxes() override;
    void closePkViewsAndBoxes() override;
    void closeRoomEffects() override;
    void reloadChatPages() override;
    // The member behind the popup starts as null, so callers must be ready for a null result until
    // the popup has been created.
    vBlindBoxTaskPopup* blindBoxTaskPopup() const override;
    void requestRoomBase(const QString& roomId, const QString& unionId) override;
    void updatePkState(bool force);
    void closeUnionLiveWidgets();
    void closeUnionLiveWidgetsEx();
    void requestConnectMicBoxInfo() override;

private:
    // The room host: the form's widgets the feature parts place their children in.
    QWidget* roomWindow() override { return this; }
    // Defined in a source file because Ui_VLivePanel is incomplete here, whereas roomWindow() can
    // simply return this. The parts get plain QWidget pointers and so do not depend on the form's
    // type.
    QWidget* cameraContainer() const override;
    QWidget* midColumn() const override;
    QWidget* pkLevelWidget() const override;
    // What the header part asks of the window.
    void announceTodayPop(const QString& figure) override;
    void setRepeatWinAllowed(bool allowed) override;
    // The rocket, capture, PK, rain, love and countdown boxes.
    void closeCornerBoxes();

    // The PK and gift parts; the activity, mic and multi-mic parts below keep their places too.
    std::unique_ptr<VRoomPk> m_pk;
    // Members are destroyed in reverse order of declaration. This part, m_pk, m_activities and
    // m_mic stand above m_form and so outlive it, which means their destructors must not reach for
    // the form through the window.
    std::unique_ptr<VRoomGifts> m_gifts;
    bool m_dormant = false;
    // QPointer becomes null when its movie is deleted, so an entry whose movie went away in the
    // meantime can be detected instead of dangling. Check each one before use.
    QList<QPointer<QMovie>> m_pausedMovies;
    std::unique_ptr<VRoomActivities> m_activities;
    // Points at the form's camera widget and is not owned. It is null until the constructor sets
    // it, about halfway through.
    VideoRender* m_mainRender = nullptr;
    // Created as children of the window and later moved into the camera container. Just the first
    // one gets a size and black background in initVideoArea(); the second is merely reparented,
    // which leaves it hidden.
    std::array<VideoRender*, 2> m_subRenders {};
    VCameraLoadingWidget* m_cameraLoading = nullptr;
    VCameraLoadingWidget* m_subCameraLoading = nullptr;
    // Full-size backdrop for the camera container, hidden at first. Its size is fixed once at the
    // container's size during construction.
    QLabel* m_videoBackground = nullptr;
    QPushButton* m_closeLiveButton = nullptr;
    // The going-live part's panels, which the room status shows and hides.
    VOpenLiveOptions* m_openLiveOptions = nullptr;
    // Obtained from m_goLive, like the panels around it, and not to be deleted here. That part is
    // declared near the end and destroyed early, so these pointers should not be used during
    // teardown.
    VUnionLivePanel* m_unionLivePanel = nullptr;
    VHosterLivePanel* m_hosterLivePanel = nullptr;
    // The mic part and its avatars widget.
    std::unique_ptr<VRoomMic> m_mic;
    // Comes from m_mic, but initOpenLiveDialogs() gives it a fixed width of 94 and the camera
    // container as its parent, so its place on screen depends on this class.
    VConnMicUserAvatars* m_connMicAvatars = nullptr;
    RocketBoxWidget* m_rocketBox = nullptr;
    VCaptureWidget* m_captureButton = nullptr;
    vRedEnveLopeBox* m_redEnvelopeRainBox = nullptr;
    vLoveBox* m_loveBox = nullptr;
    QSharedPointer<VCommonCountDownTipsBox> m_countDownTips;
    // Empty until initGradesAndOptions() fills it, so code that can run earlier has to test it.
    QSharedPointer<VRoomOptionPanel> m_roomOptionPanel;
    NobilityBubble* m_nobilityBubble = nullptr;
    VSliderWidget* m_speakerSlider = nullptr;
    VSliderWidget* m_micSlider = nullptr;
    VSliderWidget* m_bgmSlider = nullptr;
    // Null until initBoxes() creates it in the camera container; the animation slots are connected
    // after that.
    vFlashManager* m_videoFlash = nullptr;
    VConnectMicBroadCast* m_connectMicBroadCast = nullptr;
    std::unique_ptr<VideoConnetMicFailWidget> m_videoConnMicFail;
    std::unique_ptr<VRoomPassword> m_roomPassword2;
    vRedEnvelopeExplain* m_redEnvelopeExplain = nullptr;
    vBanTips* m_banTips = nullptr;
    vBonusBox* m_bonusBox = nullptr;
    // QSharedPointer fixes its deleter when the object is handed to it, so incomplete types do no
    // harm here, unlike with the unique_ptr members. It may also be empty, so test it before use.
    QSharedPointer<vSendBonusWidget> m_sendBonus;
    QSharedPointer<vBonusCheckWidget> m_bonusCheck;
    QSharedPointer<vBonusCheckWidgetTigger> m_bonusCheckTigger;
    vAnnualBox* m_annualBox = nullptr;
    vAnnualBoxList* m_annualBoxList = nullptr;
    QSharedPointer<vAnnualBoxResult> m_annualBoxResult;
    // Has to stay directly usable before ui is initialised: members are initialised in declaration
    // order, whatever the constructor's list says. Swapping the two lines would bind ui to a null
    // pointer's target.
    std::unique_ptr<Ui_VLivePanel> m_form;
    Ui_VLivePanel& ui;
    // Two flags, because closing takes time: one can mark that it has begun while the other still
    // says it is not finished.
    bool m_closing = false;
    bool m_closed = false;
    // Frames arrive on the engine's thread while the widgets live on the main thread. The mutex is
    // not recursive, so a method that holds it must not call another that locks it, or the thread
    // blocks itself.
    QMutex m_renderMutex;
    vFlashManager* m_effectLayer = nullptr;
    VScrollAnimation* m_scrollBanner = nullptr;
    VMoveAnimation* m_moveBanner = nullptr;
    VStateRadioMessage* m_officialBroadcast = nullptr;
    // Created and shown in initEntrance() as a child of the camera container; null before that.
    VTalentBroadCast* m_talentBroadcast = nullptr;
    bool m_openGiftPanelPending = false;
    // The volumes start at 0 as plain defaults, so a 0 read before initVoiceSettings() has run
    // says nothing about the user's setting.
    int m_speakerVolume = 0;
    int m_micVolume = 0;
    int m_bgmVolume = 0;
    // Kept apart from m_micVolume, so muting need not overwrite the level to return to.
    bool m_micMuted = false;
    QLabel* m_skinLabel1 = nullptr;
    QLabel* m_skinLabel2 = nullptr;
    QLabel* m_skinLabel3 = nullptr;
    // Three separate ids for the room shown. Being empty at the start, they can also mean that no
    // room has been set yet.
    QString m_anchorId;
    QString m_roomId;
    QString m_unionId;
    QLabel* m_noAnchorLabel = nullptr;
    QLabel* m_noAnchorUnionLabel = nullptr;
    QLabel* m_entryMarkLabel = nullptr;
    // Made without a parent and owned here, as is m_kxPlayer; both go away with the members,
    // before QWidget deletes the remaining child widgets.
    std::unique_ptr<FFPlayer> m_ffPlayer;
    VPlayerSlider* m_playerSlider = nullptr;
    std::unique_ptr<KxPlayer> m_kxPlayer;
    vToastWidget* m_toast = nullptr;
    QSharedPointer<QWidget> m_participate;
    vBlindBoxTaskPopup* m_blindBoxTaskPopup = nullptr;
    QSharedPointer<vCraouselWidgetMgr> m_carousel;
    // Stores pointers to member functions, so an entry stays valid for the life of the window and
    // has to be called on an object. Use value() or find() for a lookup: operator[] on a missing
    // key would insert a null handler.
    QMap<int, BroadcastHandler> m_broadcastHandlers;
    // Uses the same keys as the handler table and gives the readable push name for each;
    // registeredPush() reads it. The two maps have to be changed together.
    QMap<int, QString> m_broadcastNames;
    int m_handledPushes = 0;
    // Kept so that exactly this connection can be cut on leaving, without disturbing others
    // between the same objects. Overwriting it while connected would lose the handle and leave the
    // old connection alive.
    QMetaObject::Connection m_roomPushConnection;
    // Example: a request captures 4, then leaving makes it 5 and the next entry 6. When the reply
    // arrives, 4 differs from 6 and is dropped, even if the user came back to the same room, where
    // comparing room ids would let it through.
    int m_roomGeneration = 0;
    // Declared after m_form, so unlike m_pk or m_mic it is destroyed while the form object still
    // exists.
    std::unique_ptr<VRoomMultiMic> m_multiMic;
    QSharedPointer<vChecking> m_checking;
    // The banners part's strip.

    QString m_voiceGroup;

    // ---- part: notices ----
    std::unique_ptr<VRoomNotices> m_notices;

    // ---- part: banners ----
    // The banners part: effect and banner pushes, the brothers-group arrival, the banner strip.
    std::unique_ptr<VRoomBanners> m_banners;

    // ---- part: entrance ----
    std::unique_ptr<VRoomEntrance> m_entrance;

    // ---- part: header ----
    std::unique_ptr<VRoomHeader> m_header;

    // ---- part: chat column ----
    std::unique_ptr<VRoomChat> m_chat;

    // ---- part: going live ----
    std::unique_ptr<VRoomGoLive> m_goLive;

    // ---- part: entering and leaving ----
    std::unique_ptr<VRoomVisit> m_visit;
};
