#pragma once

#include <QString>

class VDevServer;

// Anchors' fans groups of the local server: "LiveRoomCmd.getFansGroupData"
// (name, member count, the caller's membership end), "LiveRoomCmd.getFansGroupList"
// (members by contribution, rows start..end counted from 1), "LiveRoomCmd.setFansGroupName"
// (the caller's own group; 2000 for an empty name or one above 8 letters) and
// "BroGroupCmd.audit4JoinGroup" (only the group's owner audits; a claim must be pending).
// The demo users' "fansList" memberships make the demo groups; the group of an
// id that is neither a demo user nor given members by a test is refused with
// kUnknownAnchor.
class VDevFansCommands
{
public:
    static constexpr int kUnknownAnchor = 1104;
    static constexpr int kBadGroupName = 2000;
    static constexpr int kNotGroupOwner = 2001;
    static constexpr int kNoSuchClaim = 2002;

    static void install(VDevServer& server);

    // Adds a member to anchorId's group (creating it under name when new).
    static void addMember(VDevServer& server, const QString& anchorId, const QString& name, const QString& userId,
                          const QString& nickName, int contribute, qint64 overtime);
    static QString groupName(VDevServer& server, const QString& anchorId);
    // A pending claim of userId to join ownerId's brothers group broGroupId.
    static void addClaim(VDevServer& server, const QString& broGroupId, const QString& ownerId, const QString& userId);
};
