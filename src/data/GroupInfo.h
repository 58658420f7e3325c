#pragma once

#include "UnionLiveInfo.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// A union group of the user.
struct GroupInfo
{
    QString roomId;
    QString roomName;
    int members = 0;
    int onlines = 0;
    int jobId = 0;
    bool fullForbid = false;
    bool myForbid = false;
    QString unionId;
    bool myMsgFlags = false;
    QStringList headUrls;
    int liveingCount = 0;
    bool defaultGroup = false;
    // The union's members live now.
    QVector<UnionLiveInfo> liveMembers;
};

Q_DECLARE_METATYPE(GroupInfo)
