#pragma once

#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The lucky dragon of room 880001: its two pages ("GET /h5/activity/dragon/
// index.html", the full activity page, and ".../join.html", the half-size
// entry page) and the fields of its four pushes with the demo anchor 10002,
// the chief contributor 10010 and the lucky users 10001, 10003, 10005, their
// avatars under "/app/logo/user/dragon/" (drawn figures of the image server).
// The pushes go out through "POST /admin/push" or a test's sendPush.
class VDevDragonCommands
{
public:
    static constexpr const char* kPage = "activity/dragon/index.html";
    static constexpr const char* kJoinPage = "activity/dragon/join.html";
    // An address outside the H5 server, as a push may carry one.
    static constexpr const char* kForeignPage = "https://dragon.example.invalid/index.html";

    static VDevModuleRows rows(VDevServer& server);

    // "ActivityResult.DragonTempleRankBroadcast" of the period's anchor.
    static QVariantMap rankFields(int remainSecond, const QString& anchorId = QStringLiteral("10002"));
    // "ActivityResult.DragonRankTopOneBroadcast".
    static QVariantMap topOneFields(int remainSecond, bool isTopOne);
    // "ActivityResult.DragonTempleJoinBroadcast".
    static QVariantMap joinFields(const QString& url = QLatin1String(kJoinPage));
    // "ActivityResult.DragonResultBroadcast" with 0 to 3 lucky users.
    static QVariantMap resultFields(int luckyCount, const QString& winnerId = QStringLiteral("10002"));
};
