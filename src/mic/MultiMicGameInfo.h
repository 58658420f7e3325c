#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// A multi-mic game invitation.
struct MultiMicGameInfo
{
    QString inviterId;
    QString inviterName;
    QString inviterHeadUrl;
    int joinCount = 0;
    int duration = 0;
    QString gameTitle;
    QString gameName;
    QString gameLogo;
    QString gameDesc;
    QString gameUrl;
    QString gameDefaultTitle;
    QString gameId;
    int state = 0;
    int leftTime = 0;
};

// One anchor's seat of a multi-anchor room; a default one is an empty seat.
struct MultiMicSeatInfo
{
    QString userId;
    QString userName;
    QString userUrl;
    qint64 score = 0;
    qint64 boomScore = 0;
    int micSeq = -999;
    int boomState = -1;
    bool present = true;
};

// The game record with its seats.
struct MultiMicRoomInfo : MultiMicGameInfo
{
    QVector<MultiMicSeatInfo> micInfos;
};

// A seat's score change: type 1 the score, 2 the bomb score.
struct MultiMicScoreChange
{
    QString userId;
    int type = 1;
    qint64 score = 0;
};

Q_DECLARE_METATYPE(MultiMicGameInfo)
