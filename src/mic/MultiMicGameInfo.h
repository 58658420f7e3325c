#pragma once

#include <QMetaType>
#include <QString>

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

Q_DECLARE_METATYPE(MultiMicGameInfo)
