#pragma once

#include "FansGroupData.h"
#include "KxServerResponse.h"
#include "MicListEntry.h"
#include "stUnionChannel.h"
#include "stVotingInfo.h"

#include <QString>
#include <QStringList>
#include <QtPromise>
#include <QVector>

class ActivityRainDataModel;
class RedEnvelopeRainDataModel;
class VoteRecordDataModel;
struct stEnterRoom;
class VUnionGradeModel;
class vNewPrankModel;
struct stFightData;
struct VFightInvite;

// Room and session actions the areas ask the live manager for. The live
// manager implements it; reached through VLiveSession::room().
class VRoomPort
{
public:
    virtual ~VRoomPort() = default;

    // ---- shared ----
    // The room's anchor (the channel's live anchor in a union room); isSelf
    // tells whether that is the own user.
    virtual QString currentAnchorId(bool* isSelf = nullptr) = 0;
    // Enters a room as a click in a panel does.
    virtual void enterRoomByPanel(const stEnterRoom& entry) = 0;
    // Enters the anchor's room; checkFightRoom asks first whether a PK runs there.
    virtual void enterRoomByPanelExt(const QString& anchorId, bool checkFightRoom, int intoRoomType) = 0;

    // ---- gift, chat and shop ----
    // The anchors a gift may go to: the anchor of a live room, the live queue
    // and the live anchor of a union room, none elsewhere.
    virtual QStringList getCurrentAnchorIds() const = 0;
    // The live manager's settings ("Cvsetting.ini").
    virtual QString getSetting(const QString& group, const QString& key, const QString& defaultValue) = 0;
    virtual void setSetting(const QString& group, const QString& key, const QString& value) = 0;
    // The guard (fans group) data of the room's anchor.
    virtual FansGroupData guardData() = 0;
    // A renamed group: the name into the guard data and the room's copy.
    virtual void storeGroupName(const QString& name) = 0;
    // The guard list of an anchor, a page from start to end, and the group's rename.
    virtual QtPromise::QPromise<void> getFansGroupList(const QString& liveUserId, int start, int end) = 0;
    virtual QtPromise::QPromise<void> setFansGroupName(const QString& name) = 0;
    // Tells the windows the guard data changed (sigUpdateFansGroupData).
    virtual void updateFansGroupData() = 0;

    // ---- im ----
    // Closes the own microphones (a voice message starts playing).
    virtual void closeMicAll() = 0;
    // The temporary settings ("CvsettingTemp.ini"): a value of a group, the default when unset.
    virtual QString tempValue(const QString& group, const QString& key, const QString& defaultValue) = 0;
    virtual void setTempValue(const QString& group, const QString& key, const QString& value) = 0;

    // ---- mic ----
    // The connect-mic type chooser's choice (sigRequestConnectMic).
    virtual void requestConnectMic(int connType) = 0;
    // The viewer's answer to the connect-mic confirmation: agreeing (room
    // action 1 with the chosen camera as note) and refusing (5, 6 for an invitation).
    virtual void confirmApplyConnectMic(const QString& userId, int position, const QString& note) = 0;
    virtual void refuseConfirmOrInviteConnectMic(const QString& userId, int position, bool invite) = 0;
    // Room actions on the mic: off the mic (2, notify tells the user), refusing or
    // withdrawing an application (4), accepting (7), more time (9), muting (11, 12).
    virtual QtPromise::QPromise<void> disconnectMic(const QString& userId, int position, bool skipRefresh, bool notify)
        = 0;
    virtual void refuseConnectMic(const QString& userId, int position, bool notify) = 0;
    virtual void acceptConnectMic(const QString& userId, int position) = 0;
    virtual void doubleLiveTime(const QString& userId, int position) = 0;
    virtual QtPromise::QPromise<void> closeMic(const QString& userId, int position) = 0;
    virtual QtPromise::QPromise<void> openMic(const QString& userId, int position) = 0;
    // The room's mic list.
    virtual QVector<MicListEntry>& getMicUserIds() = 0;
    // The own user manages the current channel room.
    virtual bool isRoomChannelManager() = 0;
    // Leaves the room window for good (sigCloseLiveRoom(true)).
    virtual void closeLiveRoom() = 0;
    // The anchor search of the switch-room dialogs.
    virtual QtPromise::QPromise<KxServerResponse> getAnchorMicSearch(const QString& keyword) = 0;
    // A channel's access state: 2 closed to guests, 3 locked.
    virtual QtPromise::QPromise<int> channelAccess(const QString& roomId, const QString& unionId) = 0;
    // Going live: the unions the user may go live in, the live level of a room,
    // the anchors' levels (published) and the union grade model.
    virtual QVector<stUnionChannel> unionChannelList() = 0;
    virtual QtPromise::QPromise<KxServerResponse> getCurrentAnchorLevel(const QString& liveRoomId) = 0;
    virtual void getAnchorsLevel(bool flag) = 0;
    virtual VUnionGradeModel* getUnionGradeModel() = 0;
    // The video link into an anchor's own room (multi-anchor rooms).
    virtual void connectAnchorRoom(const QString& anchorId) = 0;
    // Anchor-to-anchor connect-mic requests, answered as the server sends them.
    virtual QtPromise::QPromise<KxServerResponse> checkConnectMicRoom(const QString& roomId) = 0;
    virtual QtPromise::QPromise<KxServerResponse> exitConnectMic() = 0;
    virtual QtPromise::QPromise<KxServerResponse> cancelConnectMic(const QString& inviteeId) = 0;
    virtual QtPromise::QPromise<KxServerResponse> agreeConnectMic(const QString& inviterId) = 0;
    virtual QtPromise::QPromise<KxServerResponse> randomInviteConnectMic() = 0;

    // ---- pk ----
    // Whether a PK runs in a live room ("LiveRoomCmd.checkFightRoom": code 1).
    virtual QtPromise::QPromise<KxServerResponse> checkFightRoom(const QString& roomId) = 0;
    // The running PKs of all rooms ("LiveRoomCmd.getAllFightRoomList").
    virtual QtPromise::QPromise<KxServerResponse> getAllFightRoomList() = 0;
    // An anchor's PK statistics; they arrive with the session's sigChangePkLevelInfo.
    virtual QtPromise::QPromise<void> getAnchorFightInfo(const QString& anchorId) = 0;
    // The prank list of the anchor last asked for (the prank menu's model).
    virtual vNewPrankModel* getPrankModel() = 0;
    // Posts an ordered prank's text to the room's public chat.
    virtual void sendPrankMsg(const QString& content) = 0;

    // ---- activity ----
    // The room's running vote: the request stores it, currentVotingInfo reads it.
    virtual QtPromise::QPromise<void> getRoomVoteSubjectInfo(const QString& roomId) = 0;
    virtual stVotingInfo currentVotingInfo() = 0;
    // A page of finished votes, added to the record model.
    virtual QtPromise::QPromise<void> getRoomVoteSubjectInfosHistory(const QString& roomId, const QString& lastId,
                                                                     int num)
        = 0;
    virtual VoteRecordDataModel* getVoteRecordModel() = 0;
    // A free vote for an option.
    virtual QtPromise::QPromise<void> subjectVote(const QString& roomId, const QString& optionId) = 0;
    // The activity-rain and red-envelope-rain rankings (1 the first, 2 the
    // second; null for any other n), and the request for the room's rain data.
    virtual ActivityRainDataModel* activityRainModel(int n) = 0;
    virtual RedEnvelopeRainDataModel* redEnvelopeRainModel(int n) = 0;
    virtual void updateActivityRainInfo() = 0;
    // The rocket box's state (answered by sigRocketBoxInfoUpdate) and its
    // opening (answered by sigOpenRocketBox).
    virtual void updateRocketBoxInfo() = 0;
    virtual void shareAnnualCeremonyRocketBox(const QString& boxId) = 0;

    // ---- user, account, fans and the online lists ----
    // The guard-group names: the room's and the own group's.
    virtual QString roomFansGroupName() = 0;
    virtual QString ownFansGroupName() = 0;
    // The users on the mic.
    virtual QStringList usersOnMic() = 0;
    // The room commands of the online lists' menu: mute, kick out for
    // minutes (-1 for ever), invite to a mic (1 voice, 2 video), set or
    // clear a room controller.
    virtual void muteRoomUser(const QString& userId, const QString& roomId, bool mute) = 0;
    virtual void kickOutOfRoom(const QString& targetId, int minutes) = 0;
    virtual void inviteToMic(const QString& targetId, int micType) = 0;
    virtual void setRoomMember(const QString& targetId, const QString& roomId, bool set) = 0;

    // ---- room parts ----
    // The fight record of the last fight-data reply; its state is 1 while a
    // PK runs, 0 without one, negative when unknown.
    virtual const stFightData& fightRecord() = 0;
    // Asks for a room's fight data; emitPeerVoice: the peer's voice state is told too.
    virtual QtPromise::QPromise<void> getLiveRoomFightData(const QString& roomId, bool emitPeerVoice) = 0;
    // Joins the PK peer anchor's audio/video room.
    virtual void connectPkPeerRoom(const QString& anchorId) = 0;
    // The room's mic list asked again.
    virtual void updateLiveRoomMicList() = 0;
    // The PK's end time becomes now.
    virtual void markPkEnd() = 0;
    // The audio/video room id of the room on screen.
    virtual int currentSdkRoomId() = 0;
    // The PK signals every listener follows: every PK widget closed, the
    // window's close status, the PK video ended, the audience's invitation views.
    virtual void closePkAllWidget() = 0;
    virtual void setPanelStatusInClosePk() = 0;
    virtual void endPKVideo() = 0;
    virtual void showRandomMatchingWidgetForAudience(int waitFightDuration, bool bFailWait, bool bOther) = 0;
    virtual void showRandomMatchingResponseForAudience(bool bFail, bool bOther) = 0;
    virtual void showWaitResponseWidgetForAudience(int waitFightDuration, int flag, const VFightInvite& invite,
                                                   bool bOther)
        = 0;
    virtual void changeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool bOther) = 0;
    // The same of two anchors' joined connection.
    virtual void closeEvenWheatAllWidget() = 0;
    virtual void endEvenWheatVideo() = 0;
    virtual void evenWheatShowRandomMatchingWidgetForAudience(int waitFightDuration, bool bFailWait, bool bOther) = 0;
    virtual void evenWheatShowRandomMatchingResponseForAudience(bool bFail, bool bOther) = 0;
    virtual void evenWheatShowWaitResponseWidgetForAudience(int waitFightDuration, int flag, const VFightInvite& invite,
                                                            bool bOther)
        = 0;
    virtual void evenWheatChangeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool bOther) = 0;

    // ---- between feature areas ----

protected:
    VRoomPort() = default;
};
