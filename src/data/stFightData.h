#pragma once

#include "stFightScore.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The PK fight of the current room; a default record is the reset state.
// state: -1 no data (or a request running), 0 no fight, 1 filled.
struct stFightData
{
    int state = -1;
    QString roomId;
    QString inviterId;
    QString inviterName;
    QString inviteeId;
    QString inviteeName;
    int type = -1;
    int duration = 0;
    bool isRandom = false;
    QString title;
    QString content;
    QString inquireGift;
    QList<stFightScore> list;
    int inviterStreakCount = 0;
    int inviteeStreakCount = 0;
    QString inviterAvatar;
    QString inviteeAvatar;
    int pkKillMomentEnd = 0;
    QString otherSideRoomId;
    int voiceStatus = 0;
    bool isPeaked = false;
};
Q_DECLARE_METATYPE(stFightData)
