#pragma once

#include <QMetaType>
#include <QString>

// One gift sent in a room, as the gift push and the own-gift room action carry it.
struct SendGiftBroadCast
{
    int type = 0;
    QString roomId;
    QString giftId;
    int giftNum = 0;
    int groupNum = 0;
    bool sendAllMic = false;
    int totalGiftDiamond = 0;
    int income = 0;
    QString fromUserId;
    QString fromNickName;
    int fromFunlevel = 0;
    int fromLiveLevel = 0;
    int fromUserVipLv = 0;
    QString fromExtra;
    QString toUserId;
    QString toNickName;
    int toFunlevel = 0;
    int toLiveLevel = 0;
    int toUserVipLv = 0;
    QString luckyGiftId;
    bool extraFlag = false;
    int spGiftType = 0;
    int extraInt = 0;
    qint64 extraInt64 = 0;
    bool isWarriorCloak = false;
    bool isAnonymous = false;
    QString bubbleName;
    QString msgTemplate;
};
Q_DECLARE_METATYPE(SendGiftBroadCast)
