#pragma once

#include <QMetaType>
#include <QString>

// What the treasure-box progress strip draws: the largest box threshold,
// both sides and the countdown text.
struct stJointVideoProgress
{
    int maximum = 0;
    QString inviterId;
    QString inviterHeadUrl;
    int inviterDiamond = 0;
    QString inviteeId;
    QString inviteeHeadUrl;
    int inviteeDiamond = 0;
    QString text;
};

Q_DECLARE_METATYPE(stJointVideoProgress)
