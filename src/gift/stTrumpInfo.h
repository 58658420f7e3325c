#pragma once

#include <QString>
#include <QtGlobal>

// One titled trump gift: last month's top anchor and that anchor's chief
// spender, with the anchor's rank and total score.
struct stTrumpInfo
{
    QString giftId;
    QString anchorId;
    QString anchorAvatar;
    QString anchorNickName;
    QString userId;
    QString userNickName;
    QString userAvatar;
    qint64 score = 0;
    qint64 rank = 1;
};
