#pragma once

#include "stVotingInfo.h"

#include <QString>
#include <QtPromise>

class ActivityRainDataModel;
class RedEnvelopeRainDataModel;
class VoteRecordDataModel;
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
    // The room's running vote: the request stores it, currentVotingInfo reads it.
    virtual QtPromise::QPromise<void> getRoomVoteSubjectInfo(const QString& roomId) = 0;
    virtual stVotingInfo currentVotingInfo() = 0;
    // A page of finished votes, added to the record model.
    virtual QtPromise::QPromise<void> getRoomVoteSubjectInfosHistory(const QString& roomId, const QString& lastId,
                                                                     int num) = 0;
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

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VRoomPort() = default;
};
