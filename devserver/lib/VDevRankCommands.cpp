/*
 * Answers a room's rank list from the server's accounts and a room's decoration level from a small
 * table. The rank list is built anew for each request: a fixed anonymous first place, then the
 * accounts in an order that depends on the asked tab, with scores worked out from the place.
 * Decoration levels sit in a state object per server that starts with preset rooms and is changed
 * on the server thread. Slowness is not part of that state but a reply delay set on the server for
 * the rank command.
 */
#include "VDevRankCommands.h"

#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QJsonObject>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>

namespace {

const QString kRankListCommand = QStringLiteral("CenterCmd.getLiveRoomRankList");

// The customer-service account (system configuration 146) is not ranked.
bool rankSkips(VDevServer& server, const VDevAccounts::User& user)
{
    const QJsonObject define = server.dataTables().row(QStringLiteral("SystemConfig.json"), QStringLiteral("146"));
    // The value must be stored as a JSON string: toString gives no text for a number, and the
    // account would then be ranked.
    return user.userId == define.value(QStringLiteral("value")).toString();
}

QVariantMap rankEntry(VDevServer& server, int rank, const QString& userId, const QString& name, double score,
                      bool anonymous)
{
    // The fun level grows with the place number, so place 2 shows 5, while the anonymous entry
    // shows 0. A user under the warrior cloak gets an empty avatar address.
    return { { QStringLiteral("rank"), rank },
             { QStringLiteral("userId"), userId },
             { QStringLiteral("userName"), name },
             { QStringLiteral("rankScore"), score },
             { QStringLiteral("funLevel"), anonymous ? 0 : 3 + rank },
             { QStringLiteral("isAnonymous"), anonymous },
             { QStringLiteral("headUrl"),
               VDevUserDataCommands::isWarriorCloak(server, userId)
                   ? QString()
                   : server.httpBase() + QStringLiteral("/res/avatar/") + userId } };
}

VDevReply answerRankList(VDevServer& server, const VDevRequest& request)
{
    QVariantList list { rankEntry(server, 1, QStringLiteral("10005"), QStringLiteral("神秘人"),
                                  VDevRankCommands::kAnonymousScore, true) };
    // Users are collected first, so that skipped accounts leave no gap in the places and the
    // reversal works on a copy of its own.
    QList<VDevAccounts::User> users;
    for (const VDevAccounts::User& user : server.accounts().users()) {
        if (!rankSkips(server, user))
            users.append(user);
    }
    // The week tab ranks the users the other way round, so tabs differ.
    if (requestInt(request, "rankType") == VDevRankCommands::kReversedRank)
        std::reverse(users.begin(), users.end());
    // Place 1 is already taken by the anonymous entry. The first user gets place 2 and 100000 / 2
    // = 50000, the next place 3 and about 33333, well below the first place's score.
    int rank = 1;
    for (const VDevAccounts::User& user : qAsConst(users)) {
        ++rank;
        // The entry has no cloak flag: a cloaked user goes by the cloak's name.
        list << rankEntry(server, rank, user.userId,
                          VDevUserDataCommands::shownName(server, user.userId, user.nickname), 100000.0 / rank, false);
    }
    return replyOf(request, { { QStringLiteral("totalRank"), 2345678 }, { QStringLiteral("list"), list } });
}

VDevReply answerDecoration(VDevServer& server, const VDevRequest& request)
{
    // A room without an entry reads as 0, which is why 0 can stand for no decoration.
    const int level = VDevRankCommands::of(server).decorations.value(requestText(request, "roomId"));
    if (level == 0)
        return replyOf(request, {});
    return replyOf(request, { { QStringLiteral("currentLevel"), level } });
}

} // namespace

VDevRankCommands::VDevRankCommands(QObject* parent)
    : QObject(parent)
    , decorations { { QStringLiteral("880001"), 1 },
                    { QStringLiteral("880002"), 3 },
                    { QStringLiteral("880003"), 5 },
                    { QStringLiteral("880004"), 2 } }
{
}

VDevRankCommands& VDevRankCommands::of(VDevServer& server)
{
    return serverState<VDevRankCommands>(server, QStringLiteral("VDevRankCommands"));
}

void VDevRankCommands::setSlow(VDevServer& server, bool slow)
{
    server.setReplyDelay(kRankListCommand, slow ? kSlowMs : 0);
}

void VDevRankCommands::setDecoration(VDevServer& server, const QString& roomId, int currentLevel)
{
    // Requests read the table on the server thread, so the change is made there too.
    server.serverThread().run([&] {
        if (currentLevel == 0)
            of(server).decorations.remove(roomId);
        else
            of(server).decorations.insert(roomId, currentLevel);
    });
}

VDevModuleRows VDevRankCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { kRankListCommand, &answerRankList },
               { QStringLiteral("ActivityCmd.getRoomRankDecoration"), &answerDecoration } });
    return rows;
}
