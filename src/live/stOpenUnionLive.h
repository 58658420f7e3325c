#pragma once

#include <QMetaType>
#include <QString>

// A union channel room to go live in as its anchor, or to join as its host.
struct stOpenUnionLive
{
    QString roomId;
    QString unionId;
    // 1 the channel has a password, 0 it has none, -1 not known.
    int needPwd = -1;
    // The user's job in the union, -1 not known; 0 to 8 need no password.
    int jobId = -1;
    // Started by a union panel's button: that button guards the request.
    bool bFromPanel = false;
};
Q_DECLARE_METATYPE(stOpenUnionLive)
