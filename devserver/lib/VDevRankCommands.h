#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class VDevServer;
struct VDevModuleRows;

// The room's big-spender rank and its decoration:
// "CenterCmd.getLiveRoomRankList" (any rankType) answers an anonymous first
// place with a seven-digit score, then the demo users with falling scores
// (in id order; reversed for the week rank 17), each with an avatar under
// "/res/avatar/"; a slow mode holds the answers
// back so that two tabs are in flight. "ActivityCmd.getRoomRankDecoration"
// ("roomId") answers the room's "currentLevel" (880001 1, 880002 3,
// 880003 5, 880004 2; none for other rooms).
class VDevRankCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSlowMs = 1500;
    static constexpr double kAnonymousScore = 1234567;
    static constexpr int kReversedRank = 17;

    explicit VDevRankCommands(QObject* parent = nullptr);
    static VDevModuleRows rows(VDevServer& server);
    static VDevRankCommands& of(VDevServer& server);

    // Any thread.
    static void setSlow(VDevServer& server, bool slow);
    // 0 leaves the field out.
    static void setDecoration(VDevServer& server, const QString& roomId, int currentLevel);

    QHash<QString, int> decorations;
};
