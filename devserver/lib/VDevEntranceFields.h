#pragma once

#include <QString>
#include <QVariantMap>

// The entrance fields of the demo users (data/entrance.json: mount, noble
// title, wealth level, own entrance animation and text, couple avatars),
// added to their "RoomResult.EnterRoomBroadcast".
class VDevEntranceFields
{
public:
    // The fields of userId from the default data folder; empty when none.
    static QVariantMap of(const QString& userId);
    // Adds them to a room-entry push.
    static void fill(const QString& userId, QVariantMap& fields);
};
