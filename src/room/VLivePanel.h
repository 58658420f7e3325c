#pragma once

#include "EnterEffectInfo.h"
#include "HornInfo.h"
#include "ITRTCVideoRenderCallback.h"
#include "RocketBoxResult.h"
#include "stEnterRoom.h"
#include "stOpenUnionLive.h"
#include "VRoomHost.h"
#include "VRoomWindowApi.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTime>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class KxPlayer;
class KxPromiseError;
struct KxServerResponse;
struct ScrollBannerItem;
namespace QtPromise {
template <typename T> class QPromise;
} // namespace QtPromise
class FFPlayer;
class NobilityBubble;
struct MultiMicGameInfo;
struct OnlineBroGroupInfo;
class VRoomMultiMic;
struct MultiMicBoomInfo;
class QComboBox;
class QLabel;
class QMovie;
class QLineEdit;
class QMyButton;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class RocketBoxWidget;
class Ui_VLivePanel;
class VCameraLoadingWidget;
class VCaptureWidget;
class VCommonCountDownTipsBox;
class VConnMicUserAvatars;
class VConnectMicBroadCast;
class VConnectMicResult;
class VDisMicDialog;
class VDynamicCarWidget;
class VDynamicEnterWidget;
class VGuardsHelp;
class VGuardsSuggest;
class VGuardsWidget;
class VHornChat;
class VHosterLivePanel;
class VMoveAnimation;
class VNobilityList;
class VOpenLiveOptions;
class VPlayerSlider;
class VProtoBufMessage;
class VRoomOptionPanel;
class VRoomPassword;
class VRoomMic;
class VRoomPk;
class VRoomVisit;
class VRoomGifts;
class VRoomActivities;
struct PKLevelInfo;
class VScrollAnimation;
class VSliderWidget;
class VStateRadioMessage;
class VTalentBroadCast;
class VTalkToPrivateDelegate;
class VTyrantList;
class VUnionChannelChooser;
class VUnionLivePanel;
class VBannerScrollWidget;
class VideoConnetMicFailWidget;
class VideoRender;
class WidgetFlash;
class vActivityWeb;
class vAnnualBox;
class vAnnualBoxList;
class vAnnualBoxResult;
class vBanTips;
class vBlindBoxTaskPopup;
class vBonusBox;
class vBonusCheckWidget;
class vBonusCheckWidgetTigger;
class vBonusResult;
class vBonusResultTigger;
class vBroGroupEntryEffect;
class vBroRoomUserListWidget;
class vChecking;
class vCraouselWidgetMgr;
class vFansShow;
class vFlashManager;
class vHeadlinePartake;
class vJointVideoWidget;
class vLiveGradeButton;
class vLoveBox;
class vQuickInputMessageWidget;
class vRedEnveLopeBox;
class vRedEnvelopeExplain;
class vSendBonusWidget;
class vToastWidget;
class vUnionGradeIntroduce;
class vUnionLiveGrade;
struct RoomBorUserInfo;
struct SendGiftBroadCast;
struct SendStampBroadCast;
struct stHeadStampBroadcast;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;
// Room chat.
namespace QtPromise {
template <typename T> class QPromise;
}
class VImMsg;
class kxMessageParser;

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
    explicit VLivePanel(QWidget* parent = nullptr);
    ~VLivePanel() override;

    // Centres a widget on the middle column, yOffset pixels lower.
    void moveToCenter(QWidget* widget, int yOffset = 0) override;
    // Places every child that floats over the form.
    void locateWidgets() override;
    // The cover picker: a png or jpg of at least 800 x 800 becomes the live
    // manager's cover and the options' logo.
    void chooseImageFile();
    // Replaces the cover picker's file dialog (tests); an empty function
    // restores it.
    using ImageFileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;
    static void setImageFileChooser(ImageFileChooser chooser);
    // A brothers group arrived in the room (the live manager forwards the push).
    void onBroGroupArrival(int protoId, VProtoMsgPtr pbMsg) override;
    // Activity pushes the live manager hands on, and the banner tips reload.
    void onActivityHoldingTimeNotify(VProtoMsgPtr pbMsg) override;
    void onRoomBuoyInfo(VProtoMsgPtr pbMsg) override;
    void refreshBannerTips() override;
    // Entrance hosting: the record of a "RoomResult.EnterRoomBroadcast" and
    // its routing to the mount lane and the entrance lane over the video.
    void showEnterEffect(VProtoMsgPtr msg);
    void showEnterCar(const QString& carId, EnterEffectInfo info);
    VDynamicCarWidget* carLane() const;
    VDynamicEnterWidget* enterLane() const;
    // ---- Room entry pushes: the banners and lines of an entering user ----
    void showEnterAwardEffect(VProtoMsgPtr msg);
    void showEnterFunLevelEffect(VProtoMsgPtr msg);
    void insertEnterRoomLine(VProtoMsgPtr msg);
    // How long an entrance with its own animation waits for its picture (ms).
    void setStreamIconTimeoutMs(int ms);

private:
    static void fillEntranceBadge(EnterEffectInfo& info);
    void queueEntrance(const EnterEffectInfo& info, int generation);
    void queueEntranceAfterImages(const EnterEffectInfo& info, bool withMount);
    void queueEntranceAfterStreamIcon(EnterEffectInfo info);
    int m_streamIconTimeoutMs = 1000;

public:
    // ---- end of room entry pushes ----
    // The live manager's chosen cover.
    QString coverImagePath() const;
    bool coverImageChanged() const;
    // Passes the red-envelope skin value on to the gift bar and the envelope box.
    void setBonusButtonState(int state);

    // Runs on the audio/video engine's thread: hands the frame to the render showing its user.
    void onRenderVideoFrame(const char* userId, liteav::TRTCVideoStreamType streamType,
                            liteav::TRTCVideoFrame* frame) override;

    // The PK layout: the second anchor's video beside the own one.
    void setPkVideoShown(bool shown);
    bool pkVideoShown() const;

    // Video areas: the room's live anchor always takes the main render; a PK
    // heartbeat names the user the main render must show.
    void setAnchorId(const QString& anchorId) { m_anchorId = anchorId; }
    void adjustVideoRender(const QString& mainUserId) override;
    // Only http and https addresses from the server reach the media player.
    static bool isWebMediaUrl(const QString& url);
    // The one treasure-box bar of joined rooms, laid over the video.
    static vJointVideoWidget* jointVideoWidget();
    void jointVideoWidgetUpdate(VProtoMsgPtr pbMsg, bool bFromBroadcast = false);

    // The volume settings group bound when the window was built.
    QString voiceSettingsGroup() const { return m_voiceGroup; }

    // The room's pushes from the websocket: connected while a room is open.
    // A push still queued when the room is left is dropped.
    void connectRoomPushes() override;
    void disconnectRoomPushes() override;
    bool roomPushesConnected() const { return bool(m_roomPushConnection); }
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
    // Room header: the follow state asked again for the room's anchor; the
    // chat line of a brothers-group summon (pictures of the resource server).
    void refreshFollowButton() override;
    static QJsonObject summonLine(const QString& text, const QString& medalIcon, const QString& groupName, int level,
                                  bool showMedal);

    // ---- Room chat: the room's IM lines and sending chat ----
    // True when a public line of this text may go now (the speaking interval
    // of the user's noble or wealth level); an allowed text becomes the last one.
    static bool isSpeakAllowed(const QString& text);
    // The speaking interval's clock; a test sets its own, an empty one restores the system's.
    using SpeakClock = std::function<QDateTime()>;
    static void setSpeakClock(SpeakClock clock);
public slots:
    void sltNewLiveRoomMsg(QSharedPointer<VImMsg> message);
    void sltShowPrivateMsg(const QString& userId, const QString& message, bool bReceive);
    void sltTextEffectsTrigger(const QString& text);

private:
    void whenNotMuted(const std::function<void()>& allowed, const std::function<void()>& refused);
    void finishPublicSend(const QString& restoredText);
    QString privateTarget();
    QtPromise::QPromise<void> sendPrivateLine(const QSharedPointer<kxMessageParser>& parser, const QString& target,
                                              bool showRefused);
    // ---- end of room chat ----

public:
    // Chat web pages: their loading, the lines sent to them and their actions.
    void loadChatWeb();
    void loadWebPublic();
    void insertPublicChat(const QJsonObject& json) override;
    void insertPrivateChat(const QJsonObject& json);
    void insertWebPublic(const QJsonObject& json) override;
    void insertPublicChatText(const QString& text, const QString& bubbleUrl) override;
    void insertPrivateChatText(const QString& text, const QString& bubbleUrl);
    void insertWebPublicText(const QString& text, const QString& bubbleUrl) override;
    void clearPublicChat();
    void clearWebPublic();
    void onPublicChatWebAction(const QString& text);
    void handleWebPublicMessage(const QString& text);
    static QString formatActivityFaces(const QString& name);

signals:
    void sigThousandBroadcast(HornInfo info);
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
    void sltEnterRoom(const stEnterRoom& info);
    void sltEnterRoomByPanel(const stEnterRoom& info);
    void sltEnterRoomByPanelExt(const QString& anchorId, bool bCheckFightRoom, E_IntoRoomType intoRoomType);
    void sltEnterRoomResult(const stEnterRoom& info);
    void sltAfterEnterRoom(bool bCheckFightRoom);
    void sltStartPlayback(const stEnterRoom& info);
    void sltStopPlayback();
    void sltCloseLiveRoom(bool bForce);
    void sltCloseLive(bool bPlayback);
    void sltCloseLive();
    void sltCloseUnionLive();
    void sltSetPanelStatusInOpenLive(bool bAudience, bool bPlayback);
    void sltInputRoomPassword(const QString& password);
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

    // Header and user info.
    void sltConcernButton();
    void sltChangeSystemConfigData();
    void sltChangeTodayPop(const QString& txt);
    void sltShowInfoUI_UpLive();
    void sltHideInfoUI_DownLive();
    void sltShowUserInfoEx(const QString& userId, bool bSelf);
    void sltShowUserInfo(const QString& userId);
    void sltOpenUnionGrade();
    void sltOpenGradeIntroduce();
    void sltSetLabelLocation(const QString& location);
    void sltOpenUserInfoWidget(const RoomBorUserInfo& info);
    void sltOpenUserInfoWidgetFromOnlineInfo(const OnlineBroGroupInfo& info);

    // Chat.
    void sltShowMessage(const QString& text, bool modal);
    void sltSendGroupMsg_Judge();
    void sltSendGroupMsg();
    void sltSendPrivateGroupMsg_Judge();
    void sltSendGroupMsg_Private();
    void sltToSendFriText(const QString& userId);
    void sltQuickInputClick(const QString& text);
    void sltQuickInputPrivateClick(const QString& text);
    void sltTextEffectsEnd();
    void sltAddHundredMsg(const QJsonObject& json);
    void sltReceiveFromWebPage(const QString& text);
    void sltShowInvitationFriendToRoom(const QString& userId);

    // Going live.
    void sltOpenAnchorOptionPanel();
    void sltOpenHosterOptionPanel();
    void sltOpenLive();
    void sltOpenUnionLive();
    void sltOpenUnionLiveExt(stOpenUnionLive openUnionLive);
    void sltHosterJoinRoom();
    void sltHosterJoinRoomExt(stOpenUnionLive openUnionLive);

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
    void sltConfirmRequestConnectMic(int connType, const QString& anchorId, bool bInvite);
    void sltConnectMicSwitchCamera(const QString& userId, int connType, const QString& cameraId);
    void sltConnectMicPushStream(const QString& userId);
    void sltConnectMicStopStream();
    // Empties both mic lists (their buttons read "连麦申请(0)"): a PK or a
    // joined connection starts.
    void clearMicRows();
    // Closes the own connect-mic camera in the first sub render.
    void closeConnMicCamera();

private:
    // The mic part's answers and hooks that need the live manager.
    void connectMicPart();

public slots:

    // PK and pranks.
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
    void sltPkCheck();
    void sltSetPanelStatusPreStartPk();
    void sltSetPanelStatusInStartPk();
    // What the PK part asks: the start status, and the close status at once.
    void startPkPanel() override;
    void closePkPanelNow() override;
    void sltSetPanelStatusInClosePk(bool bMustIsAudience);
    void sltStartPKVideo();
    void sltEndPKVideo();
    void sltConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg);
    void sltDisconnectOtherRoom(int errCode, const QString& errMsg);
    void sltPKResultStopForPunishment();
    void sltFinallyTenS();
    void sltChangePkLevelInfo(const PKLevelInfo& info);
    void handlePkPropMessageBroadcast(VProtoMsgPtr pbMsg);
    bool getPkLevelSwitch() const;
    void requestAnnualPkInfos();
    // The main render back to the video area's full width.
    void fitVideoWidth();
    // The PK part behind these members.
    VRoomPk& roomPk() const { return *m_pk; }

    // Effects, banners, activities: their bodies live in the activity part.
    void showGodActivityNotice(VProtoMsgPtr pbMsg);
    void sltGodCountdownHandle();
    void clearGodInfo();
    void sltActivityAnimationStart(const QString& fileName);
    void sltGodAnimation(const QString& fileName);
    void sltShowRoomTopFlash();
    void sltCloseRoomTopFlash();
    void sltShowButtonFlash();
    void showCharmLevelUpgrade(const QString& nickName, const QString& ignored, const QString& newCharmName,
                               int newCharmLevel);
    void showFunLevelUpgrade(const QString& nickName, const QString& ignored1, const QString& ignored2,
                             int newFunLevel);
    void handleRedPacketNotice(VProtoMsgPtr pbMsg);
    void loadLargeBanner();
    void updateHeadlinePartake(int source, const QString& nickName, const QString& roomId, bool isSelf);
    void sltOpenActivityWeb(const QString& url);
    void sltOpenBannerResult(const QString& targetId, const QString& activityId);
    void sltStartOfficialBroadcast(const QString& officialContent, int officialPlayCount);
    void sltStartTalentTimer(const QString& nickName, int nickTime);
    void sltShowThousandBroadcast(const HornInfo& info);
    void sltShowRocketBoxResult(const RocketBoxResult& info);
    void sltPushButtonHeadLineBanner(const QString& openUrl);
    void sltActivityHeadlinePartake();
    void sltBlindBoxTaskBtnClick(const QString& openUrl);
    void sltHeadStampPublic(const stHeadStampBroadcast& info);
    void sltGiftBoxInfoUpdate();
    void sltRestoreTyrantData();
    void sltClearTyrantData(int flag);
    void sltShowGuardsPay(int index);
    void sltFansShow();
    void sltUseSummonCardHandle(const QString& userId);
    void handleWishPoolInfo(VProtoMsgPtr pbMsg);
    void handleWishPoolInfoBroadcast(VProtoMsgPtr pbMsg);
    void sltOptnWishPoolWidget();
    // Room header: the gift figure and the summon arrival line.
    void sltGiftBroadCast(const SendGiftBroadCast& gift);
    // The room's gift and stamp effects, connected while a room is shown.
    void sltSendGiftBroadCast(const SendGiftBroadCast& gift);
    void sltSendStampBroadCast(const SendStampBroadCast& stamp);
    int recordGiftTime(const SendGiftBroadCast& gift);
    void queueGiftBoxCheck(const QString& giftId);
    // The gift push's display bodies.
    void handleGiftEffect(const SendGiftBroadCast& gift);
    void handleGiftBroadcast(const SendGiftBroadCast& gift);
    void showGiftMoveBanner(const SendGiftBroadCast& gift);
    void matchGiftManagerEntries(const QString& giftId);
    void buildLuckyGiftLine(const SendGiftBroadCast& gift);
    void buildGiftLine(const SendGiftBroadCast& gift);
    void playGiftAnimation(const QString& giftId);
    // The gift and activity parts behind these members.
    VRoomGifts& roomGifts() const { return *m_gifts; }
    VRoomActivities& roomActivities() const { return *m_activities; }

    // Rain and red-envelope pushes: their bodies live in the activity part.
    void handleRoomRainInfo(VProtoMsgPtr pbMsg);
    void handleRoomCornerRainInfo(VProtoMsgPtr pbMsg);
    void handleRainAwardBroadcast(VProtoMsgPtr pbMsg);
    void handleRainPublishBroadcast(VProtoMsgPtr pbMsg);
    void handleRoomRedPacketRainResult(VProtoMsgPtr pbMsg);

    // A developer's hooks: sample data into the real display code, reached
    // only by name through the meta-object system.
    void sltTestRain();
    void CPScrollBannerTest();
    void sltCpCarTest();
    void sltActivityRainMissTest();
    void sltActivityPopupTest();
    void sltBroSummonTest();
    void sltGodTest();
    // The address of the rain hook's development page; empty opens nothing.
    static void setTestRainPage(const QString& address);
    void sltSummonEnterRoomHandle(const QString& userId, const QString& userName, int index, int borLevel,
                                  const QString& groupName, bool isShow, const QString& broMedalIcon = QString());

    // Multi-mic and multi-anchor: two anchors' joined rooms and the
    // multi-anchor room's flower bomb.
    void sltEvenWheatCheck();
    void sltSetPanelStatusPreStartEvenWheat();
    void sltSetPanelStatusInStartEvenWheat();
    void startEvenWheatPanel() override;
    void sltSetPanelStatusInCloseEvenWheat(bool bMustIsAudience = false);
    void sltStartEvenWheatVideo();
    void sltEndEvenWheatVideo();
    void updateEvenWheatTimerLabByJointWidget();
    void sltTimeoutBoom();

public:
    void updateBoomCountText();
    void handleMultiConnectMicDrumFlowerBoomBroadcast(const MultiMicBoomInfo& info);
    static MultiMicGameInfo parseMultiMicGameInfo(VProtoMsgPtr pbMsg);
    // The joined-rooms and multi-anchor part.
    VRoomMultiMic* multiMic() const { return m_multiMic.get(); }
    // True while the guard panel's guards are being fetched.
    bool isGuardsLoading() const { return m_guardsRequested; }
    // The joined-connection invitation's body, after the playback guard.
    void handleInviteConnectMicBroadcast(VProtoMsgPtr pbMsg);

    // The lucky-dragon, headline and vote push bodies: in the activity part.
    void handleDragonTempleRankBroadcast(VProtoMsgPtr pbMsg);
    void handleDragonTempleJoinBroadcast(VProtoMsgPtr pbMsg);
    void handleDragonResultBroadcast(VProtoMsgPtr pbMsg);
    void handleParticipateResultBroadcast(VProtoMsgPtr pbMsg);
    void handleParticipateUserBroadcast(VProtoMsgPtr pbMsg);
    void handleRoomVoteBroadcast(VProtoMsgPtr pbMsg);
    void handleJoinVoteTicketBroadcast(VProtoMsgPtr pbMsg);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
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
    void initWebPublic();
    void initFollowButton();
    void initPkLevelAndHelp();
    void initSplitters();
    // Shows and enables the microphone device controls, or hides and disables them.
    void setMicControlsVisible(bool visible);
    void initVideoParamControls();
    void initSkinLabels();
    void initAnnualBox();
    void initTitleBar();
    void makeConnections();
    void initVideoArea();
    void connectVideoSignals();
    void initOpenLiveDialogs();
    void initNobility();
    void initFans();
    void initTyrant();
    void letFigureRowSpacersYield();
    void initServiceButtons();
    void updateServiceButtons();
    void initBanners();
    void initBoxes();
    void initCountDownTips();
    void initGradesAndOptions();
    void connectRoomOptions();
    void findOpenLiveControls();
    void connectOpenLiveControls();
    void connectMicAndNotices();
    void initChatCombo();
    void initMicLists();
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
    void initTextEffects();
    void initPkBox();
    void initBroGroup();
    void initChecking();
    void initLargeBanner();
    void initCarousel();
    void initRoomEffects();
    void initRoomGifts();
    void initBannerScroll();
    void initPkMoveItem();
    void initCapture();
    void hoverPopup(QMyButton* button, QWidget* popup, const std::function<void()>& onEnter);
    void onMaskBanInfo(const QString& userId, int maskTime);
    void onOpenBonusBox(const QString& id);
    void writePcInfo();

    // Chat web pages: the page actions' steps.
    void initChatPages();
    bool runIdAction(int action, const QJsonObject& json, bool* known);
    void openChatActionPage();
    bool openNobleFromPage(const QJsonObject& json);
    bool openVoteFromPage(const QJsonObject& json);
    bool enterRoomFromPage(const QJsonObject& json, bool withPage);
    void showAwardResult(const QString& activityId, const QString& awardId);
    void showHeadlineResult(const QString& targetId);
    void requestPrankMenu(const QString& targetId, bool peer) override;

    // Features whose behaviour lands with the room's later parts.
    void registerBroadcastHandlers();
    void initChat();
    void initConnectMic();
    void linkBannerWindow();
    void initGuards();
    void showGuardsPopup();
    void fillCameraList();
    void sltSetPanelStatusInCloseLive(bool bPlayback);
    void initPk();
    void initEvenWheat();
    void initMultiAnchor();
    void updateRoomTitle(const QString& unionId);
    void updataRemarkName(const QString& userId, const QString& newName);
    void openSendBonus();
    // The union live button and the host avatar (a running mic connection ended first).
    QtPromise::QPromise<bool> endRunningMic();
    void onUnionLiveButton();
    void applyUnionLiveStep();
    void onHosterAvatarClicked();
    void openCamera();
    void createEntranceLanes();
    void clearEntranceLanes();

    // Room header: follow state, room number, anchor pictures, big-spender figure.
    void setFollowButtonState(const QString& userId, bool followed);
    bool isHeaderOf(const QString& userId, int generation) const;
    void showRoomNumber(const QString& key, const QString& id, const QString& cuteNumber, int generation);
    void showCharmLevel(int level);
    void showHeadFrame(const QString& userId, const QString& frameId, int generation);
    void showAnchorPictures(const QString& userId, int generation);
    // The anchor block's continuations, after each picture's download (the
    // summon line's after the brothers-group reply); each drops a reply that
    // belongs to another room or user.
    void onCuteIcon(const QString& key, int generation);
    void onHeadFrame(const QString& userId, int generation, const QString& path);
    void onLogo(const QString& userId, int generation);
    static void onLogoFailed(const KxPromiseError& error);
    void onStampLogo(const QString& userId, int generation, const QString& path);
    void onBroGroupBase(const QString& text, int generation, const KxServerResponse& reply);
    QList<QWidget*> liveInfoWidgets() const;
    void requestTyrantFigure(const QString& anchorId, const QString& roomId, const char* name);

    // Audio devices and volumes.
    void initVoiceSettings();
    void initVolumeSlider(VSliderWidget* slider, QMyButton* button, int kind, bool guarded);
    void fillMicList();
    void fillSpeakList();
    void writeVoiceSettings();

    // Layout.
    void locatePkWidgets(QWidget* cam);
    void locateVideoHalves(QWidget* cam);
    void locatePopups(QWidget* cam);
    void locateAnchorBlock();
    void locateEvenWheatWidgets(QWidget* cam);
    void locateTopWidgets();
    void locateFloatingEntry();
    void placeTextEffects();
    // The windows of its own that float over the room window and show with it.
    QList<QWidget*> floatingLayers() const;
    void placeSkinLabels();
    void setSkinLabelsShown(bool shown);
    void setDormant(bool dormant);
    void refreshSkin();
    void placeNoAnchorLabel();
    void placeVideoOverlays();
    void locateMultiAnchorWidgets();

    // Video areas: which user's stream each render shows.
    enum class SubRenderChange
    {
        None,
        Replaced,
        Bound
    };
    SubRenderChange placeRemoteVideo(const QString& userId, bool available);
    bool isRoomSideUser(const QString& userId) const;
    SubRenderChange bindSubRender(const QString& userId, bool flag);
    SubRenderChange rebindSubRender(const QString& userId, const QString& subUid, bool flag);
    void bindMainRender(const QString& userId, bool flag);
    void rebindMainRender(const QString& userId, const QString& mainUid, bool flag);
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
    void onLiveScreenBroadcast(VProtoMsgPtr pbMsg);
    void onStampBroadcast(VProtoMsgPtr pbMsg);
    void onLiveRoomTotalTyrantBroadcast(VProtoMsgPtr pbMsg);
    void onLiveRoomControlMicBroadcast(VProtoMsgPtr pbMsg);
    void onSpeakSwitchBroadcast(VProtoMsgPtr pbMsg);
    void onCommonBroadCast(VProtoMsgPtr pbMsg);
    void onTalentTimeBroadcast(VProtoMsgPtr pbMsg);
    void onNobleBroadcastResult(VProtoMsgPtr pbMsg);
    void onOpenLiveBroadcast(VProtoMsgPtr pbMsg);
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
    void onIngotsDealBroadcast(VProtoMsgPtr pbMsg);
    void onOpenBoxResult(VProtoMsgPtr pbMsg);
    void onRoomActionBroadcast(VProtoMsgPtr pbMsg);
    void onUpdateJobIdActionBroadcast(VProtoMsgPtr pbMsg);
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
    void onUserGuardBroadcast(VProtoMsgPtr pbMsg);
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
    void onRoomInnerFinishNotice(VProtoMsgPtr pbMsg);
    void onUserLevelChangeBroadcast(VProtoMsgPtr pbMsg);
    void onFlashBannerBroadcast(VProtoMsgPtr pbMsg);
    void onActivityAwardResultBroadcast(VProtoMsgPtr pbMsg);
    void onActivityAwardResultInfo(VProtoMsgPtr pbMsg);
    void onLivePkBoxInfo(VProtoMsgPtr pbMsg);
    void onLiveOpenPkBoxResult(VProtoMsgPtr pbMsg);
    void onPkPropMessageBroadcast(VProtoMsgPtr pbMsg);
    void onWishPoolInfoBroadcast(VProtoMsgPtr pbMsg);
    void onWishPoolInfo(VProtoMsgPtr pbMsg);
    void onSuperStarbroadcast(VProtoMsgPtr pbMsg);
    void onShutDownAnchorVoiceBroadcast(VProtoMsgPtr pbMsg);
    void onRoomRainInfo(VProtoMsgPtr pbMsg);
    void onRainStartBroadcast(VProtoMsgPtr pbMsg);
    void onRainAwardBroadcast(VProtoMsgPtr pbMsg);
    void onRainPublishBroadcast(VProtoMsgPtr pbMsg);
    void onCPEffectBroadCast(VProtoMsgPtr pbMsg);
    void onFansIconInfo(VProtoMsgPtr pbMsg);
    void onRealNameTipBroadcast(VProtoMsgPtr pbMsg);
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
    void registerBroadcastHandler(const QString& name, BroadcastHandler handler);

    // Activity notices and award pushes (VLivePanelActivityPushes.cpp), bodies in the activity part.
    void handleActivityNotifyBroadcast(VProtoMsgPtr pbMsg);
    void handleActivityAwardNotifyBroadcast(VProtoMsgPtr pbMsg);
    void handleActivityEndResultList(VProtoMsgPtr pbMsg);
    void handleActivityHeadFrameBroadcat(VProtoMsgPtr pbMsg);
    void handleActivityAwardResultBroadcast(VProtoMsgPtr pbMsg);
    void handleActivityAwardResultInfo(VProtoMsgPtr pbMsg);
    static bool checkNoticeLevel();
    // Banner, buoy, box and angel pushes (VLivePanelBannerPushes.cpp): the
    // banner tips, the buoy and angel titles of the activity part (its
    // m_roomBuoy), the rocket-box records.
    void showRoomBuoy(VProtoMsgPtr pbMsg);
    void handleRoomAngelInfo(VProtoMsgPtr pbMsg);
    void handleRoomACRocketBoxInfoVo(VProtoMsgPtr pbMsg);
    void handleOpenBoxResult(VProtoMsgPtr pbMsg);

    // Stamp, animation and effect pushes (VLivePanelEffectPushes.cpp): the
    // stamp line and cache, the couple animation, the couple-effect and
    // flash banners.
    void handleStampBroadcast(VProtoMsgPtr pbMsg);
    void handleAnimationBroadcast(VProtoMsgPtr pbMsg);
    void handleCPEffectBroadCast(VProtoMsgPtr pbMsg);
    void handleFlashBannerBroadcast(VProtoMsgPtr pbMsg);
    // Brothers-group pushes (VLivePanelBroGroup.cpp): the arrival's effect
    // and welcome line, the summon line.
    void showBroGroupArrival(VProtoMsgPtr pbMsg);
    void handleUseSummonBroadcast(VProtoMsgPtr pbMsg);

    // PK box, prop and prank pushes (VLivePanelPkBox.cpp): bodies in the PK
    // part; the effect queue and the heat card it asks of the window.
    void handlePkPropUseBroadcast(VProtoMsgPtr pbMsg);
    void queueEffect(const FlashEffectItem& item) override;
    void updateHeatCard(double value) override;

    // Live state pushes (VLivePanelLiveState.cpp): the live-start banner, queued
    // once the anchor's user data has come (of this room only).
    void handleOpenLiveBroadcast(VProtoMsgPtr pbMsg);
    void queueOpenLiveBanner(ScrollBannerItem item, const QString& userId, int generation);

    // The server's general notice (VLivePanelCommonBroadcast.cpp): a guard
    // welcome line, then by notice type a server-wide, level-upgrade, effect,
    // love-declaration or general banner. Outside texts are shown as text.
    struct CommonNotice;
    void handleCommonBroadCast(VProtoMsgPtr pbMsg);
    void showFunLevelUpgradeBanner(const QString& nickName, const QString& levelName, int level, const QString& roomId);
    void welcomeNewGuard(const QString& userId, const QString& anchorId);
    void showServerWideNotice(const CommonNotice& notice);
    void showFunLevelNotice(const CommonNotice& notice);
    void showCharmLevelNotice(const CommonNotice& notice);
    void showEffectNotice(const CommonNotice& notice);
    void showLoveDeclarationNotice(const CommonNotice& notice);
    void showGeneralNotice(const CommonNotice& notice);
    QString anchorGradeText(const CommonNotice& notice);
    // The banner when the window holds the scrolling banner; dropped otherwise.
    void queueNoticeBanner(const ScrollBannerItem& item);

    // Pushes about a user's standing (VLivePanelUserStatus.cpp): nobility,
    // guard charms, level and achievement changes, deal results.
    void handleNobleBroadcastResult(VProtoMsgPtr pbMsg);
    void handleUserGuardBroadcast(VProtoMsgPtr pbMsg);
    void handleUserLevelChangeBroadcast(VProtoMsgPtr pbMsg);
    void handleRoomInnerFinishNotice(VProtoMsgPtr pbMsg);
    void handleIngotsDealBroadcast(VProtoMsgPtr pbMsg);
    void showNobleNotice(VProtoMsgPtr pbMsg, const QString& userId, int nobleId);
    void applyOwnFunLevel(int level);

    // The entering and leaving part, made with the form; what it asks of the window.
    void initRoomVisit();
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
    void requestPkBoxInfo(const QString& roomId) override;
    void resetPkMoveItem() override;
    void timeoutPkItem() override;
    void refillCameraList() override;
    void clearRoomChat(bool withCarousel) override;
    void resetRoomRenders(bool wasInRoom) override;
    void clearTalent() override;
    void resetRoomWidgets() override;
    void clearRoomInfo() override;
    void clearRoomWebPage() override;
    void splitChatLater() override;
    void setRoomLocation(const QString& location) override;
    void refreshWishPool() override;
    void requestActivityRainInfo() override;
    void requestRoomAngelInfo() override;
    void announceRoomEntered(bool bCheckFightRoom) override;
    void requestAnnualRainInfo() override;
    void showHosterOnMic(const QString& userId) override;
    bool takeGiftPanelRequest() override;
    void showTodayPop(const QString& figure) override;
    void refreshDragon() override;
    void requestRoomRedPackets() override;
    void setBonusSkin(int skin) override;
    void updateUnionRoomTitle(const QString& unionId) override;
    void hideGoLivePanels() override;
    void showRoomBanners() override;
    void hideRoomBanners() override;
    void requestHeadLine(const QString& roomId) override;
    void resetOnlineCount() override;
    void clearLiveQueue() override;
    void hideRoomOptionPanel() override;
    void closeRoomBoxes() override;
    void closeRoomEffects() override;
    void reloadChatPages() override;
    void saveVoiceSettings() override;
    vBlindBoxTaskPopup* blindBoxTaskPopup() const override;
    void requestRoomBase(const QString& roomId, const QString& unionId);
    void updatePkState(bool force);
    void closeUnionLiveWidgets();
    void closeUnionLiveWidgetsEx();
    void requestConnectMicBoxInfo() override;
    bool isRecentPush(const VProtoMsgPtr& pbMsg);

    // Going live: the option panels, the open requests and their continuations.
    QtPromise::QPromise<void> onCanOpenLive(const KxServerResponse& reply);
    void onNameAndLogo();
    void onLogoLoaded(const QByteArray& data);
    void onOpened(int generation);
    void onOpenFail(const KxPromiseError& e);
    void onUnionChannels();
    void onUnionChannelsFail(const KxPromiseError& e);
    void onUnionRooms();
    bool unionChoice(const VUnionChannelChooser* panel, stOpenUnionLive* record, const char* slot) const;
    QtPromise::QPromise<stOpenUnionLive> unionRecordOf(const stOpenUnionLive& record, const QString& slot);
    void openUnionLiveCore(stOpenUnionLive openUnionLive);
    void enterUnionLive(const stOpenUnionLive& record);
    void hosterJoinRoomCore(stOpenUnionLive openUnionLive);
    void onJoined(const stOpenUnionLive& record, int generation);
    void onJoinFail(const stOpenUnionLive& record, const KxPromiseError& e);
    void showUnionLiveRoom(const QString& roomId, const QString& unionId);
    // One open, union live or host join at a time, whatever started it.
    bool beginGoLive(const char* member);
    bool m_goLiveRunning = false;

private:
    // The room host: the form's widgets the feature parts place their children in.
    QWidget* roomWindow() override { return this; }
    QWidget* cameraContainer() const override;
    QWidget* midColumn() const override;
    QWidget* pkLevelWidget() const override;

    // The PK part: its widgets, pushes and slots.
    std::unique_ptr<VRoomPk> m_pk;
    // The gift part: gift runs, waiting gift boxes, head-stamp lines.
    std::unique_ptr<VRoomGifts> m_gifts;
    bool m_dormant = false;
    QList<QPointer<QMovie>> m_pausedMovies;
    // The activity part: god notices, effects, the level flash, activity pages, the wish pool.
    std::unique_ptr<VRoomActivities> m_activities;
    VideoRender* m_mainRender = nullptr;
    std::array<VideoRender*, 2> m_subRenders {};
    VCameraLoadingWidget* m_cameraLoading = nullptr;
    VCameraLoadingWidget* m_subCameraLoading = nullptr;
    QLabel* m_videoBackground = nullptr;
    VOpenLiveOptions* m_openLiveOptions = nullptr;
    QPushButton* m_closeLiveButton = nullptr;
    QPushButton* m_openLiveButton = nullptr;
    QLineEdit* m_liveTitleEdit = nullptr;
    QLabel* m_liveLogoLabel = nullptr;
    QComboBox* m_cameraCombo = nullptr;
    QRadioButton* m_independModeRadio = nullptr;
    QRadioButton* m_unionModeRadio = nullptr;
    QRadioButton* m_beautyLiveRadio = nullptr;
    QRadioButton* m_gameLiveRadio = nullptr;
    VUnionLivePanel* m_unionLivePanel = nullptr;
    VHosterLivePanel* m_hosterLivePanel = nullptr;
    QPushButton* m_openUnionLiveButton = nullptr;
    QPushButton* m_backToLiveOptionButton = nullptr;
    QPushButton* m_hosterGoBackButton = nullptr;
    QPushButton* m_hosterJoinRoomButton = nullptr;
    // The mic part: the mic rows, the live queue, the avatars (m_connMicAvatars
    // is its widget), the connect-mic request and notice, the own stream's state.
    std::unique_ptr<VRoomMic> m_mic;
    VConnMicUserAvatars* m_connMicAvatars = nullptr;
    VTalkToPrivateDelegate* m_talkToPrivateDelegate = nullptr;
    RocketBoxWidget* m_rocketBox = nullptr;
    VCaptureWidget* m_captureButton = nullptr;
    vRedEnveLopeBox* m_redEnvelopeRainBox = nullptr;
    vLoveBox* m_loveBox = nullptr;
    QSharedPointer<VCommonCountDownTipsBox> m_countDownTips;
    vLiveGradeButton* m_liveGradeButton = nullptr;
    std::unique_ptr<vUnionLiveGrade> m_unionLiveGrade;
    QSharedPointer<vUnionGradeIntroduce> m_unionGradeIntroduce;
    QSharedPointer<VRoomOptionPanel> m_roomOptionPanel;
    NobilityBubble* m_nobilityBubble = nullptr;
    QMyButton* m_fansButton = nullptr;
    vFansShow* m_fansShow = nullptr;
    QMyButton* m_guardsButton = nullptr;
    VGuardsWidget* m_guardsWidget = nullptr;
    VGuardsHelp* m_guardsHelp = nullptr;
    VGuardsSuggest* m_guardsSuggest = nullptr;
    QMyButton* m_tyrantButton = nullptr;
    VTyrantList* m_tyrantList = nullptr;
    QMyButton* m_nobilityButton = nullptr;
    VNobilityList* m_nobilityList = nullptr;
    VSliderWidget* m_speakerSlider = nullptr;
    VSliderWidget* m_micSlider = nullptr;
    VSliderWidget* m_bgmSlider = nullptr;
    vFlashManager* m_videoFlash = nullptr;
    VConnectMicBroadCast* m_connectMicBroadCast = nullptr;
    std::unique_ptr<VideoConnetMicFailWidget> m_videoConnMicFail;
    std::unique_ptr<VRoomPassword> m_roomPassword;
    std::unique_ptr<VRoomPassword> m_roomPassword2;
    std::unique_ptr<VDisMicDialog> m_disMicDialog;
    vRedEnvelopeExplain* m_redEnvelopeExplain = nullptr;
    vBanTips* m_banTips = nullptr;
    vBonusBox* m_bonusBox = nullptr;
    QSharedPointer<vSendBonusWidget> m_sendBonus;
    QSharedPointer<vBonusCheckWidget> m_bonusCheck;
    QSharedPointer<vBonusCheckWidgetTigger> m_bonusCheckTigger;
    vAnnualBox* m_annualBox = nullptr;
    vAnnualBoxList* m_annualBoxList = nullptr;
    QSharedPointer<vAnnualBoxResult> m_annualBoxResult;
    std::unique_ptr<Ui_VLivePanel> m_form;
    Ui_VLivePanel& ui;
    bool m_closing = false;
    bool m_closed = false;
    QMutex m_renderMutex;
    vFlashManager* m_effectLayer = nullptr;
    VScrollAnimation* m_scrollBanner = nullptr;
    VMoveAnimation* m_moveBanner = nullptr;
    VStateRadioMessage* m_officialBroadcast = nullptr;
    VTalentBroadCast* m_talentBroadcast = nullptr;
    QLabel* m_anchorFrameLabel = nullptr;
    QPointer<WidgetFlash> m_anchorFrameFlash;
    QLabel* m_anchorFrameLabel2 = nullptr;
    QTimer m_popupHideTimer;
    int m_infoShownState = 0;
    bool m_guardsRequested = false;
    // A hover over the guard button asked for the guard list and has not ended.
    bool m_guardsWanted = false;
    bool m_openGiftPanelPending = false;
    int m_speakerVolume = 0;
    int m_micVolume = 0;
    int m_bgmVolume = 0;
    bool m_micMuted = false;
    QString m_infoUserId;
    QLabel* m_skinLabel1 = nullptr;
    QLabel* m_skinLabel2 = nullptr;
    QLabel* m_skinLabel3 = nullptr;
    QString m_anchorId;
    QString m_roomId;
    QString m_unionId;
    QLabel* m_noAnchorLabel = nullptr;
    QLabel* m_noAnchorUnionLabel = nullptr;
    QLabel* m_entryMarkLabel = nullptr;
    std::unique_ptr<FFPlayer> m_ffPlayer;
    VPlayerSlider* m_playerSlider = nullptr;
    std::unique_ptr<KxPlayer> m_kxPlayer;
    QPushButton* m_followButton = nullptr;
    QSharedPointer<VHornChat> m_hornChat;
    vToastWidget* m_toast = nullptr;
    QSharedPointer<QWidget> m_participate;
    vBlindBoxTaskPopup* m_blindBoxTaskPopup = nullptr;
    vQuickInputMessageWidget* m_quickInputPublic = nullptr;
    vQuickInputMessageWidget* m_quickInputPrivate = nullptr;
    vFlashManager* m_textEffect = nullptr;
    vFlashManager* m_textEffect2 = nullptr;
    bool m_textEffectIdle = true;
    QSharedPointer<vCraouselWidgetMgr> m_carousel;
    QMap<int, BroadcastHandler> m_broadcastHandlers;
    QMetaObject::Connection m_roomPushConnection;
    int m_roomPushGeneration = 0;
    int m_roomGeneration = 0;
    QList<QWeakPointer<VProtoBufMessage>> m_recentPushes;
    // The joined-rooms and multi-anchor part: its widgets, watchdog and bomb seconds.
    std::unique_ptr<VRoomMultiMic> m_multiMic;
    QSharedPointer<vBroGroupEntryEffect> m_broEntryEffect;
    QSharedPointer<vBroRoomUserListWidget> m_broUserList;
    QSharedPointer<vChecking> m_checking;
    VBannerScrollWidget* m_bannerScroll = nullptr;

    QString m_voiceGroup;
    QPointer<VDynamicCarWidget> m_carLane;
    QPointer<VDynamicEnterWidget> m_enterLane;

    // ---- part: notices ----

    // ---- part: banners ----

    // ---- part: entrance ----

    // ---- part: header ----

    // ---- part: chat column ----

    // ---- part: going live ----

    // ---- part: entering and leaving ----
    std::unique_ptr<VRoomVisit> m_visit;
};
