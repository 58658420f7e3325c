#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

// One kind of brothers-group red envelope as the server lists it.
struct RedEnvelopeTypeInfo
{
    QString id;
    QString backgroundUrl;
    // The group level from which the kind is unlocked.
    int levelLimit = 0;
    // 1 "成员版", 2 "炫耀版", 3 "全世界版".
    int type = 0;
    int maxSendCount = 0;
    bool isLock = false;
};

using RedEnvelopeTypeMap = QMap<int, RedEnvelopeTypeInfo>;

Q_DECLARE_METATYPE(RedEnvelopeTypeInfo)
