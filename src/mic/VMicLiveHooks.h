#pragma once

#include "E_IntoRoomType.h"
#include "KxServerResponse.h"
#include "stUnionChannel.h"
#include "MicListEntry.h"

#include <QString>
#include <QVector>
#include <QtPromise>

#include <functional>

class QObject;
class QUrl;
class VUnionGradeModel;
class QWidget;
class VInstanceOwner;

// What the mic widgets ask of the live manager, which sits above this area.
// The live area fills the hooks at start-up (registerMicLiveHooks); a hook
// left empty does nothing and is logged once. Tests set the hooks they watch.
struct VMicLiveHooks
{
    static VMicLiveHooks* getInstance();
    // True when the hook is set; logs the first call of an empty one.
    static bool isSet(bool set, const char* name);

    // Connect-mic road: type chooser, confirmation, refusal prompt, avatars.
    // The type chooser's start: the live manager's sigRequestConnectMic.
    std::function<void(int connType)> requestConnectMic;
    // The confirmation: agreeing (room action 1 with the chosen camera) and
    // refusing (5, or 6 for an invitation).
    std::function<void(const QString& userId, int connType, const QString& cameraId)> confirmConnectMic;
    std::function<void(const QString& anchorId, int connType, bool invited)> refuseConfirmConnectMic;

    // Disconnect and switch-room dialogs: the live manager's
    // disconnectMic(userId, position, false, true) and
    // refuseConnectMic(userId, position, true); sigCloseConnectMicBroadCast
    // (full false) or sigCloseConnectMicBroadCastFull; sigCloseLiveRoom(true);
    // the anchor search (getAnchorMicSearch); the channel's access state of
    // getChannelDetail (2 closed to guests, 3 locked); the room password
    // dialog in check mode as a window of owner, answered as exec() would;
    // sigUpdateAnchorMicListItem and sigClearSearchAnchorList.
    std::function<void(const QString& userId, int position)> disconnectOwnMic;
    std::function<void(const QString& userId, int position)> withdrawMicApplication;
    std::function<void(bool full)> closeConnectMicBroadCast;
    std::function<void()> closeLiveRoom;
    std::function<QtPromise::QPromise<KxServerResponse>(const QString& anchorId)> searchAnchor;
    std::function<QtPromise::QPromise<int>(const QString& roomId, const QString& unionId)> channelAccess;
    std::function<QtPromise::QPromise<int>(QWidget* owner, const QString& roomId)> askRoomPassword;
    std::function<void(const QString& anchorId, const QString& roomId, const QString& unionId)>
        updateAnchorMicListItem;
    std::function<void()> clearSearchAnchorList;

    // Anchor rows: the room entry of a lobby row and its search text cleared,
    // the switch-room question of a panel row, and the live manager's
    // sigUpdateAnchorMicListItem connected to a row's slot, the row as context.
    std::function<void(const QString& anchorId, bool checkFightRoom, E_IntoRoomType intoRoomType)>
        sigEnterRoomByPanelExt;
    std::function<void()> sigClearSearchText;
    std::function<void(const QString& anchorId, const QString& roomId, const QString& unionId,
                       const QString& nickName)>
        sigConfirmEnterRoom;
    std::function<void(QObject* context,
                       std::function<void(const QString& anchorId, const QString& roomId, const QString& unionId)> slot)>
        connectUpdateAnchorMicListItem;

    // Going live and the live level: the live manager's union channel list,
    // getCurrentAnchorLevel of the current room, getAnchorsLevel(flag), the
    // union grade model and buildH5Url.
    std::function<QVector<stUnionChannel>()> unionChannels;
    std::function<QtPromise::QPromise<KxServerResponse>()> currentAnchorLevel;
    std::function<void(bool flag)> anchorsLevel;
    std::function<VUnionGradeModel*()> unionGradeModel;
    std::function<void(QUrl& url)> buildH5Url;
    // The host's mic queue: accepting (7) and refusing (4) an application,
    // adding time (9), muting (11) and unmuting (12) a connected viewer and
    // taking them off the mic (2); the live manager's mic list, its channel
    // manager check and its connect-mic notice (sigAskMsgToConnetMic).
    std::function<void(const QString& userId, int micType)> acceptConnectMic;
    std::function<void(const QString& userId, int micType)> refuseConnectMic;
    std::function<void(const QString& userId, int micType)> addMicTime;
    std::function<QtPromise::QPromise<void>(const QString& userId, int micType)> muteMic;
    std::function<QtPromise::QPromise<void>(const QString& userId, int micType)> unmuteMic;
    std::function<void(const QString& userId, int micType)> takeOffMic;
    std::function<QVector<MicListEntry>()> micList;
    std::function<bool()> isChannelManager;
    std::function<void(const QString& text)> askMsgToConnectMic;

    // The live manager's signals the mic panels follow, each connected with
    // the context object: sigLiveRoomControlMic, sigGotoMicListTab,
    // sigClearSearchAnchorList and sigConfirmEnterRoom.
    std::function<void(QObject* context, std::function<void(bool control)> slot)> connectControlMic;
    std::function<void(QObject* context, std::function<void()> slot)> connectGotoMicListTab;
    std::function<void(QObject* context, std::function<void()> slot)> connectClearSearchAnchorList;
    std::function<void(QObject* context, std::function<void(const QString& anchorId, const QString& roomId,
                                                            const QString& unionId, const QString& nickName)>
                                             slot)>
        connectConfirmEnterRoom;

    // Multi-anchor rooms: the live manager's connectOtherRoom, the video link
    // into the anchor's own room.
    std::function<void(const QString& anchorId)> connectOtherRoom;

private:
    friend class VInstanceOwner;
    VMicLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerMicLiveHooks();
