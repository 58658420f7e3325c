#pragma once

#include <QMetaType>
#include <QString>

// One brothers-group red envelope as its chat card and open-result dialogs
// hold it; the share fields are the current user's.
struct stBroRedEnvelopeInfo
{
    QString redEnvelopeId;
    // 2 gone, 3 the user got a share, 4 older than 24 hours; others may open.
    int state = 0;
    QString moral;
    // 1 "成员版", 2 "炫耀版", 3 "全世界版".
    int category = 1;
    QString headUrl;
    // The name the avatar is cached under.
    QString userId;
    // Blue diamonds of the share.
    int amount = 0;
    qint64 logTime = 0;
    bool isOptimum = false;
    // 2 a gift, other values blue diamonds.
    int type = 0;
    QString giftCover;
    QString nickName;
    QString giftName;
};

Q_DECLARE_METATYPE(stBroRedEnvelopeInfo)
