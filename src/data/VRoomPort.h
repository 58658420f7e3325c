#pragma once

#include "KxServerResponse.h"
#include "MicListEntry.h"
#include "stUnionChannel.h"

#include <QString>
#include <QVector>
#include <QtPromise>

struct stEnterRoom;
class VUnionGradeModel;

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

    // ---- im ----

    // ---- mic ----
    // The connect-mic type chooser's choice (sigRequestConnectMic).
    virtual void requestConnectMic(int connType) = 0;
    // The viewer's answer to the connect-mic confirmation: agreeing (room
    // action 1 with the chosen camera as note) and refusing (5, 6 for an invitation).
    virtual void confirmApplyConnectMic(const QString& userId, int position, const QString& note) = 0;
    virtual void refuseConfirmOrInviteConnectMic(const QString& userId, int position, bool invite) = 0;
    // Room actions on the mic: off the mic (2, notify tells the user), refusing or
    // withdrawing an application (4), accepting (7), more time (9), muting (11, 12).
    virtual QtPromise::QPromise<void> disconnectMic(const QString& userId, int position, bool skipRefresh,
                                                    bool notify) = 0;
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

    // ---- activity ----

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VRoomPort() = default;
};
