#pragma once

#include <QMetaType>
#include <QString>

// The audio/video login of the current user.
struct stTRTCLoginInfo
{
    int sdkAppId = 0;
    unsigned int appId = 0;
    unsigned int bizId = 0;
    QString userId;
    QString userSig;
    bool flag1 = false;
    bool flag2 = false;
};

Q_DECLARE_METATYPE(stTRTCLoginInfo)
