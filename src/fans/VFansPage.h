#pragma once

#include <QUrl>

// The fans-club page of the current room on the H5 server: the room's
// anchor, the user and the session as encoded query items.
class VFansPage
{
public:
    static constexpr int kWidth = 415;

    static QUrl address();
};
