/*
 * Replaces the five ports of the live session with one object, so that code which reaches the live
 * manager through them can run alone. A call arrives through a port, is written by record() into
 * the single list calls, and is answered at once from a public field or with an empty value.
 * Several plain getters answer without a log line. A test builds the double before the code under
 * test uses a port, sets the answer fields, drives the code and then reads calls or argsOf().
 * Setters answer later getters in a few cases, such as the settings and the anonymous flag.
 */
#pragma once

#include "SendGiftBroadCast.h"
#include "sendGiftData.h"
#include "stEnterRoom.h"
#include "stFightData.h"
#include "VCheckPort.h"
#include "VFightInvite.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VPagePort.h"
#include "VRoomPort.h"

#include <QLabel>
#include <QMap>
#include <QPoint>
#include <QStringList>
#include <QWidget>

// The live manager's ports for tests without it: every request is recorded
// in calls as "name arg, arg" and answered with an empty value or a promise
// resolved with one. A test that needs another answer derives and overrides.
// Installed for its lifetime; the ports before are restored when it goes.
class CvLiveDouble
    : public VPagePort
    , public VRoomPort
    , public VMoneyPort
    , public VImPort
    , public VCheckPort
{
public:
    // The same object is passed five times, once for each port, and the ports installed before
    // come back as the result. m_before is the last data member, so calls and the answer fields
    // already exist when the double goes live. Declared earlier, it would publish an object whose
    // fields are not yet built.
    CvLiveDouble()
        : m_before(VLiveSession::installPorts({ this, this, this, this, this }))
    {
    }
    // Puts back what the constructor replaced. Doubles that overlap must therefore go in reverse
    // order: if the outer one went first, the inner one would later bring back the ports of a dead
    // object.
    ~CvLiveDouble() override { VLiveSession::installPorts(m_before); }
    // A copy would hold the same m_before and restore the ports a second time when it died,
    // perhaps while the first double was still in use.
    CvLiveDouble(const CvLiveDouble&) = delete;
    CvLiveDouble& operator=(const CvLiveDouble&) = delete;

    // One list for the five ports, so the order of calls across them can be checked too. Nothing
    // here empties it; a test that looks at one step clears it first.
    QStringList calls;
    // The room window the double hands out (null by default).
    QWidget* window = nullptr;

    // ---- shared ----
    void openBrowser(const QString& url, bool half = false, bool toastVisible = false) override
    {
        // A call through this class that leaves out both flags is logged with their defaults:
        // "openBrowser u, false, false".
        record("openBrowser", { url, flag(half), flag(toastVisible) });
    }
    void showToast(const QString& text) override { record("showToast", { text }); }
    // Answered without a log line, so asking for the window any number of times does not change
    // calls.
    QWidget* roomWindow() override { return window; }
    bool centerOnLivePanel(QWidget* widget, int yOffset) override
    {
        // Nothing is moved. The answer is true when both the widget and window are set, so with
        // the default null window the caller sees a failed centering. The log holds the offset,
        // not the widget.
        record("centerOnLivePanel", { number(yOffset) });
        return widget && window;
    }
    void showCertification() override { record("showCertification"); }
    void showUserInfoPanel(const QString& userId, bool checkCloak = false) override
    {
        record("showUserInfoPanel", { userId, flag(checkCloak) });
    }
    QString currentAnchorId(bool* isSelf = nullptr) override
    {
        // isSelf may be null and is then left alone. When it is given it is set to false, so the
        // answer is always that the anchor is somebody else, even if anchorId holds the user's own
        // id.
        if (isSelf)
            *isSelf = false;
        return anchorId;
    }
    // The log keeps the anchor id alone; a test that cares about other fields of entry must
    // override this.
    void enterRoomByPanel(const stEnterRoom& entry) override { record("enterRoomByPanel", { entry.anchorId }); }
    void enterRoomByPanelExt(const QString& anchorId, bool checkFightRoom, int intoRoomType) override
    {
        record("enterRoomByPanelExt", { anchorId, flag(checkFightRoom), number(intoRoomType) });
    }
    void openRechargeOnLowBalance() override { record("openRechargeOnLowBalance"); }
    QtPromise::QPromise<void> sendGift(const QString& receiverId, const QString& giftId, int giftNum,
                                       const QString& roomId, int groupNum, const QString& prankId) override
    {
        // The promise is already resolved when it is returned, but QtPromise runs its handlers
        // from the event loop. A test must let events run before it checks what follows a
        // successful send.
        record("sendGift", { receiverId, giftId, number(giftNum), roomId, number(groupNum), prankId });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> sendBagGift(const QString& receiverId, const QString& giftId, int groupNum,
                                          const QString& roomId) override
    {
        // The group number comes before the room here, while sendGift() logs the room before the
        // group number. Expected lines for the two cannot share one pattern.
        record("sendBagGift", { receiverId, giftId, number(groupNum), roomId });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> addFriend(const QString& friendId) override
    {
        record("addFriend", { friendId });
        return QtPromise::resolve();
    }
    void delCloseFriend(const QString& userId) override { record("delCloseFriend", { userId }); }
    QtPromise::QPromise<void> addFollow(const QString& userId, bool follow) override
    {
        record("addFollow", { userId, flag(follow) });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> sendUnionGroupImMsg(QSharedPointer<VImMsg>) override
    {
        // The message itself is not kept, so calls shows that one was sent and how often, not what
        // it said.
        record("sendUnionGroupImMsg");
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> sendBroGroupImMsg(QSharedPointer<VImMsg>) override
    {
        record("sendBroGroupImMsg");
        return QtPromise::resolve();
    }
    void openChat(const QString& id, int type) override { record("openChat", { id, number(type) }); }
    QtPromise::QPromise<bool> checkSensitiveWord(const QString& text, int sourceType) override
    {
        record("checkSensitiveWord", { text, number(sourceType) });
        // The same answer goes to each text until the test changes wordsFlagged; the default false
        // lets texts pass.
        return QtPromise::resolve(wordsFlagged);
    }
    QtPromise::QPromise<QList<stUploadInfo>> createUploadChannel(int type, const QStringList& files) override
    {
        // The type leads and each file follows as its own argument: type 1 with a.png and b.png
        // gives "createUploadChannel 1, a.png, b.png". The resolved list is empty, so a caller
        // gets no channel however many files it named.
        record("createUploadChannel", QStringList { number(type) } + files);
        return QtPromise::resolve(QList<stUploadInfo>());
    }
    QtPromise::QPromise<QString> uploadImage(const QList<stUploadInfo>&, const QList<QByteArray>& files) override
    {
        // Logs how many files came, not their bytes, and resolves with an empty url. A caller that
        // treats an empty url as a failure takes that path here.
        record("uploadImage", { number(files.size()) });
        return QtPromise::resolve(QString());
    }
    // Does nothing and leaves no line in calls, so a test cannot see this call without an
    // override.
    void clearUploadChannels() override { }
    // The answers of the shared members.
    QString anchorId;
    bool wordsFlagged = false;

    // ---- gift, chat and shop ----
    void showGiftToast(const QString& text, const QPoint& pos) override
    {
        // The point becomes two arguments, x then y, so a toast "Hi" at (10, 20) is logged as
        // "showGiftToast Hi, 10, 20".
        record("showGiftToast", { text, number(pos.x()), number(pos.y()) });
    }
    void openPrankPanel() override { record("openPrankPanel"); }
    void showTitlePopup(const QString& text) override { record("showTitlePopup", { text }); }
    void showUsePrankCardPopup(const QString& roomId) override { record("showUsePrankCardPopup", { roomId }); }
    void showGuardsPay(int index) override { record("showGuardsPay", { number(index) }); }
    void hideGiftPanel() override { record("hideGiftPanel"); }
    QWidget* makeBrowserWindow() override
    {
        // Hands out no window, so the caller must cope with null. loadBrowserUrl() in turn ignores
        // its widget and can be called with that null.
        record("makeBrowserWindow");
        return nullptr;
    }
    void loadBrowserUrl(QWidget*, const QString& url, bool hideTitleButtons) override
    {
        record("loadBrowserUrl", { url, flag(hideTitleButtons) });
    }
    QStringList getCurrentAnchorIds() const override { return anchorIds; }
    QString getSetting(const QString& group, const QString& key, const QString& defaultValue) override
    {
        // Reads are not logged. The default is returned when the key was never stored; a stored
        // empty string counts as a value and comes back as it is.
        return settings.value(group + '/' + key, defaultValue);
    }
    void setSetting(const QString& group, const QString& key, const QString& value) override
    {
        // Logged and also stored, so a later getSetting() sees it: after ("chat", "size", "12"), a
        // read of chat and size with default "10" returns "12". A test can fill settings directly
        // to prepare a value without a log line.
        record("setSetting", { group, key, value });
        settings.insert(group + '/' + key, value);
    }
    FansGroupData guardData() override { return guard; }
    void storeGroupName(const QString& name) override { record("storeGroupName", { name }); }
    QtPromise::QPromise<void> getFansGroupList(const QString& liveUserId, int start, int end) override
    {
        record("getFansGroupList", { liveUserId, number(start), number(end) });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> setFansGroupName(const QString& name) override
    {
        record("setFansGroupName", { name });
        return QtPromise::resolve();
    }
    void updateFansGroupData() override { record("updateFansGroupData"); }
    QtPromise::QPromise<KxServerResponse> buyFansGroup(const QString& id, const QString& anchorId) override
    {
        // The parameter anchorId hides the field of the same name, so the log shows the anchor the
        // caller passed and not the double's own answer.
        record("buyFansGroup", { id, anchorId });
        return QtPromise::resolve(KxServerResponse());
    }
    void echoSentGift(const SendGiftBroadCast& gift) override
    {
        // Gift, number and receiver are logged in that order; the rest of the broadcast is
        // dropped.
        record("echoSentGift", { gift.giftId, number(gift.giftNum), gift.toUserId });
    }
    void sendImCustomText(const QString& receiverId, const QString& text) override
    {
        record("sendImCustomText", { receiverId, text });
    }
    void openServiceChat(QWidget*, bool inRoom) override { record("openServiceChat", { flag(inRoom) }); }
    void openServiceConversation() override { record("openServiceConversation"); }
    bool interceptForRealNameCheck(const sendGiftData& data, int flag) override
    {
        // Inside this method the int parameter flag hides the helper flag(), which is why the
        // value is written with number().
        record("interceptForRealNameCheck", { number(flag) });
        // The data is kept before the answer is given, so held sends are in checkedSends as well
        // as those let through. With realNameHold true the caller is told that the send was
        // intercepted.
        checkedSends.append(data);
        return realNameHold;
    }
    QtPromise::QPromise<QString> sensitiveWordFilter(const QString& checkContent, const QString&, const QString&, int,
                                                     int) override
    {
        // Resolves with the text it was given, as a filter that finds nothing to replace. The
        // other four arguments have no effect and are not logged.
        record("sensitiveWordFilter", { checkContent });
        return QtPromise::resolve(checkContent);
    }
    // The answers of this section: the room's anchors, the settings by
    // "group/key", the guard data and the real-name hold.
    QStringList anchorIds;
    QMap<QString, QString> settings;
    FansGroupData guard;
    bool realNameHold = false;
    // Every send the real-name check saw, in order.
    QList<sendGiftData> checkedSends;

    // ---- im ----
    void openAnchorHealthPage(const QString& url) override { record("openAnchorHealthPage", { url }); }
    void openNobleIntroduce(int level, bool pay) override
    {
        record("openNobleIntroduce", { number(level), flag(pay) });
    }
    void closeMicAll() override { record("closeMicAll"); }
    QString tempValue(const QString& group, const QString& key, const QString& defaultValue) override
    {
        // Answers with the default at all times, and setTempValue() below stores nothing. Unlike a
        // setting, a temporary value that was written cannot be read back; a test that needs that
        // overrides both. The read is logged here, while getSetting() is silent.
        record("tempValue", { group, key, defaultValue });
        return defaultValue;
    }
    void setTempValue(const QString& group, const QString& key, const QString& value) override
    {
        record("setTempValue", { group, key, value });
    }
    vUserListModel* contactListModel(int groupType) override
    {
        // The models of this section are null and their requests are logged, so a caller must
        // check the pointer before it connects a view.
        record("contactListModel", { number(groupType) });
        return nullptr;
    }
    void onUserInfoDataChanged(const QString& userId, E_DataUpdateType type) override
    {
        // The update type appears as the number of its enum value, so an expected line depends on
        // the order of the enum.
        record("onUserInfoDataChanged", { userId, number(type) });
    }
    QStringList blackFriendIds() override
    {
        // An empty list means that nobody is blocked.
        record("blackFriendIds");
        return {};
    }
    void reloadFriendLists() override { record("reloadFriendLists"); }
    QtPromise::QPromise<void> delFriend(const QString& friendId) override
    {
        record("delFriend", { friendId });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> setFriendRemark(const QString& userId, const QString& friendRemark) override
    {
        record("setFriendRemark", { userId, friendRemark });
        return QtPromise::resolve();
    }
    void updataFriList(const QString& userId, const QString& remark) override
    {
        record("updataFriList", { userId, remark });
    }
    void sendFriText(const QString& userId) override { record("sendFriText", { userId }); }
    VFollowAnchorInfoModel* followModel(int listType) override
    {
        record("followModel", { number(listType) });
        return nullptr;
    }
    QtPromise::QPromise<void> getMyFollowListInfo(const QString& userId, const QString& lastId, int type,
                                                  int pageSize) override
    {
        record("getMyFollowListInfo", { userId, lastId, number(type), number(pageSize) });
        return QtPromise::resolve();
    }
    VSearchUserInfoModel* getSearchUserInfoModel() override
    {
        record("getSearchUserInfoModel");
        return nullptr;
    }
    QtPromise::QPromise<void> getRecommendUserInfoList(const QString& overLookUserId, const QString& keyword, int start,
                                                       int end, bool emitNoStyle) override
    {
        record("getRecommendUserInfoList", { overLookUserId, keyword, number(start), number(end), flag(emitNoStyle) });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> sendFriendImMsg(QSharedPointer<VImMsg>) override
    {
        record("sendFriendImMsg");
        return QtPromise::resolve();
    }
    QtPromise::QPromise<bool> addStrangerMsg(const QString& strangerId) override
    {
        record("addStrangerMsg", { strangerId });
        // Resolves with false, while the void requests around it simply succeed. A test of the
        // true branch must override this.
        return QtPromise::resolve(false);
    }
    void removeGroupListUser(const QString& groupId) override { record("removeGroupListUser", { groupId }); }
    void requestBroGroupBaseData() override { record("requestBroGroupBaseData"); }
    QtPromise::QPromise<MessageInfo> getLastNewMsg(const QVector<int>& tabTypes, int origin) override
    {
        // The tabs are joined by spaces so that they stay one argument beside the origin: tabs 1
        // and 2 with origin 3 give "getLastNewMsg 1 2, 3". With no tabs the first argument is
        // empty and the line reads "getLastNewMsg , 3".
        QStringList args;
        for (int tab : tabTypes)
            args << number(tab);
        record("getLastNewMsg", { args.join(' '), number(origin) });
        return QtPromise::resolve(MessageInfo());
    }
    QtPromise::QPromise<void> getMsgList(const QString& lastId, int msgNum, int tabType, int origin) override
    {
        record("getMsgList", { lastId, number(msgNum), number(tabType), number(origin) });
        return QtPromise::resolve();
    }
    VMessageModel* messageModel(int tabType) override
    {
        record("messageModel", { number(tabType) });
        return nullptr;
    }
    QtPromise::QPromise<void> confirmAddFriend(const QString& friendId, bool passed) override
    {
        record("confirmAddFriend", { friendId, flag(passed) });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> opMsg(const QString& id, const QString& msgId, const QString& receiveId,
                                    const QString& senderId, const QString& thirdpartyId, int status) override
    {
        record("opMsg", { id, msgId, receiveId, senderId, thirdpartyId, number(status) });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> auditJoinBroGroup(const QString& broGroupId, const QString& claimerUserId,
                                                int auditStatus, int auditType) override
    {
        record("auditJoinBroGroup", { broGroupId, claimerUserId, number(auditStatus), number(auditType) });
        return QtPromise::resolve();
    }

    // ---- mic ----
    void requestConnectMic(int connType) override { record("requestConnectMic", { number(connType) }); }
    void confirmApplyConnectMic(const QString& userId, int position, const QString& note) override
    {
        record("confirmApplyConnectMic", { userId, number(position), note });
    }
    void refuseConfirmOrInviteConnectMic(const QString& userId, int position, bool invite) override
    {
        record("refuseConfirmOrInviteConnectMic", { userId, number(position), flag(invite) });
    }
    QtPromise::QPromise<void> disconnectMic(const QString& userId, int position, bool skipRefresh, bool notify) override
    {
        // skipRefresh and notify come last in that order. Two bools side by side are easy to swap,
        // and "disconnectMic 7, 2, true, false" is how a test notices it.
        record("disconnectMic", { userId, number(position), flag(skipRefresh), flag(notify) });
        return QtPromise::resolve();
    }
    void refuseConnectMic(const QString& userId, int position, bool notify) override
    {
        record("refuseConnectMic", { userId, number(position), flag(notify) });
    }
    void acceptConnectMic(const QString& userId, int position) override
    {
        record("acceptConnectMic", { userId, number(position) });
    }
    void doubleLiveTime(const QString& userId, int position) override
    {
        record("doubleLiveTime", { userId, number(position) });
    }
    QtPromise::QPromise<void> closeMic(const QString& userId, int position) override
    {
        record("closeMic", { userId, number(position) });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> openMic(const QString& userId, int position) override
    {
        record("openMic", { userId, number(position) });
        return QtPromise::resolve();
    }
    // Returns the field itself by reference, so a caller that edits the list changes what the next
    // caller and the test see. The reference must not outlive the double.
    QVector<MicListEntry>& getMicUserIds() override { return micUserIds; }
    bool isRoomChannelManager() override { return channelManager; }
    void closeLiveRoom() override { record("closeLiveRoom"); }
    QtPromise::QPromise<KxServerResponse> getAnchorMicSearch(const QString& keyword) override
    {
        // Goes through recordReply(), like the other requests of this section that resolve with a
        // KxServerResponse.
        return recordReply("getAnchorMicSearch", { keyword });
    }
    QtPromise::QPromise<int> channelAccess(const QString& roomId, const QString& unionId) override
    {
        record("channelAccess", { roomId, unionId });
        // The answer is 0 for each room, and the same holds for askRoomPassword(). A test of
        // another result overrides the method.
        return QtPromise::resolve(0);
    }
    // Returns a copy, unlike getMicUserIds(), so a caller cannot change unionChannels through it.
    QVector<stUnionChannel> unionChannelList() override { return unionChannels; }
    QtPromise::QPromise<KxServerResponse> getCurrentAnchorLevel(const QString& liveRoomId) override
    {
        return recordReply("getCurrentAnchorLevel", { liveRoomId });
    }
    void getAnchorsLevel(bool value) override { record("getAnchorsLevel", { flag(value) }); }
    VUnionGradeModel* getUnionGradeModel() override { return unionGradeModel; }
    void connectAnchorRoom(const QString& anchorId) override { record("connectAnchorRoom", { anchorId }); }
    QtPromise::QPromise<KxServerResponse> checkConnectMicRoom(const QString& roomId) override
    {
        return recordReply("checkConnectMicRoom", { roomId });
    }
    QtPromise::QPromise<KxServerResponse> exitConnectMic() override { return recordReply("exitConnectMic"); }
    QtPromise::QPromise<KxServerResponse> cancelConnectMic(const QString& inviteeId) override
    {
        return recordReply("cancelConnectMic", { inviteeId });
    }
    QtPromise::QPromise<KxServerResponse> agreeConnectMic(const QString& inviterId) override
    {
        return recordReply("agreeConnectMic", { inviterId });
    }
    QtPromise::QPromise<KxServerResponse> randomInviteConnectMic() override
    {
        return recordReply("randomInviteConnectMic");
    }
    void closeConnectMicBroadCast(bool full) override { record("closeConnectMicBroadCast", { flag(full) }); }
    QtPromise::QPromise<int> askRoomPassword(QWidget*, const QString& roomId) override
    {
        // No dialog is opened; the promise is resolved right away, so a test never waits for
        // input. The parent widget is ignored.
        record("askRoomPassword", { roomId });
        return QtPromise::resolve(0);
    }
    void updateAnchorMicListItem(const QString& anchorId, const QString& roomId, const QString& unionId) override
    {
        record("updateAnchorMicListItem", { anchorId, roomId, unionId });
    }
    void clearSearchAnchorList() override { record("clearSearchAnchorList"); }
    void clearSearchText() override { record("clearSearchText"); }
    void confirmEnterRoom(const QString& anchorId, const QString& roomId, const QString& unionId,
                          const QString& nickName) override
    {
        record("confirmEnterRoom", { anchorId, roomId, unionId, nickName });
    }
    void askMsgToConnectMic(const QString& text) override { record("askMsgToConnectMic", { text }); }
    // Null and without a log line, so a caller that wants to show the prompt has nothing to show.
    QWidget* makeCheckRoomPrompt() override { return nullptr; }
    void setPanelStatusInCloseEvenWheat() override { record("setPanelStatusInCloseEvenWheat"); }
    // A request the server answers: recorded, answered with an empty reply.
    QtPromise::QPromise<KxServerResponse> recordReply(const char* name, const QStringList& args = {})
    {
        // The reply is a default-built KxServerResponse, the same for each request. A test that
        // needs content in a reply overrides the single request, since this helper is not virtual.
        record(name, args);
        return QtPromise::resolve(KxServerResponse());
    }
    // The answers of the mic members.
    QVector<MicListEntry> micUserIds;
    bool channelManager = false;
    QVector<stUnionChannel> unionChannels;
    VUnionGradeModel* unionGradeModel = nullptr;

    // ---- pk ----
    QtPromise::QPromise<KxServerResponse> sendInquire(const QString& roomId) override
    {
        record("sendInquire", { roomId });
        return QtPromise::resolve(KxServerResponse());
    }
    QtPromise::QPromise<KxServerResponse> checkFightRoom(const QString& roomId) override
    {
        record("checkFightRoom", { roomId });
        return QtPromise::resolve(KxServerResponse());
    }
    QtPromise::QPromise<KxServerResponse> getAllFightRoomList() override
    {
        record("getAllFightRoomList");
        return QtPromise::resolve(KxServerResponse());
    }
    QtPromise::QPromise<void> getAnchorFightInfo(const QString& anchorId) override
    {
        record("getAnchorFightInfo", { anchorId });
        return QtPromise::resolve();
    }
    vNewPrankModel* getPrankModel() override { return prankModel; }
    void sendPrankMsg(const QString& content) override { record("sendPrankMsg", { content }); }
    void prankPeer(const QString& peerId, bool isPeak) override { record("prankPeer", { peerId, flag(isPeak) }); }
    // The prank model the double hands out (null by default).
    vNewPrankModel* prankModel = nullptr;
    // The arguments of each recorded call of name, in order ("a, b").
    QStringList argsOf(const QString& name) const
    {
        // Calls logged without arguments are not in the result, because their line has no space
        // after the name. To count those, look for the bare name in calls.
        QStringList args;
        // The space at the end keeps longer names out: argsOf("closeMic") turns "closeMic 7, 2"
        // into "7, 2" and passes over "closeMicAll". A call with one empty argument still matches
        // and gives an empty string.
        const QString prefix = name + QLatin1Char(' ');
        for (const QString& call : calls) {
            if (call.startsWith(prefix))
                args << call.mid(prefix.size());
        }
        return args;
    }

    // ---- activity ----
    void openBrothersHome() override { record("openBrothersHome"); }
    // A plain label; its avatar url is only recorded.
    QLabel* makeAvatarLabel(QWidget* parent) override
    {
        record("makeAvatarLabel");
        // The label belongs to parent and goes with it. With a null parent the caller owns it and
        // must delete it.
        return new QLabel(parent);
    }
    void setAvatarLabelUrl(QLabel*, const QString& url, const QString& name) override
    {
        // The label is neither read nor changed, so it may be null; a test checks the url in calls
        // and not on the widget.
        record("setAvatarLabelUrl", { url, name });
    }
    QtPromise::QPromise<void> getRoomVoteSubjectInfo(const QString& roomId) override
    {
        record("getRoomVoteSubjectInfo", { roomId });
        return QtPromise::resolve();
    }
    // Returned as a copy, so a change to votingInfo reaches a caller when it asks again.
    stVotingInfo currentVotingInfo() override { return votingInfo; }
    QtPromise::QPromise<void> getRoomVoteSubjectInfosHistory(const QString& roomId, const QString& lastId,
                                                             int num) override
    {
        record("getRoomVoteSubjectInfosHistory", { roomId, lastId, number(num) });
        return QtPromise::resolve();
    }
    VoteRecordDataModel* getVoteRecordModel() override { return voteRecordModel; }
    QtPromise::QPromise<void> subjectVote(const QString& roomId, const QString& optionId) override
    {
        record("subjectVote", { roomId, optionId });
        return QtPromise::resolve();
    }
    ActivityRainDataModel* activityRainModel(int n) override
    {
        // n counts from 1: n 1 gives entry 0 and n 2 gives entry 1. For any other n, such as 0 or
        // 3, the answer is null and the array is not touched, which keeps the index in range. The
        // red envelope models follow the same rule.
        return n == 1 || n == 2 ? activityRainModels[n - 1] : nullptr;
    }
    RedEnvelopeRainDataModel* redEnvelopeRainModel(int n) override
    {
        return n == 1 || n == 2 ? redEnvelopeRainModels[n - 1] : nullptr;
    }
    void updateActivityRainInfo() override { record("updateActivityRainInfo"); }
    void updateRocketBoxInfo() override { record("updateRocketBoxInfo"); }
    void shareAnnualCeremonyRocketBox(const QString& boxId) override
    {
        record("shareAnnualCeremonyRocketBox", { boxId });
    }
    QtPromise::QPromise<void> subjectGiftVote(const QString& roomId, const QString& receiverId, const QString& giftId,
                                              int giftNum, const QString& optionId) override
    {
        // The option id stands last, after the gift number, and not next to the room as in
        // subjectVote().
        record("subjectGiftVote", { roomId, receiverId, giftId, number(giftNum), optionId });
        return QtPromise::resolve();
    }
    void updateCooldownGiftData(int cooldownType, const QString& giftId, bool enterRoom) override
    {
        record("updateCooldownGiftData", { number(cooldownType), giftId, flag(enterRoom) });
    }
    bool isAnonymousSend() override { return anonymousSend; }
    void setAnonymousSend(bool anonymous) override
    {
        // Logged and kept, so isAnonymousSend() answers with the new value from then on. Setting
        // anonymousSend directly has the same effect without a line in calls.
        record("setAnonymousSend", { flag(anonymous) });
        anonymousSend = anonymous;
    }
    QtPromise::QPromise<void> sendRoomChatText(const QString& text, const QStringList& atIds,
                                               const QStringList& atNames) override
    {
        // Ids and names are joined with '|' so that each list stays one argument: text "Hi" to 1
        // and 2, Ann and Bob, gives "sendRoomChatText Hi, 1|2, Ann|Bob". With nobody addressed,
        // both stay as empty arguments.
        record("sendRoomChatText", { text, atIds.join('|'), atNames.join('|') });
        return QtPromise::resolve();
    }
    // The answers of the activity members.
    stVotingInfo votingInfo;
    VoteRecordDataModel* voteRecordModel = nullptr;
    // Both entries start as null. The double does not own the models, here or in the other model
    // pointers, so the test keeps them alive while they are in use and deletes them.
    ActivityRainDataModel* activityRainModels[2] = {};
    RedEnvelopeRainDataModel* redEnvelopeRainModels[2] = {};
    bool anonymousSend = false;

    // ---- user, account, fans and the online lists ----
    QWidget* makeRoomButton(QWidget* parent) override
    {
        record("makeRoomButton");
        // A plain QWidget, so a caller that casts the button to a more special class gets null
        // from qobject_cast. Its owner is parent.
        return new QWidget(parent);
    }
    void setRoomButtonUser(QWidget*, const QString& userId) override { record("setRoomButtonUser", { userId }); }
    QWidget* makeGuardBadge(QWidget* parent) override
    {
        record("makeGuardBadge");
        return new QWidget(parent);
    }
    void setGuardBadge(QWidget*, const QString& name, int days) override
    {
        record("setGuardBadge", { name, number(days) });
    }
    // Empty and not logged, like waistcoatImage() below, so code that paints or loads such an
    // image has no source to load.
    QString nobleImageUrl(int, int) override { return QString(); }
    void openBrowserSetWidth(const QString& url, int width, bool half, bool toastVisible) override
    {
        record("openBrowserSetWidth", { url, number(width), flag(half), flag(toastVisible) });
    }
    // Nothing is painted and the int passed by reference is left as it was, so a caller that
    // places its next item by it does not move on. paintAchievement() behaves the same.
    void paintFunLevel(QPainter*, int&, int, int funLevel) override { record("paintFunLevel", { number(funLevel) }); }
    void paintAchievement(QPainter*, int&, int, int level) override { record("paintAchievement", { number(level) }); }
    QString waistcoatImage(int, int) override { return QString(); }
    void hideSearchResult() override { record("hideSearchResult"); }
    QString roomFansGroupName() override { return roomGroupName; }
    QString ownFansGroupName() override { return ownGroupName; }
    QStringList usersOnMic() override { return micUsers; }
    void muteRoomUser(const QString& userId, const QString& roomId, bool mute) override
    {
        record("muteRoomUser", { userId, roomId, flag(mute) });
    }
    void kickOutOfRoom(const QString& targetId, int minutes) override
    {
        record("kickOutOfRoom", { targetId, number(minutes) });
    }
    void inviteToMic(const QString& targetId, int micType) override
    {
        record("inviteToMic", { targetId, number(micType) });
    }
    void setRoomMember(const QString& targetId, const QString& roomId, bool set) override
    {
        record("setRoomMember", { targetId, roomId, flag(set) });
    }
    void addCloseFriend(const QString& userId) override { record("addCloseFriend", { userId }); }
    void beginPrivateChat(const QString& userId, bool onlyAddModel) override
    {
        record("beginPrivateChat", { userId, flag(onlyAddModel) });
    }
    // An empty string and not an empty JSON object, so a caller that parses it gets a null
    // document.
    QString buildSenderJson(bool) override { return QString(); }
    vUserListModel* getGroupListModel() override { return groupListModel; }
    QtPromise::QPromise<void> bindMobile(const QString& mobile, const QString& msgCode) override
    {
        record("bindMobile", { mobile, msgCode });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> sendGetMsgCode(const QString& phoneNumber, int msgType) override
    {
        record("sendGetMsgCode", { phoneNumber, number(msgType) });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> reportUser(const QString& illegalId, int entrance, int reason, qint64 reportTime,
                                         const QString& content, bool isBlock, const QString& chatContent,
                                         const QStringList& imgsUrl) override
    {
        // The picture urls are joined by spaces into the last argument. The time goes through
        // number(), whose qint64 parameter keeps it from being cut to an int.
        record("reportUser",
               { illegalId, number(entrance), number(reason), number(reportTime), content, flag(isBlock), chatContent,
                 imgsUrl.join(' ') });
        return QtPromise::resolve();
    }
    // The answers: the guard-group names, the users on the mic, the group conversations' model.
    QString roomGroupName;
    QString ownGroupName;
    QStringList micUsers;
    vUserListModel* groupListModel = nullptr;

    // ---- room parts ----
    const stFightData& fightRecord() override
    {
        // Logged although it is a read, so repeated reads add lines to calls. The caller gets a
        // reference to fight: a later change by the test is seen through it at once, and it must
        // not be kept after the double is gone.
        record("fightRecord");
        return fight;
    }
    QtPromise::QPromise<void> getLiveRoomFightData(const QString& roomId, bool emitPeerVoice) override
    {
        record("getLiveRoomFightData", { roomId, flag(emitPeerVoice) });
        return QtPromise::resolve();
    }
    void connectPkPeerRoom(const QString& anchorId) override { record("connectPkPeerRoom", { anchorId }); }
    void updateLiveRoomMicList() override { record("updateLiveRoomMicList"); }
    void markPkEnd() override { record("markPkEnd"); }
    int currentSdkRoomId() override
    {
        // The answer 0 is fixed and logged; code that compares it with a real room number sees no
        // match.
        record("currentSdkRoomId");
        return 0;
    }
    void closePkAllWidget() override { record("closePkAllWidget"); }
    void setPanelStatusInClosePk() override { record("setPanelStatusInClosePk"); }
    void endPKVideo() override { record("endPKVideo"); }
    void showRandomMatchingWidgetForAudience(int waitFightDuration, bool bFailWait, bool bOther) override
    {
        record("showRandomMatchingWidgetForAudience", { number(waitFightDuration), flag(bFailWait), flag(bOther) });
    }
    void showRandomMatchingResponseForAudience(bool bFail, bool bOther) override
    {
        record("showRandomMatchingResponseForAudience", { flag(bFail), flag(bOther) });
    }
    void showWaitResponseWidgetForAudience(int waitFightDuration, int kind, const VFightInvite& invite,
                                           bool bOther) override
    {
        // Of the invite, the two names are logged, the inviter first. With 30, kind 1, Ann
        // inviting Bob and bOther false the line ends in "30, 1, Ann, Bob, false".
        record("showWaitResponseWidgetForAudience",
               { number(waitFightDuration), number(kind), invite.inviterName, invite.inviteeName, flag(bOther) });
    }
    void changeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool bOther) override
    {
        record("changeWaitResponseWidgetForAudience",
               { number(type), invite.inviterName, invite.inviteeName, flag(bOther) });
    }
    void closeEvenWheatAllWidget() override { record("closeEvenWheatAllWidget"); }
    void endEvenWheatVideo() override { record("endEvenWheatVideo"); }
    void evenWheatShowRandomMatchingWidgetForAudience(int waitFightDuration, bool bFailWait, bool bOther) override
    {
        // Same arguments as showRandomMatchingWidgetForAudience(), but under its own name, so a
        // test can tell whether the pk or the even wheat variant was called.
        record("evenWheatShowRandomMatchingWidgetForAudience",
               { number(waitFightDuration), flag(bFailWait), flag(bOther) });
    }
    void evenWheatShowRandomMatchingResponseForAudience(bool bFail, bool bOther) override
    {
        record("evenWheatShowRandomMatchingResponseForAudience", { flag(bFail), flag(bOther) });
    }
    void evenWheatShowWaitResponseWidgetForAudience(int waitFightDuration, int kind, const VFightInvite& invite,
                                                    bool bOther) override
    {
        record("evenWheatShowWaitResponseWidgetForAudience",
               { number(waitFightDuration), number(kind), invite.inviterName, invite.inviteeName, flag(bOther) });
    }
    void evenWheatChangeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool bOther) override
    {
        record("evenWheatChangeWaitResponseWidgetForAudience",
               { number(type), invite.inviterName, invite.inviteeName, flag(bOther) });
    }
    bool openActivityPage(const QString& path, bool centre) override
    {
        record("openActivityPage", { path, flag(centre) });
        // Reports that the page was opened, whatever the path. A test of the failure branch
        // overrides this.
        return true;
    }
    // The fight record the double hands out (the reset record by default).
    stFightData fight;

    // ---- between feature areas ----
    void showPayment(int page) override { record("showPayment", { number(page) }); }
    void showLargeRecharge() override { record("showLargeRecharge"); }
    void openNobleWindow(int level, bool pay) override { record("openNobleWindow", { number(level), flag(pay) }); }
    void openVoteMenu() override { record("openVoteMenu"); }
    void closeWishPoolPanel() override { record("closeWishPoolPanel"); }
    void setPendingActivityMessage(const QString& text) override { record("setPendingActivityMessage", { text }); }
    // Makes a plain widget owned by parent and, unlike makeRoomButton() and makeGuardBadge(),
    // leaves no line in calls.
    QWidget* makeMedalList(QWidget* parent) override { return new QWidget(parent); }
    void setMedalListUser(QWidget*, const QString& userId) override { record("setMedalListUser", { userId }); }
    void openReport(const QString& userId, const QString& nickName, int entrance) override
    {
        record("openReport", { userId, nickName, number(entrance) });
    }
    QtPromise::QPromise<void> sendHeldGift(const sendGiftData& held) override
    {
        // A single receiver is taken from userId. sendHeldGifts() reads the list userIds instead,
        // so data filled for one of the two logs an empty receiver with the other.
        record("sendHeldGift", { held.userId, held.giftId });
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> sendHeldGifts(const sendGiftData& held) override
    {
        // Receivers 7 and 8 with gift 5 give "sendHeldGifts 7|8, 5"; the '|' keeps the receivers
        // one argument.
        record("sendHeldGifts", { held.userIds.join('|'), held.giftId });
        return QtPromise::resolve();
    }
    void sendHeldStamp(const sendGiftData& held) override { record("sendHeldStamp", { held.userId, held.stampId }); }
    void showChatGiftPanel(const QString& receiverId, int chatType, const QPoint&) override
    {
        // The position is not logged, so a test that checks where the panel opens must override
        // this.
        record("showChatGiftPanel", { receiverId, number(chatType) });
    }
    void showCloakPopup() override { record("showCloakPopup"); }

protected:
    // Builds the line that argsOf() later takes apart, so the single space after the name must
    // stay. The ", " between arguments is not escaped: a text with a comma looks like two
    // arguments, and a test should compare whole lines instead of splitting them.
    void record(const char* name, const QStringList& args = {})
    {
        calls << (args.isEmpty() ? QString::fromLatin1(name) : QString::fromLatin1(name) + ' ' + args.join(", "));
    }
    static QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    // Takes qint64 so that ints, container sizes, plain enum values and times fit without loss. A
    // bool would also convert and appear as 1 or 0, so bools go through flag().
    static QString number(qint64 value) { return QString::number(value); }

private:
    // Must stay the last data member, because its initializer installs the double and the fields
    // above have to be ready by then.
    VLiveSession::Ports m_before;
};
