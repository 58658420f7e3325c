#pragma once

#include <QString>
#include <QStringList>

struct stEnterRoom;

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

    // ---- activity ----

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

    // ---- between feature areas ----

protected:
    VRoomPort() = default;
};
