#pragma once

#include <QString>

// The two rooms' live groups and the peer anchor a PK bar shows.
struct VPkPeer
{
    QString roomId;
    QString peerRoomId;
    QString peerId;
    QString peerName;
};
