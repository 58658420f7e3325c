#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// The game record of a multi-anchor connection.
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
    // 1 about to begin, 2 started, 3 running, 4 showing the result.
    int state = 0;
    int leftTime = 0;
};

// One anchor of a multi-anchor connection; a default one is an empty seat.
struct MultiMicSeatInfo
{
    QString userId;
    QString userName;
    QString userUrl;
    qint64 score = 0;
    qint64 boomScore = 0;
    // 1-based; below 1 means no seat.
    int micSeq = -999;
    // The drum-and-flower outcome of the seat; -1 none.
    int boomState = -1;
};

// The game record with its seats.
struct MultiMicRoomInfo : MultiMicGameInfo
{
    QVector<MultiMicSeatInfo> micInfos;
};

// The flower bomb of a drum-and-flower game.
struct MultiMicBoomInfo
{
    int boom = 0;
    QString userId;
    int leftTime = 0;
    int lastBoom = 0;
    QString lastBoomUserId;
    qint64 currScore = 0;
    // 0 hides the passing-value bar.
    qint64 scoreLimit = 0;
};

// A seat's score change: type 1 the score, 2 the bomb score.
struct MultiMicScoreChange
{
    QString userId;
    int type = 1;
    qint64 score = 0;
};

Q_DECLARE_METATYPE(MultiMicGameInfo)
Q_DECLARE_METATYPE(MultiMicSeatInfo)
Q_DECLARE_METATYPE(MultiMicRoomInfo)
Q_DECLARE_METATYPE(MultiMicBoomInfo)
Q_DECLARE_METATYPE(MultiMicScoreChange)
