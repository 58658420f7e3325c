#pragma once

#include <QString>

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
    // Closes the own microphones (a voice message starts playing).
    virtual void closeMicAll() = 0;
    // The temporary settings ("CvsettingTemp.ini"): a value of a group, the default when unset.
    virtual QString tempValue(const QString& group, const QString& key, const QString& defaultValue) = 0;
    virtual void setTempValue(const QString& group, const QString& key, const QString& value) = 0;

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VRoomPort() = default;
};
