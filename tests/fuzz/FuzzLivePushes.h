#pragma once

// The pushes the live manager handles, as the live-push harness and its seed
// generator number them, and the room-state byte of that harness's inputs.

#include "FuzzSupport.h"
#include "VLiveMgr.h"
#include "VProtoKeyMgr.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace CvFuzz {

// Byte 0 of an input picks the push, byte 1 is the room state, the rest is the body.
constexpr int kLivePushHeaderBytes = 2;

enum LiveStateBits : unsigned
{
    kStateInRoom = 0x01,
    kStatePlayback = 0x02,
    kStateRoomTypeShift = 2, // two bits: room type 0…3
    kStateLiveRoom = 0x10,
    kStateLiveUser = 0x20,
    kStateRoomOpen = 0x40,
    kStateOwnIsAnchor = 0x80,
};

struct LivePushes
{
    QStringList names;
    QList<int> keys;
};

// The names of the key file (sorted, as a JSON object keeps them) that the
// live manager's push table handles; the key file must be loaded.
inline LivePushes handledLivePushes(const VLiveMgr* live, const QString& keyFile)
{
    QFile file(keyFile);
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read the push names");
    const QJsonObject keys = QJsonDocument::fromJson(file.readAll()).object();
    LivePushes pushes;
    for (const QString& name : keys.keys()) {
        const int key = VProtoKeyMgr::getInstance()->value(name).toInt();
        if (live->hasPushHandler(key)) {
            pushes.names.append(name);
            pushes.keys.append(key);
        }
    }
    return pushes;
}

} // namespace CvFuzz
