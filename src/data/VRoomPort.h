#pragma once

#include "FansGroupData.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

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

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VRoomPort() = default;
};
