#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

struct stEnterRoom;
class vNewPrankModel;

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

    // ---- pk ----
    // The live manager's temporary settings ("CvsettingTemp.ini"); declared by
    // the im part as well, this copy goes at the merge.
    virtual QString tempValue(const QString& group, const QString& key, const QString& defaultValue) = 0;
    virtual void setTempValue(const QString& group, const QString& key, const QString& value) = 0;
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

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VRoomPort() = default;
};
