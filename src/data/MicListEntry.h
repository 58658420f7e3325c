#pragma once

#include <QMetaType>
#include <QString>

// One entry of the room's mic list: status 2 is on the mic, micType 1 an
// audio connection (anything else video).
struct MicListEntry
{
    QString userId;
    int status = 0;
    int micType = 0;
    int micTime = 0;
    bool anchorForbidMic = false;
    bool isWarriorCloak = true;

    bool operator==(const MicListEntry& other) const
    {
        return userId == other.userId && status == other.status && micType == other.micType && micTime == other.micTime
            && anchorForbidMic == other.anchorForbidMic && isWarriorCloak == other.isWarriorCloak;
    }
};

Q_DECLARE_METATYPE(MicListEntry)
