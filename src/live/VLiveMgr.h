#pragma once

#include "ActivityInfo.h"
#include "BroGroupBaseData.h"
#include "ChatReportRecord.h"
#include "E_DataUpdateType.h"
#include "FansGroupData.h"
#include "IniSettings.h"
#include "KxServerResponse.h"
#include "MicListEntry.h"
#include "PKLevelInfo.h"
#include "RocketBoxOpenInfo.h"
#include "SendGiftBroadCast.h"
#include "sendGiftData.h"
#include "SendStampBroadCast.h"
#include "stEnterRoom.h"
#include "stFightData.h"
#include "stMallGift.h"
#include "stPendingMessage.h"
#include "stRecoHot.h"
#include "stUnionChannel.h"
#include "stUploadInfo.h"
#include "stVotingInfo.h"
#include "VCheckPort.h"
#include "VFightInvite.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VPagePort.h"
#include "VRoomPort.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtPromise>
#include <QVector>

#include <functional>
#include <memory>

class ActivityRainDataModel;
struct BroSummonInfo;
class KxPromiseError;
class QMenu;
class QNetworkReply;
class QPixmap;
class QUrl;
class QSystemTrayIcon;
class QWidget;
class RedEnvelopeRainDataModel;
class VFansModel;
class VFollowAnchorInfoModel;
class VImMsg;
class vBroRoomSummonWidget;
class vGodNoblePayMentTip;
class vTitleBrowser;
class vUsePrankCardPopUp;
class vSafeModePopup;
class VMessageModel;
class VProtoBufMessage;
class VRestartGuard;
class VRoomPassword;
class KxPromiseError;
struct VEntryCells;
class VSearchUserInfoModel;
class VTyrantRankModel;
class VUnionGradeModel;
class VoteRecordDataModel;
class vNewPrankModel;
class vNobleUserListModel;
class vUserListModel;
struct MessageInfo;
struct NobleUserInfo;
struct SpriteSheetVo;
struct stChannelDetail;

// The session hub: room state, the shared list models, the push table of the
// pushes it handles itself, the server clock and the signals the windows
// follow. One object on the GUI thread from first use to exit.
class VLiveMgr
    : public VLiveSession
    , public VPagePort
    , public VRoomPort
    , public VMoneyPort
    , public VImPort
    , public VCheckPort
{
    Q_OBJECT

public:
    using PushHandler = std::function<void(VLiveMgr*, int, VProtoMsgPtr)>;
    using ExitFn = std::function<void(int)>;
    using NoticeFn = std::function<void(const QString& title, const QString& text)>;

    static VLiveMgr* getInstance();
    // Start-up's step: makes the live manager the session and the areas' ports.
    static void install();
    ~VLiveMgr() override;

    // Push table: the handler of a push name, keyed by its number in Config/ProtoKey.json.
    void registerBroadcastHandler(const QString& name, PushHandler handler);
    bool hasPushHandler(int protoId) const;

    // Chat-record reports: one signed form post per own message, queued
    // until that send comes back (found by the record's send id).
    void reportChatRecord(const QString& chatInfo, int chatType, const QString& roomId, int roomStatus,
                          const QString& receiverId, bool filterStatus);
    // The oldest queued record (an empty one when none is queued).
    ChatReportRecord takePendingChatReport();
    QList<ChatReportRecord> pendingChatReports;

    // Room and identity helpers.
    QStringList getCurrentAnchorIds() const override;
    QString getCurrentAnchorId(bool* isSelf) const;
    int getEnterPcType(bool forceAudience, bool reEnter) const;
    static int toSdkRoomId(const QString& roomId);
    static void connectOtherRoom(const QString& anchorId);
    static QString roomIdToUserId(const QString& roomId);
    bool centerOnLivePanel(QWidget* widget, int yOffset) override;
    bool interceptForRealNameCheck(const sendGiftData& data, int flag) override;
    QtPromise::QPromise<QString> getLiveRoomLiveUserId(const QString& roomId, const QString& unionId);
    // "LP" and the anchor id: the id of an anchor's own live room.
    static QString toLiveGroupId(const QString& anchorId);
    bool isRealNameCheckRequired() const { return realNameCheckRequired; }

    // Session set-up after login and the IM link.
    QtPromise::QPromise<void> initAfterLogin();
    QtPromise::QPromise<void> initAndLoginIm(const QString& userId, const QString& imSign);
    QtPromise::QPromise<void> joinRoomGroupAndMedia(int sdkRoomId, const QString& groupId);
    QtPromise::QPromise<void> logoutIm();
    void loginIm();
    void updateTrayToolTip();

    // Direct requests the exit paths use.
    QtPromise::QPromise<KxServerResponse> leaveRoom(const QString& roomId);

    // Friends, strangers and private messages.
    QtPromise::QPromise<void> addFriend(const QString& friendId) override;
    // A contact's data changed: the friend, close-friend and stranger lists re-sort.
    void onUserInfoDataChanged(const QString& userId, E_DataUpdateType type) override;
    QtPromise::QPromise<void> delFriend(const QString& friendId) override;
    QtPromise::QPromise<void> confirmAddFriend(const QString& friendId, bool passed) override;
    QtPromise::QPromise<void> setFriendRemark(const QString& userId, const QString& friendRemark) override;
    QtPromise::QPromise<void> AddCloseFriend(const QString& friendId);
    QtPromise::QPromise<void> DelCloseFriend(const QString& friendId);
    QtPromise::QPromise<void> setCloseFriendRemark(const QString& friendId, const QString& friendRemark);
    QtPromise::QPromise<void> getBlackFriendList();
    QtPromise::QPromise<bool> addStrangerMsg(const QString& strangerId) override;
    QtPromise::QPromise<void> sendPrivateMsg(const QString& receiveId, const QString& msg);
    QtPromise::QPromise<void> getUserInfo(const QString& userId);

    // Contact lists.
    void getFriendPageList();
    void getCloseFriendPageList();
    void getMyGroupInfoForContact();
    void updateStrangerList();
    // Strangers: the data of users not yet in the contact lists.
    QtPromise::QPromise<void> getUserOptList(const QStringList& userIds);
    void addToFriendList(const QString& userId);
    void addToCloseFriendList(const QString& userId);

    // Follow, rank and room-list requests.
    QtPromise::QPromise<void> addFollow(const QString& userId, bool flag) override;
    QtPromise::QPromise<void> getMyFollowListInfo(const QString& userId, const QString& lastId, int type,
                                                  int pageSize) override;
    QtPromise::QPromise<void> getRecommendUserInfoList(const QString& overLookUserId, const QString& keyword, int start,
                                                       int end, bool emitNoStyle) override;
    QtPromise::QPromise<void> getLiveRoomRankList(const QString& roomId, int rankType, int start, int end);
    QtPromise::QPromise<void> getTyrantRankData(int rankType, int start, int end);
    QtPromise::QPromise<void> getNobleList(const QString& roomId, int index);
    QtPromise::QPromise<int> getLiveRoomSpeakSpend(const QString& roomId);
    QtPromise::QPromise<bool> getLiveRoomIsOpenMic(const QString& roomId);
    QtPromise::QPromise<void> getLiveRoomLiveList(const QString& roomId);
    QtPromise::QPromise<int> getUserForbidTime(const QString& userId, const QString& roomId);
    void enterFirstLiveRoom();

    // List models.
    vUserListModel* getOnlineUserModel();
    vUserListModel* getRoomMemberModel();
    vNobleUserListModel* getNobleUserListModel();
    VUnionGradeModel* getUnionGradeModel() override;
    VTyrantRankModel* getTyrantRankModel();
    vNewPrankModel* getPrankModel() override;
    VFollowAnchorInfoModel* getLiveFollowAnchorModel();
    VFollowAnchorInfoModel* getUnLiveFollowAnchorModel();
    VSearchUserInfoModel* getSearchUserInfoModel() override;
    VoteRecordDataModel* getVoteRecordModel() override;
    RedEnvelopeRainDataModel* getRedEnvelopeRainModel();
    RedEnvelopeRainDataModel* getRedEnvelopeRainModel2();
    ActivityRainDataModel* getActivityRainModel();
    ActivityRainDataModel* getActivityRainModel2();
    vUserListModel* getStrangerListModel();
    vUserListModel* getFriendListModel();
    vUserListModel* getCloseFriendListModel();
    vUserListModel* getGroupListModel() override;
    VMessageModel* getMessageModelTab2();
    VMessageModel* getMessageModelTab5();
    VMessageModel* getMessageModelTab6();
    VMessageModel* getMessageModelTab16();
    VMessageModel* getMessageModelTab17();
    VMessageModel* getMessageModelTab18();
    VMessageModel* getMessageModelTab20();
    VMessageModel* getMessageModelOther();
    QVector<MicListEntry>& getMicUserIds() override;

    // Tray and lobby window.
    QMenu* getTrayMenu() const;
    QSystemTrayIcon* getTrayIcon() const;
    VRoomPassword* getRoomPasswordDialog() const;
    // Widgets go before the platform shuts down (connected to aboutToQuit).
    void releaseWidgets();

    // Process control; settable for tests.
    void setProcessExitHook(ExitFn fn);
    // Ends the program: the event loop returns and main shuts everything down
    // (or the exit hook of a test runs).
    void endProcess(int code);
    // Ends the program at once: the log closed, nothing torn down or saved
    // (the at-once hook; without one, as endProcess).
    void endProcessAtOnce(int code);
    void setAtOnceExitHook(ExitFn fn);
    void setNoticeHook(NoticeFn fn);
    void setRestartProgram(const QString& program);
    void setExitWaitMs(int ms);
    void setImRetryIntervalMs(int ms);
    // How long an audio/video room operation may wait for the engine.
    void setMediaTimeoutMs(int ms);
    void setListRetryIntervalMs(int ms);
    // ---- Notice, page, activity and user-data pushes ----
    // Where activity pages open (the result manager's openActivityWeb unless set); settable for tests.
    using ActivityPageFn = std::function<void(const QString& url, bool centre)>;
    void setActivityPageHook(ActivityPageFn fn);
    // Opens the activity page of a path below "H5WebServer"; a path that
    // leads to another scheme, host, port or folder is logged and dropped.
    bool openActivityPage(const QString& path, bool centre) override;
    // Guard purchases by other users seen since start; it only grows.
    qint64 guardCount = 0;
    // ---- end ----

    // ---- Union live list: the applicants (where the user stands goes into roomState: 4 live,
    // 3 queued, 2 neither); the room's activity rain and the annual-ceremony rocket box ----
    QStringList applyLiveList;
    void updateActivityRainInfo() override;
    void shareAnnualCeremonyRocketBox(const QString& boxId) override;
    QtPromise::QPromise<KxServerResponse> sendInquire(const QString& roomId) override;
    // ---- end ----

    QString fansGroupName;
    IniSettings settings;
    IniSettings tempSettings;
    QString tickToken;
    QPointer<QWidget> audiencePanel;
    QPointer<QObject> roomPanel;
    bool trayEnabled = true;
    int upgradeLevel = 0;
    QString upgradeAnchorId;
    PKLevelInfo pkLevelInfo;
    QVector<MicListEntry> micUserIds;
    QString pendingRoomId;
    bool friendsLoaded = true;
    bool closeFriendsLoaded = true;
    bool strangersLoaded = true;
    bool groupsLoaded = true;
    bool godNoblePopupShown = false;
    QSharedPointer<QElapsedTimer> roomTimer;
    int talentTime = 0;
    bool channelSpeakSwitch = false;
    QStringList blackList;
    bool isPlatVip = false;
    qint64 platVipRemainTime = 0;
    qint64 firstChargeExpireTime = 0;
    bool isFirstGive = false;
    QString topRankUserId;
    int nobleCount = 0;
    stVotingInfo votingInfo;
    QDateTime pkEndTime;
    QString coverImagePath;
    bool coverImageChanged = false;
    QString coverLogoType;
    QString coverFilePath;

    // ---- Members whose work lands later; bodies in VLiveMgrLater.cpp ----
    // Pictures and room roles.
    static bool isChannelManager();
    bool isAnchorAbsent() const;

    // Room action shortcuts.
    void inviteToMic(const QString& targetId, int position) override;
    void kickOutOfRoom(const QString& targetId, int position) override;
    void hostRoomAction30();
    void anchorRoomAction30();

    // Effect animations as sprite sheets (VSpriteSheetLoader); the callback
    // gets null when none could be made.
    using SheetCallback = std::function<void(SpriteSheetVo*)>;
    void downloadMovie(const QString& url, const QString& folder, bool trimmed, SheetCallback callback);

    // Message centre and account.
    QtPromise::QPromise<MessageInfo> getLastNewMsg(const QVector<int>& tabTypes, int origin) override;
    QtPromise::QPromise<void> getMsgList(const QString& lastId, int msgNum, int tabType, int origin) override;
    QtPromise::QPromise<void> opMsg(const QString& id, const QString& msgId, const QString& receiveId,
                                    const QString& senderId, const QString& thirdpartyId, int status) override;
    QtPromise::QPromise<void> bindMobile(const QString& mobile, const QString& msgCode) override;
    QtPromise::QPromise<void> sendGetMsgCode(const QString& phoneNumber, int msgType) override;
    QtPromise::QPromise<void> reportUser(const QString& illegalId, int entrance, int reason, qint64 reportTime,
                                         const QString& reportContent, bool isBlock, const QString& chatContent,
                                         const QStringList& imgsUrl) override;
    // Each upload chain posts through the channels its own reply produced.
    QtPromise::QPromise<QList<stUploadInfo>> createUploadChannel(int type, const QStringList& files) override;
    void clearUploadChannels() override { uploadInfos.clear(); }
    QtPromise::QPromise<void> getPlatVIPInfo();

    // Unions, channels, fans groups and brothers groups.
    QtPromise::QPromise<stChannelDetail> getChannelDetail(const QString& unionId, const QString& roomId);
    QtPromise::QPromise<QString> getBlackboard(const QString& unionId);
    QtPromise::QPromise<void> confirmUnion(const QString& unionId, const QString& memberId, bool pass);
    QtPromise::QPromise<void> getUnionChannelInfos();
    QtPromise::QPromise<void> getFansGroupData(const QString& liveUserId);
    QtPromise::QPromise<void> getFansGroupList(const QString& liveUserId, int start, int end) override;
    QtPromise::QPromise<void> setFansGroupName(const QString& name) override;
    QtPromise::QPromise<void> auditJoinBroGroup(const QString& broGroupId, const QString& claimerUserId,
                                                int auditStatus, int auditType) override;

    // PK, votes, pranks and rains.
    QtPromise::QPromise<void> getAnchorFightInfo(const QString& anchorId) override;
    QtPromise::QPromise<void> getLiveRoomFightData(const QString& roomId, bool emitPeerVoice) override;
    QtPromise::QPromise<KxServerResponse> refreshRoomFightData(const QString& roomId, const QString& unionId);
    QtPromise::QPromise<void> getPrankList(const QString& userId, int prankListType);
    QtPromise::QPromise<void> getRoomVoteSubjectInfo(const QString& roomId) override;
    QtPromise::QPromise<void> getRoomVoteSubjectInfosHistory(const QString& roomId, const QString& lastId,
                                                             int num) override;
    QtPromise::QPromise<void> subjectVote(const QString& roomId, const QString& optionId) override;
    QtPromise::QPromise<void> subjectGiftVote(const QString& roomId, const QString& receiverId, const QString& giftId,
                                              int giftNum, const QString& optionId) override;
    QtPromise::QPromise<void> getHongBaoRainRank(const QString& hongbaoId);

    // Room entry, going live, microphone actions and media.
    QtPromise::QPromise<stEnterRoom> enterLive(const QString& roomId, const QString& unionId, bool playback,
                                               const stEnterRoom& enterRoom);
    QtPromise::QPromise<stEnterRoom> _tryEnterLive(const QString& roomId, int pcType, const QString& password,
                                                   const stEnterRoom& enterRoom);
    QtPromise::QPromise<void> requestSpeakSwitch(const QString& roomId);
    QtPromise::QPromise<KxServerResponse> loadMultiConnectMicData(const QString& roomId);
    QtPromise::QPromise<void> hosterEnterRoom(const QString& roomId, const QString& unionId);
    QtPromise::QPromise<void> openLive(const QString& title, const QString& unused, const QString& coverPath);
    QtPromise::QPromise<void> leaveLiveRoom(bool playback);
    QtPromise::QPromise<void> queueForMic(const QString& roomId);
    QtPromise::QPromise<void> cancelQueueForMic(const QString& roomId);
    QtPromise::QPromise<void> downLive(const QString& roomId);
    QtPromise::QPromise<void> addAnchorToLiveList(const QString& anchorId);
    QtPromise::QPromise<void> closeMic(const QString& userId, int position) override;
    QtPromise::QPromise<void> openMic(const QString& userId, int position) override;
    QtPromise::QPromise<void> quitRoomGroupAndMedia(const QString& groupId);
    QtPromise::QPromise<void> switchSdkRole(int role);
    // ---- Room entry and leave ----
    // The locked-room dialog's answer (its modal result: above 0 when the
    // room was entered through it); settable for tests.
    using RoomPasswordFn = std::function<QtPromise::QPromise<int>(VRoomPassword* dialog, const QString& roomId)>;
    void setRoomPasswordHook(RoomPasswordFn fn);
    // Modal, like exec(), answered through the dialog's finished signal.
    QtPromise::QPromise<int> runRoomPasswordDialog(VRoomPassword* dialog, const QString& roomId);
    // Modal, like exec(), answered through the dialog's finished signal.
    // How long leaving waits for the server's answer (3000 ms).
    void setLeaveTimeoutMs(int ms);
    // Milliseconds of the last stay in a room.
    int stayMs = 0;
    QDateTime fightRequestTime;
    // ---- end of room entry and leave ----
    // ---- Chat: own IM sends through the word filter, room public chat, pranks ----
    // A public line of the room, filtered, reported and sent to the room's group.
    QtPromise::QPromise<void> sendRoomChatText(const QString& text, const QStringList& atIds,
                                               const QStringList& atNames) override;
    // The text as the server lets it through (4008: refused, the error holds the
    // text shown only to the sender).
    QtPromise::QPromise<QString> sensitiveWordFilter(const QString& checkContent, const QString& senderId,
                                                     const QString& receiverId, int sensitiveType,
                                                     int sourceType) override;
    QtPromise::QPromise<void> sendFriendImMsg(QSharedPointer<VImMsg> msg) override;
    QtPromise::QPromise<void> sendUnionGroupImMsg(QSharedPointer<VImMsg> msg) override;
    QtPromise::QPromise<void> sendBroGroupImMsg(QSharedPointer<VImMsg> msg) override;
    // A custom text to one user, unfiltered and unreported.
    void sendImCustomText(const QString& receiverId, const QString& text) override;
    void sendPrankMenuMsg();
    void sendPrankMsg(const QString& content) override;
    // The record queued for one own send (an empty one when none is queued).
    ChatReportRecord takePendingChatReport(quint64 sendId);
    // ---- end of the chat block ----
    QtPromise::QPromise<void> refreshOnlineMembers(const QString& roomId);
    QtPromise::QPromise<void> addRoomOnlineUser(const QString& roomId, const QString& userId);
    void updateLiveRoomMicList() override;
    void getLiveRoomData();

    // Direct requests: the caller reads the reply.
    QtPromise::QPromise<KxServerResponse> roomAction(const QString& roomId, const QString& targetId, int position,
                                                     int actType);
    QtPromise::QPromise<KxServerResponse> checkPwd(const QString& roomId, const QString& password);
    QtPromise::QPromise<KxServerResponse> getRoomBase(const QString& roomId);
    QtPromise::QPromise<KxServerResponse> getRoomState(const QString& roomId);
    QtPromise::QPromise<KxServerResponse> getLiveRoomMicList(const QString& roomId);
    QtPromise::QPromise<KxServerResponse> checkFightRoom(const QString& roomId) override;
    QtPromise::QPromise<KxServerResponse> getAllFightRoomList() override;
    QtPromise::QPromise<KxServerResponse> getCurrentAnchorLevel(const QString& liveRoomId) override;
    QtPromise::QPromise<KxServerResponse> getLiveUserInfo(const QString& userId, const QString& roomId);
    QtPromise::QPromise<KxServerResponse> getLiveRoomStatusInfo(const QString& roomId);
    QtPromise::QPromise<KxServerResponse> getAnchorMicSearch(const QString& keyword) override;
    QtPromise::QPromise<KxServerResponse> getHotSearch();
    QtPromise::QPromise<KxServerResponse> getCarList();
    QtPromise::QPromise<KxServerResponse> getChannelList(const QString& unionId, int type);
    QtPromise::QPromise<KxServerResponse> buyFansGroup(const QString& id, const QString& anchorId) override;
    QtPromise::QPromise<KxServerResponse> agreeConnectMic(const QString& inviterId) override;
    QtPromise::QPromise<KxServerResponse> cancelConnectMic(const QString& inviteeId) override;
    QtPromise::QPromise<KxServerResponse> checkConnectMicRoom(const QString& roomId) override;
    QtPromise::QPromise<KxServerResponse> exitConnectMic() override;
    QtPromise::QPromise<KxServerResponse> getSelectedConnectMicFriendList();
    QtPromise::QPromise<bool> checkSensitiveWord(const QString& text, int sourceType) override;
    void getAnchorsLevel(bool flag) override;
    // The room's rocket box and red-envelope rain; the replies are published.
    void updateRocketBoxInfo() override;
    void updateHongBaoRainInfo();
    QtPromise::QPromise<void> getCompereUnionRoomInfos();
    QtPromise::QPromise<void> getNameAndLogo();

    // Room actions on a user of the current room.
    void acceptConnectMic(const QString& userId, int position) override;
    void confirmApplyConnectMic(const QString& userId, int position, const QString& note) override;
    QtPromise::QPromise<void> disconnectMic(const QString& userId, int position, bool skipRefresh,
                                            bool notify) override;
    void doubleLiveTime(const QString& userId, int position) override;
    void agreeJoinLiveList(const QString& userId, int position);
    void muteRoomUser(const QString& userId, const QString& roomId, bool mute) override;

    // ---- Mic list, room actions and connect-mic requests ----
    // updateLiveRoomMicList sends nothing while playback is set, and drops a
    // reply for a room that is no longer the current one.
    void onGetLiveRoomMicListFail(const KxPromiseError& error);
    // Room actions (RoomCmd.action) on the mic, live queue and room members.
    void applyConnectMic(const QString& anchorId, int connType);
    void refuseConnectMic(const QString& userId, int position, bool notify) override;
    void refuseConfirmOrInviteConnectMic(const QString& userId, int position, bool invite) override;
    void removeAnchorFromLiveList(const QString& userId, int position);
    void agreeHoldUpLive();
    void holdDownLive(const QString& userId, int position);
    void holdUpLive(const QString& userId, int position);
    void refuseHoldUpLive();
    void refuseJoinLiveList(const QString& userId, int position);
    void setControlMic(bool control);
    QtPromise::QPromise<KxServerResponse> roomSwitchAction(const QString& id, bool flag);
    void setRoomMember(const QString& targetId, const QString& roomId, bool set) override;
    // How long the user is muted in the current room (getUserForbidTime).
    QtPromise::QPromise<int> isUserMuted(const QString& userId);
    // Connect-mic commands, answered as the server sends them.
    QtPromise::QPromise<KxServerResponse> randomInviteConnectMic() override;
    QtPromise::QPromise<KxServerResponse> refuseConnectMicInvite(const QString& inviterId);
    QtPromise::QPromise<KxServerResponse> repairConnectMic(const QString& inviteeId);
    bool connectMicVideo = false;
    // ---- end of the mic block ----

    // Small workers.
    void forceStopRoom(const QString& text);
    void showBroSummonTest();
    stPendingMessage takePendingMessage();

    // H5 pages and icons.
    static void buildH5Url(QUrl& url);
    QString getCuteIdIconUrl(const QString& kind) const;

    // Files: download, zip, cover upload.
    QNetworkReply* downloadFile(const QString& fileName, const QString& url, const QString& dir);
    // The names downloadFile accepts: no folder part, no "." or "..".
    static bool isBareFileName(const QString& fileName);
    static bool zipFile(const QString& path);
    static QByteArray readFileBytes(const QString& path);
    QtPromise::QPromise<void> uploadRoomCover(int type, const QString& target, const QByteArray& image);
    QtPromise::QPromise<void> uploadLogoFile(const QString& target, const QString& path);
    QtPromise::QPromise<QString> uploadImage(const QList<stUploadInfo>& channels,
                                             const QList<QByteArray>& files) override;
    void uploadLogFile(const QString& path, int type, bool zip);

    // Room, chat and live-queue work that the members above call.
    QSharedPointer<VImMsg> sendPublicChatMsg(const QString& text, const QStringList& atIds, const QStringList& atNames);
    void requestBroGroupBaseData() override;
    void updateLiveRoomLiveList(int flag);
    void processUpLiveBroadcast(const QString& targetId) override;
    void processEnterRoomBroadcast(VProtoMsgPtr pbMsg);
    void resetRoomState();
    void openRechargeOnLowBalance() override;
    void showGodNoblePopup();
    // Program-wide pop-ups and conversions.
    void setGodPopupShow(bool show);
    void showSafeModePopup();
    vSafeModePopup* getSafeModePopup() const { return safeModePopup.data(); }
    void showUsePrankCardPopup(const QString& roomId) override;
    void openAnchorHealthPage(const QString& url) override;
    static QString trayToolTipText(const QString& userId, const QString& cuteNumber, const QString& nickName);
    static QString formatDate(qint64 ms);
    static QStringList splitByKeys(const QString& text, const QStringList& keys,
                                   const QMap<QString, QString>& replacements);

    // Mall gifts (never filled).
    QMap<QString, stMallGift>& getMallGiftMap();
    // Buying mall props is not offered: sends nothing.
    void buyMallGift(const QString& propId, int count);

    // Room and session state that the later members write.
    stFightData fightData;
    // The room's fans-club medal, as the chat panel read it; the public chat
    // sends it beside the sender.
    int fansIconType = 0;
    QString fansMedalLevel;
    QString fansMedalName;
    QString fansAnchorMedalIcon2;
    QString fansMedalIcon2;
    QString fansCustomMedalIcon;
    bool fansIsCustomMedal = false;
    // The room chat's mention list was opened by its @ button.
    bool atListShown = false;
    BroGroupBaseData broGroupBase;
    // The channels of the last createUploadChannel reply (the report's pictures).
    QList<stUploadInfo> uploadInfos;
    QVector<stUnionChannel> unionChannels;
    FansGroupData fansGroupData;
    FansGroupData ownFansGroupData;
    QSharedPointer<vBroRoomSummonWidget> broSummonWidget;
    QList<stPendingMessage> pendingMessages;
    // ---- end of the later members ----

    // ---- Going live, host entry and the room data ----
    QString roomTitle;
    QString roomLogoUrl; // the image server's address followed by the room's logo path
    // ---- end ----

    // ---- What the areas ask, the ports (VPagePort, VRoomPort, VMoneyPort,
    // VImPort, VCheckPort); members above that are ports say override. ----
    // shared
    void openBrowser(const QString& url, bool half = false, bool toastVisible = false) override;
    void showToast(const QString& text) override;
    QWidget* roomWindow() override;
    void showCertification() override;
    void showUserInfoPanel(const QString& userId, bool checkCloak = false) override;
    QString currentAnchorId(bool* isSelf = nullptr) override;
    void enterRoomByPanel(const stEnterRoom& entry) override;
    void enterRoomByPanelExt(const QString& anchorId, bool checkFightRoom, int intoRoomType) override;
    QtPromise::QPromise<void> sendGift(const QString& receiverId, const QString& giftId, int giftNum,
                                       const QString& roomId, int groupNum, const QString& prankId) override;
    QtPromise::QPromise<void> sendBagGift(const QString& receiverId, const QString& giftId, int groupNum,
                                          const QString& roomId) override;
    void delCloseFriend(const QString& userId) override;
    void openChat(const QString& id, int type) override;
    // gift, chat and shop
    void showGiftToast(const QString& text, const QPoint& pos) override;
    void openPrankPanel() override;
    void showTitlePopup(const QString& text) override;
    void showGuardsPay(int index) override;
    void hideGiftPanel() override;
    QWidget* makeBrowserWindow() override;
    void loadBrowserUrl(QWidget* browser, const QString& url, bool hideTitleButtons) override;
    QString getSetting(const QString& group, const QString& key, const QString& defaultValue) override;
    void setSetting(const QString& group, const QString& key, const QString& value) override;
    FansGroupData guardData() override;
    void storeGroupName(const QString& name) override;
    void updateFansGroupData() override;
    void echoSentGift(const SendGiftBroadCast& gift) override;
    void openServiceChat(QWidget* serviceChat, bool inRoom) override;
    void openServiceConversation() override;

    // im
    void openNobleIntroduce(int level, bool pay) override;
    void closeMicAll() override;
    QString tempValue(const QString& group, const QString& key, const QString& defaultValue) override;
    void setTempValue(const QString& group, const QString& key, const QString& value) override;
    vUserListModel* contactListModel(int groupType) override;
    QStringList blackFriendIds() override;
    void reloadFriendLists() override;
    void updataFriList(const QString& userId, const QString& remark) override;
    void sendFriText(const QString& userId) override;
    VFollowAnchorInfoModel* followModel(int listType) override;
    void removeGroupListUser(const QString& groupId) override;
    VMessageModel* messageModel(int tabType) override;

    // mic
    void requestConnectMic(int connType) override;
    bool isRoomChannelManager() override;
    void closeLiveRoom() override;
    QtPromise::QPromise<int> channelAccess(const QString& roomId, const QString& unionId) override;
    QVector<stUnionChannel> unionChannelList() override;
    void connectAnchorRoom(const QString& anchorId) override;
    void closeConnectMicBroadCast(bool full) override;
    QtPromise::QPromise<int> askRoomPassword(QWidget* owner, const QString& roomId) override;
    void updateAnchorMicListItem(const QString& anchorId, const QString& roomId, const QString& unionId) override;
    void clearSearchAnchorList() override;
    void clearSearchText() override;
    void confirmEnterRoom(const QString& anchorId, const QString& roomId, const QString& unionId,
                          const QString& nickName) override;
    void askMsgToConnectMic(const QString& text) override;
    QWidget* makeCheckRoomPrompt() override;
    void setPanelStatusInCloseEvenWheat() override;

    // pk
    // (sendInquire, checkFightRoom, getAllFightRoomList, getAnchorFightInfo,
    // getPrankModel and sendPrankMsg are the members above.)
    void prankPeer(const QString& peerId, bool isPeak) override;

    // activity
    void openBrothersHome() override;
    QLabel* makeAvatarLabel(QWidget* parent) override;
    void setAvatarLabelUrl(QLabel* label, const QString& url, const QString& name) override;
    stVotingInfo currentVotingInfo() override;
    ActivityRainDataModel* activityRainModel(int n) override;
    RedEnvelopeRainDataModel* redEnvelopeRainModel(int n) override;
    void updateCooldownGiftData(int cooldownType, const QString& giftId, bool enterRoom) override;
    bool isAnonymousSend() override;
    void setAnonymousSend(bool anonymous) override;

    // user, account, fans and the online lists
    QWidget* makeRoomButton(QWidget* parent) override;
    void setRoomButtonUser(QWidget* button, const QString& userId) override;
    QWidget* makeGuardBadge(QWidget* parent) override;
    void setGuardBadge(QWidget* badge, const QString& name, int days) override;
    QString nobleImageUrl(int nobleId, int kind) override;
    void openBrowserSetWidth(const QString& url, int width, bool half, bool toastVisible) override;
    void paintFunLevel(QPainter* painter, int& x, int y, int funLevel) override;
    void paintAchievement(QPainter* painter, int& x, int y, int level) override;
    QString waistcoatImage(int jobId, int sex) override;
    void hideSearchResult() override;
    QString roomFansGroupName() override;
    QString ownFansGroupName() override;
    QStringList usersOnMic() override;
    void addCloseFriend(const QString& userId) override;
    void beginPrivateChat(const QString& userId, bool onlyAddModel) override;
    QString buildSenderJson(bool animatedFace) override;

    // room parts
    const stFightData& fightRecord() override;
    void connectPkPeerRoom(const QString& anchorId) override;
    void markPkEnd() override;
    int currentSdkRoomId() override;
    void closePkAllWidget() override;
    void setPanelStatusInClosePk() override;
    void endPKVideo() override;
    void showRandomMatchingWidgetForAudience(int waitFightDuration, bool bFailWait, bool bOther) override;
    void showRandomMatchingResponseForAudience(bool bFail, bool bOther) override;
    void showWaitResponseWidgetForAudience(int waitFightDuration, int flag, const VFightInvite& invite,
                                           bool bOther) override;
    void changeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool bOther) override;
    void closeEvenWheatAllWidget() override;
    void endEvenWheatVideo() override;
    void evenWheatShowRandomMatchingWidgetForAudience(int waitFightDuration, bool bFailWait, bool bOther) override;
    void evenWheatShowRandomMatchingResponseForAudience(bool bFail, bool bOther) override;
    void evenWheatShowWaitResponseWidgetForAudience(int waitFightDuration, int flag, const VFightInvite& invite,
                                                    bool bOther) override;
    void evenWheatChangeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool bOther) override;

    // between feature areas
    void showPayment(int page) override;
    void showLargeRecharge() override;
    void openNobleWindow(int level, bool pay) override;
    void openVoteMenu() override;
    void closeWishPoolPanel() override;
    void setPendingActivityMessage(const QString& text) override;
    QWidget* makeMedalList(QWidget* parent) override;
    void setMedalListUser(QWidget* list, const QString& userId) override;
    void openReport(const QString& userId, const QString& nickName, int entrance) override;
    QtPromise::QPromise<void> sendHeldGift(const sendGiftData& held) override;
    QtPromise::QPromise<void> sendHeldGifts(const sendGiftData& held) override;
    void sendHeldStamp(const sendGiftData& held) override;
    void showChatGiftPanel(const QString& receiverId, int chatType, const QPoint& bottomLeft) override;
    void showCloakPopup() override;

    // ---- end of the ports ----

public slots:
    void stopLive_Exit();

protected slots:
    void sltRecvBroadCast(int protoId, VProtoMsgPtr pbMsg);
    void OnMessage(QSharedPointer<VImMsg> msg);
    void sltParseError();
    void sltReStart();
    void sltHeartBeatStatus(int status, qlonglong serverTimeMs);
    void sltInputRoomPassword(QString roomPassword);
    void sltUsePrankCardEnterRoom(QString roomId);

private:
    friend class VInstanceOwner;
    VLiveMgr();

    void connectPlatform();
    void connectUiKit();
    void setUpTimers();
    void registerBroadcastHandlers();
    void registerRoomPushes();
    void registerNoticePushes();
    void registerUserPushes();

    // IM relay and reactions.
    void onC2CMessage(QSharedPointer<VImMsg> msg);
    void onGroupMessage(QSharedPointer<VImMsg> msg);
    void onImLoginFinished(bool success, const QString& text);
    void onImForceOffline(const QString& text);
    void onWsForceOffline(const QString& text);

    // Process control.
    void restartWithAccount();
    void leaveRoomThenExit();
    void showNotice(const QString& title, const QString& text);

    // Push handlers.
    void handleEnterRoomBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleLeaveRoomBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleRoomActionBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleLiveRoomSendGiftsBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleLiveRoomManagerMicBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleLiveRoomControlMicBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleUpdateRoomModeBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleChatMsgBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleUserServiceBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleChangeUserFriendStatus(int protoId, VProtoMsgPtr pbMsg);
    void handleOfficialBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleUserOnlineOrNot(int protoId, VProtoMsgPtr pbMsg);
    void handleFriendInfo(int protoId, VProtoMsgPtr pbMsg);
    void handleRoomReportBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleActivityInTimeBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleCommonBroadCast(int protoId, VProtoMsgPtr pbMsg);
    void handleCPMData(int protoId, VProtoMsgPtr pbMsg);
    void handleUpdateAttributes(int protoId, VProtoMsgPtr pbMsg);
    void handleShowMessageBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleAnchorFightInfo(int protoId, VProtoMsgPtr pbMsg);
    void handleUploadLogBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleNewMessageBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleToastBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleMemberInfo(int protoId, VProtoMsgPtr pbMsg);
    void handleAmendRoomOnlinesBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handlePopupBox(int protoId, VProtoMsgPtr pbMsg);
    void handlePopupBoxs(int protoId, VProtoMsgPtr pbMsg);
    void handlePopupBoxBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleShowDialogOrToastBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleUserCommonInfoBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleFirstRechargeBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleShowConfirmWindowsBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleUpdateCheckSimplePassword(int protoId, VProtoMsgPtr pbMsg);
    void handlePlatHonorVipBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleIntimateBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleIsExistGuardBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleGetWarriorCloakPropBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleLevelMedalChangeBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleUserExceptionStatusBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handlePkPropMessageBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleAnchorUpgradeBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleBroGroupUpdateDataBroadCast(int protoId, VProtoMsgPtr pbMsg);
    void handleConsumeTipsBroadCast(int protoId, VProtoMsgPtr pbMsg);
    void handleSummerBroBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleBroGroupArrivalBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleActivityHoldingTimeNotifyBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleSafeModeNoticeBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleUpdateBroGroupBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void godPopupHandle(int protoId, VProtoMsgPtr pbMsg);
    void handlePKBigShotLevelUpBroadCast(int protoId, VProtoMsgPtr pbMsg);
    void handleRoomBuoyInfo(int protoId, VProtoMsgPtr pbMsg);
    void handleCommonCountDownTipsBroadcast(int protoId, VProtoMsgPtr pbMsg);
    void handleTrueLoveAndFreezeFrameCameraBroadcast(int protoId, VProtoMsgPtr pbMsg);

    // ---- Room, microphone, gift, friend and group push bodies ----
    void processAmendRoomOnlinesBroadcast(VProtoMsgPtr pbMsg);
    void processMemberInfoBroadcast(VProtoMsgPtr pbMsg);
    void processHandleRoomReportBroadcast(VProtoMsgPtr pbMsg);
    void processSummerBroBroadcast(VProtoMsgPtr pbMsg);
    // The summon notice, made on first use.
    void showSummonNotice(const BroSummonInfo& info);
    // The room-action types, one member per group of them.
    void roomActionMicMisc(int actType, const QString& userId, const QString& targetId, int position);
    void roomActionMicUp(const QString& userId, const QString& targetId, int position);
    void roomActionMicDown(const QString& userId, const QString& targetId);
    void roomActionMicCleared(const QString& userId);
    void roomActionQueueRemoved();
    void roomActionRefused(const QString& userId);
    void roomActionLiveList(int actType, const QString& roomId, const QString& targetId);
    void roomActionDownLive(const QString& targetId);
    void roomActionGiftValue(const QString& userId, const VProtoBufMessage& push);
    // The own user left the microphone: stop the stream and open the mic again.
    void releaseOwnMic();
    // "管理员抱您下麦了" or "连麦已断开" in the room, "%1 已断开连麦" outside it.
    void askMicDownText(const QString& userId);
    void readGiftReceiver(VProtoBufMessage& push, SendGiftBroadCast& gift);
    void updateGiftSenderLevels(const SendGiftBroadCast& gift);
    void removeDeletedFriend(const QString& initiator);
    // ---- end of the room push bodies ----

    // Workers the forwarding handlers call.
    void processUserServiceBroadcast(VProtoMsgPtr pbMsg);
    void processActivityInTimeBroadcast(VProtoMsgPtr pbMsg);
    void processCommonBroadcast(VProtoMsgPtr pbMsg);
    void processUpdateAttributesBroadcast(VProtoMsgPtr pbMsg);
    void processShowMessageBroadcast(VProtoMsgPtr pbMsg);
    void processUploadLog(VProtoMsgPtr pbMsg);
    // Uploads to the resource server.
    QUrl uploadUrl(const QString& logoType, const QString& filePath) const;
    QtPromise::QPromise<QByteArray> postUpload(const QString& logoType, const QString& filePath,
                                               const QByteArray& body);
    void uploadLogList(const QString& folderName);
    static QString logStoragePath(int type, const QString& fileName);
    void processNewMessageBroadcast(VProtoMsgPtr pbMsg);
    void showPopupBoxPage(VProtoMsgPtr pbMsg);
    void processShowDialogOrToastBroadcast(VProtoMsgPtr pbMsg);
    void processUserCommonInfoBroadcast(VProtoMsgPtr pbMsg);
    void showFirstRechargeResult(VProtoMsgPtr pbMsg);
    void showConfirmWindow(VProtoMsgPtr pbMsg);
    void updatePlatHonorVip(VProtoMsgPtr pbMsg);
    void processWarriorCloakPropBroadcast(VProtoMsgPtr pbMsg);
    void processLevelMedalChangeBroadcast(VProtoMsgPtr pbMsg);
    void processUserExceptionStatusBroadcast(VProtoMsgPtr pbMsg);

    void showDailyConsumptionLimit();

    // ---- Notice, page, activity and user-data pushes, private part ----
    void onSafeModeNoticeBroadcast(VProtoMsgPtr pbMsg);
    void readGuardPurchase(const VProtoBufMessage& msg, const QString& userId);
    ActivityPageFn activityPageHook;
    QSharedPointer<vSafeModePopup> safeModePopup;
    QSharedPointer<vGodNoblePayMentTip> godNobleTip;
    QSharedPointer<vUsePrankCardPopUp> prankCardPopup;
    QSharedPointer<vTitleBrowser> healthBrowser;
    // ---- end ----

    // Request helpers: message boxes of failed replies, contact paging.
    void showBox(const QString& text);
    void checkBoxed(const KxServerResponse& reply);
    void forgetFriend(const QString& friendId);
    void readStrangerReply(const KxServerResponse& reply);
    void addStranger(const VProtoMsgPtr& entry);
    static bool takeLoadGate(bool& gate, const char* busy, const char* start);
    void loadContacts(bool close);
    QtPromise::QPromise<void> loadContactPages(bool close, int page, int pages);
    void readContactPage(bool close, VProtoBufMessage& reply);
    void addContactGroup(const VProtoBufMessage& group);
    QtPromise::QPromise<void> loadStrangerChunks(const QStringList& ids, int from);
    void addLoadedContact(const QString& userId, bool close);
    void readFollowList(VProtoBufMessage& reply);
    void addSearchResult(const VProtoBufMessage& entry);
    // In the friend or close-friend list, or the logged-in user.
    bool isFriendOrSelf(const QString& userId) const;
    void readNobleList(VProtoBufMessage& reply);
    static void readNobleUser(const VProtoBufMessage& user, NobleUserInfo& info);
    QtPromise::QPromise<QString> getUnionLiveUserId(const QString& roomId);

    // Push table.
    QMap<int, PushHandler> pushHandlers;
    bool realNameCheckRequired = false;

    // List models.
    std::unique_ptr<vUserListModel> onlineUserModel;
    std::unique_ptr<vNobleUserListModel> nobleUserModel;
    std::unique_ptr<VUnionGradeModel> unionGradeModel;
    std::unique_ptr<VTyrantRankModel> tyrantRankModel;
    // Number of the newest big-spender request; older replies are dropped.
    quint64 tyrantRankRequest = 0;
    std::unique_ptr<vUserListModel> roomUserModel2;
    std::unique_ptr<VMessageModel> messageModels[8];
    std::unique_ptr<vNewPrankModel> prankModel;
    std::unique_ptr<VFollowAnchorInfoModel> liveFollowModel;
    std::unique_ptr<VFollowAnchorInfoModel> unLiveFollowModel;
    std::unique_ptr<VSearchUserInfoModel> searchUserModel;
    std::unique_ptr<VoteRecordDataModel> voteRecordModel;
    std::unique_ptr<RedEnvelopeRainDataModel> redEnvelopeRainModels[2];
    std::unique_ptr<ActivityRainDataModel> activityRainModels[2];
    std::unique_ptr<vUserListModel> strangerModel;
    std::unique_ptr<vUserListModel> friendModel;
    std::unique_ptr<vUserListModel> closeFriendModel;
    std::unique_ptr<vUserListModel> groupModel;

    // Timers (single shot, no parent).
    QTimer friendRetryTimer;
    QTimer closeFriendRetryTimer;
    QTimer groupRetryTimer;
    QTimer friendSortTimer;
    QTimer closeFriendSortTimer;
    QTimer strangerSortTimer;
    QTimer groupSortTimer;
    QTimer imRetryTimer;

    // Widgets, released on aboutToQuit.
    std::unique_ptr<QMenu> trayMenu;
    std::unique_ptr<QSystemTrayIcon> trayIcon;
    std::unique_ptr<VRoomPassword> roomPasswordDialog;

    // Process control.
    std::unique_ptr<VRestartGuard> restartGuard;
    QString restartProgram;
    int exitWaitMs = 1000;
    int mediaTimeoutMs = 15000;
    ExitFn exitHook;
    ExitFn atOnceExitHook;
    NoticeFn noticeHook;
    bool exiting = false;

    // ---- Room entry and leave, private part ----
    QtPromise::QPromise<stEnterRoom> enterPlaybackRoom(const std::shared_ptr<VEntryCells>& cells);
    QtPromise::QPromise<stEnterRoom> enterLiveRoom(const std::shared_ptr<VEntryCells>& cells, const QString& password,
                                                   const stEnterRoom& enterRoom);
    QtPromise::QPromise<KxServerResponse> onEntryAdmitted(const std::shared_ptr<VEntryCells>& cells,
                                                          const stEnterRoom& record);
    void readEntryLiveData(const std::shared_ptr<VEntryCells>& cells, const KxServerResponse& reply);
    QtPromise::QPromise<void> joinEntryMedia(const std::shared_ptr<VEntryCells>& cells, const KxServerResponse& reply);
    stEnterRoom completeEntry(const std::shared_ptr<VEntryCells>& cells);
    void checkEntryCurrent(const std::shared_ptr<VEntryCells>& cells) const;
    KxPromiseError entryFailure(const std::shared_ptr<VEntryCells>& cells);
    QtPromise::QPromise<void> undoEntry(const std::shared_ptr<VEntryCells>& cells);
    // Shared by the failed entry and going live.
    QtPromise::QPromise<void> leaveAdmittedRoom(const QString& roomId, bool admitted, bool playbackRoom);
    QtPromise::QPromise<stEnterRoom> askRoomPassword(const QString& roomId, const KxServerResponse& reply);
    void startRoomTimer();
    // Bumped by every entry and leave: a step of an older entry finds it changed.
    int entryGeneration = 0;
    QString lastLeftRoomId;
    int leaveTimeoutMs = 3000;
    RoomPasswordFn roomPasswordHook;
    // ---- end ----

    // ---- Mic block, private part ----
    void readMicList(const QString& roomId, const KxServerResponse& reply);
    void onSetRoomMemberFail(const KxPromiseError& error);
    void onGetAnchorsLevelReply(const KxServerResponse& reply, bool flag);
    void onGetCompereUnionRoomInfosReply(const KxServerResponse& reply);
    void showTitledBox(const QString& title, const QString& text);
    // Shows the refusal's text (only for onlyCode when not 0).
    std::function<void(const KxServerResponse&)> refusalBox(int onlyCode);
    void hostMicAction(int position, const QString& okText, const QString& failText);
    QtPromise::QPromise<void> micSwitchAction(const QString& userId, int position, int actType,
                                              const QStringList& texts, const QString& unknownText);
    // ---- Going live, host entry and the room data: private part ----
    QtPromise::QPromise<void> joinGoLiveRoom(const QtPromise::QPromise<KxServerResponse>& admission,
                                             const QString& roomId, bool host, const std::shared_ptr<bool>& admitted,
                                             int generation);
    // Throws when a leave or a newer entry came after the chain of generation.
    void checkGoLiveCurrent(int generation) const;
    void admitGoLive(const QString& roomId, const KxServerResponse& reply);
    void readGoLiveData(VProtoBufMessage& reply, bool host);
    void finishGoLive(const QString& roomId, int type);
    void readTalentTime(VProtoBufMessage& reply);
    void inspectLiveUserInfo(const KxServerResponse& reply);
    // ---- end ----

    // ---- Chat, private part ----
    QtPromise::QPromise<void> sendKindImMsg(const QSharedPointer<VImMsg>& msg, int kind);
    // Queues the record under a new send id carried by the message.
    void queueChatReport(VImMsg& msg, ChatReportRecord record);
    // An own send came back: its record is reported when it went out.
    void onChatSendFinished(QSharedPointer<VImMsg> msg);
    // Sends and settles with the IM outcome (rejected with the IM code).
    QtPromise::QPromise<void> sendImMsgSettled(const QSharedPointer<VImMsg>& msg);
    bool relaySystemNotice(const VImMsg& msg);
    // False when the line's claimed sender or a prank menu's user is not the sender.
    static bool roomLineFromSender(const QJsonObject& line, const QString& senderId);
    quint64 lastChatSendId = 0;
    // ---- end ----

    // ---- Union, fans, PK, vote and prank replies, private part ----
    void readFightReply(const KxServerResponse& reply, const QString& roomId, bool emitPeerVoice,
                        const QDateTime& requestTime);
    void readUnionLiveList(const KxServerResponse& reply, bool withAnchorInfo);
    void readLiveApplicants(const KxServerResponse& reply);
    void readUnionLiveRoomData(const KxServerResponse& reply);
    void followRoomAnchor();
    // ---- end ----

    // ---- Later members, private part ----
    QMap<QString, stMallGift> mallGiftMap;
    QSharedPointer<QWidget> confirmWindowPopup;
    // ---- end ----
};
