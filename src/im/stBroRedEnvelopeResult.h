#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One grab of a brothers-group red envelope.
struct stBroRedEnvelopeDetail
{
    QString userHead;
    QString userId;
    // Blue diamonds, or the gift's value in them.
    int amount = 0;
    // Milliseconds since the epoch.
    qint64 logTime = 0;
    bool isOptimum = false;
    // 1 blue diamonds, other values a gift.
    int type = 0;
    // Below the image server.
    QString giftCover;
    QString nickName;
    QString giftName;
};

// One envelope's result as its detail dialog shows it.
struct stBroRedEnvelopeResult
{
    int state = 0;
    // Seconds in which every share was taken.
    int grabTime = 0;
    QString senderId;
    QString userHead;
    // 晶豆.
    double totalAmount = 0;
    int diamondAmount = 0;
    int redEnvelopeCount = 0;
    int giftCount = 0;
    int unReceiveCount = 0;
    int totalCount = 0;
    int receiveAmount = 0;
    QString nickName;
    int type = 1;
    QString moral;
    QList<stBroRedEnvelopeDetail> detail;
};

Q_DECLARE_METATYPE(stBroRedEnvelopeDetail)
Q_DECLARE_METATYPE(stBroRedEnvelopeResult)
