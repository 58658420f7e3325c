#pragma once

#include <QString>
#include <QtPromise>

struct stEnterRoom;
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

    // ---- im ----

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----

    // ---- user, account, fans and the online lists ----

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
                                                   bool bOther) = 0;
    virtual void changeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool bOther) = 0;
    // The same of two anchors' joined connection.
    virtual void closeEvenWheatAllWidget() = 0;
    virtual void endEvenWheatVideo() = 0;
    virtual void evenWheatShowRandomMatchingWidgetForAudience(int waitFightDuration, bool bFailWait, bool bOther) = 0;
    virtual void evenWheatShowRandomMatchingResponseForAudience(bool bFail, bool bOther) = 0;
    virtual void evenWheatShowWaitResponseWidgetForAudience(int waitFightDuration, int flag,
                                                            const VFightInvite& invite, bool bOther) = 0;
    virtual void evenWheatChangeWaitResponseWidgetForAudience(int type, const VFightInvite& invite, bool bOther) = 0;

    // ---- between feature areas ----

protected:
    VRoomPort() = default;
};
