/*
 * Looks up who holds the title of a gift and answers with the anchor, the spender, the score and
 * the rank. The handler first obeys the mode, then searches the holders hash, and builds the reply
 * from a copy of the entry. Holders and mode live in one state object, which the static setters
 * change through the server's thread.
 */
#include "VDevTrumpCommands.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QVariantMap>

namespace {

// An avatar address of the picture route, empty without a user.
QString trumpAvatarOf(VDevServer& server, const QString& userId)
{
    // Without the test an empty id would yield the bare route, which looks like a real address.
    return userId.isEmpty() ? QString() : server.httpBase() + QStringLiteral("/res/avatar/") + userId;
}

VDevReply answerTrumpByGiftId(VDevServer& server, const VDevRequest& request)
{
    VDevTrumpCommands& state = VDevTrumpCommands::of(server);
    // The mode comes before the gift lookup, so Refused and NoMessage apply to untitled gifts too.
    if (state.mode == VDevTrumpCommands::Refused)
        return refusalOf(VDevTrumpCommands::kRefused, QStringLiteral("王牌礼物信息获取失败"));
    if (state.mode == VDevTrumpCommands::NoMessage) {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    }
    const QString giftId = requestText(request, "giftId");
    // value() would return a default Holder for an unknown gift, so its presence is tested first.
    if (!state.holders.contains(giftId))
        return refusalOf(VDevTrumpCommands::kNoTitle, QStringLiteral("该礼物暂未冠名"));
    // A copy, so emptying the spender's seat leaves the stored holder intact for when the mode
    // returns to Normal. Clearing userId also empties the avatar below; score and rank stay.
    VDevTrumpCommands::Holder holder = state.holders.value(giftId);
    if (state.mode == VDevTrumpCommands::UserVacant) {
        holder.userId.clear();
        holder.userNickName.clear();
    }
    return replyOf(request,
                   { { QStringLiteral("giftId"), giftId },
                     { QStringLiteral("anchorId"), holder.anchorId },
                     { QStringLiteral("anchorAvatar"), trumpAvatarOf(server, holder.anchorId) },
                     { QStringLiteral("anchorNickName"), holder.anchorNickName },
                     { QStringLiteral("userId"), holder.userId },
                     { QStringLiteral("userAvatar"), trumpAvatarOf(server, holder.userId) },
                     { QStringLiteral("userNickName"), holder.userNickName },
                     { QStringLiteral("score"), holder.score },
                     { QStringLiteral("rank"), holder.rank } });
}

} // namespace

VDevTrumpCommands::VDevTrumpCommands(QObject* parent)
    : QObject(parent)
{
    // The values follow the field order of Holder: anchor id and name, user id and name, score,
    // rank.
    holders.insert(QStringLiteral("G08"),
                   { QStringLiteral("10086"), QStringLiteral("星光主播"), QStringLiteral("20001"),
                     QStringLiteral("首席豪客"), 128800, 1 });
}

VDevTrumpCommands& VDevTrumpCommands::of(VDevServer& server)
{
    return serverState<VDevTrumpCommands>(server, QStringLiteral("VDevTrumpCommands"));
}

void VDevTrumpCommands::setHolder(VDevServer& server, const QString& giftId, const Holder& holder)
{
    // Replaces the whole entry, or gives a title to a gift that had none.
    server.serverThread().run([&] { of(server).holders[giftId] = holder; });
}

void VDevTrumpCommands::setMode(VDevServer& server, Mode mode)
{
    server.serverThread().run([&] { of(server).mode = mode; });
}

VDevModuleRows VDevTrumpCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("BagCmd.getTrumpByGiftId"), &answerTrumpByGiftId } });
    return rows;
}
