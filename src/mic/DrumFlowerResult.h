#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One of the room's top contributors of a drum-and-flower game.
struct DrumFlowerContributor
{
    QString userId;
    QString userUrl;
    QString userName;
    int funLevel = 0;
    int score = 0;
    bool isWarriorCloak = true;
};

// The verdict of a drum-and-flower game for the user's room: state 1 dodged
// the most bombs, 2 a narrow escape, 3 stepped on the most mines.
struct DrumFlowerResult
{
    int state = 0;
    qint64 score = 0;
    qint64 boomScore = 0;
    QVector<DrumFlowerContributor> userInfos;
};

Q_DECLARE_METATYPE(DrumFlowerContributor)
Q_DECLARE_METATYPE(DrumFlowerResult)
