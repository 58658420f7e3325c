/*
 * Keeps one standing per anchor id in a state object held by the server and answers the info
 * command from it. The handler and the static calls reach an anchor's map through one helper that
 * creates it on first use, so a change made by setStanding shows in the next answer. Static calls
 * that touch this state do their work on the server thread.
 */
#include "VDevWishAngelCommands.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

namespace {

QVariantMap& wishAngelStandingOf(VDevServer& server, const QString& anchorId)
{
    VDevWishAngelCommands& state = VDevWishAngelCommands::of(server);
    // The returned reference points into the hash, so a later insert for another anchor may
    // invalidate it. Use it before the next lookup.
    auto it = state.standings.find(anchorId);
    if (it == state.standings.end()) {
        QVariantMap made = VDevWishAngelCommands::demoStanding();
        // The address is built once, at the anchor's first use, and is then stored with the
        // standing.
        made.insert(QStringLiteral("anchorHeadUrl"), server.httpBase() + QStringLiteral("/res/avatar/") + anchorId);
        it = state.standings.insert(anchorId, made);
    }
    return it.value();
}

VDevReply answerWishAngelInfo(VDevServer& server, const VDevRequest& request)
{
    VDevWishAngelCommands& state = VDevWishAngelCommands::of(server);
    const QString giftId = requestText(request, "giftId");
    const QString anchorId = requestText(request, "anchorId");
    // Counting comes before the checks, so refused and invalid requests count too and leave their
    // ids in lastRequestText.
    ++state.requestCount;
    state.lastRequestText = giftId + QLatin1Char(' ') + anchorId;
    if (state.refused)
        return refusalOf(VDevWishAngelCommands::kRefused, QStringLiteral("应援活动未开启"));
    // The order of the checks decides the code: a wrong gift without an anchor gets 2422, not
    // 2423.
    if (giftId != QLatin1String("A184G001") && giftId != QLatin1String("A184G002"))
        return refusalOf(VDevWishAngelCommands::kWrongGift, QStringLiteral("不是应援票礼物"));
    if (anchorId.isEmpty())
        return refusalOf(VDevWishAngelCommands::kNoAnchor, QStringLiteral("未选择主播"));
    return replyOf(request, wishAngelStandingOf(server, anchorId));
}

} // namespace

VDevWishAngelCommands::VDevWishAngelCommands(QObject* parent)
    : QObject(parent)
{
}

VDevWishAngelCommands& VDevWishAngelCommands::of(VDevServer& server)
{
    return serverState<VDevWishAngelCommands>(server, QStringLiteral("VDevWishAngelCommands"));
}

QVariantMap VDevWishAngelCommands::demoStanding()
{
    return { { QStringLiteral("currentLevel"), 1 },
             { QStringLiteral("nextLevel"), 2 },
             { QStringLiteral("ticketCurrentNum"), qint64(30) },
             { QStringLiteral("ticketCompleteNum"), qint64(50) },
             { QStringLiteral("annualCurrentNum"), qint64(123456) },
             { QStringLiteral("annualCompleteNum"), qint64(200000) },
             { QStringLiteral("countdownTime"), qint64(0) },
             { QStringLiteral("status"), 0 } };
}

QVariantMap VDevWishAngelCommands::standing(VDevServer& server, const QString& anchorId)
{
    // From another thread the call runs itself again on the server thread, where this test is
    // false and the lookup is done.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return standing(server, anchorId); });
    return wishAngelStandingOf(server, anchorId);
}

bool VDevWishAngelCommands::setStanding(VDevServer& server, const QString& anchorId, const QVariantMap& fields,
                                        const QString& roomId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return setStanding(server, anchorId, fields, roomId); });
    QVariantMap& standing = wishAngelStandingOf(server, anchorId);
    // Given keys overwrite and the others stay: a "ticketCurrentNum" of 40 turns 30 of 50 into 40
    // of 50.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        standing.insert(it.key(), it.value());
    // The merge is already done here, so false does not mean that the standing is unchanged.
    return !roomId.isEmpty() && server.sendRoomPush(roomId, QStringLiteral("ActivityResult.WishAngelInfo"), standing);
}

void VDevWishAngelCommands::setRefused(VDevServer& server, bool refused)
{
    server.serverThread().run([&] { of(server).refused = refused; });
}

int VDevWishAngelCommands::requests(VDevServer& server)
{
    int count = 0;
    server.serverThread().run([&] { count = of(server).requestCount; });
    return count;
}

QString VDevWishAngelCommands::lastRequest(VDevServer& server)
{
    QString text;
    server.serverThread().run([&] { text = of(server).lastRequestText; });
    return text;
}

void VDevWishAngelCommands::resetRequestCounts(VDevServer& server)
{
    // Only the count and the text are reset; the standings and the refusal stay.
    server.serverThread().run([&] {
        of(server).requestCount = 0;
        of(server).lastRequestText.clear();
    });
}

VDevModuleRows VDevWishAngelCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("ActivityCmd.getWishAngelInfo"), &answerWishAngelInfo } });
    return rows;
}
