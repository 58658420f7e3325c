/*
 * Keeps the gift bond of ordered user pairs in one state object and works out from it which gift a
 * click should offer next. A click goes through answerStarMoon, which reads the bond in both
 * directions by way of starMoonStep; a gift send reaches starMoonFollowSend through the hook and
 * writes the bond. The two paths meet in the bonds hash, so a send changes what the next click
 * answers. The static setters change the same object through the server's thread, and an answer
 * fixed for a receiver takes the place of the computed step.
 */
#include "VDevStarMoonCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QUrlQuery>
#include <QVariantMap>

namespace {

const QString kStarMoonCommand = QStringLiteral("ActivityCmd.clickStarMoonLoveGift");
const QString kStarMoonInvite = QStringLiteral("A184G032");
const QString kStarMoonReturn = QStringLiteral("A184G029");

// Order matters: "10002>10001" and "10001>10002" are separate entries, which is how an invitation
// keeps its direction.
QString starMoonPairKey(const QString& sender, const QString& receiver)
{
    return sender + QLatin1Char('>') + receiver;
}

QString starMoonPage(const QString& receiver)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("receiverId"), receiver);
    return QStringLiteral("h5/2022/starMoonLove/index.html?") + query.toString(QUrl::FullyEncoded);
}

// The step of the pair as the sender sees it.
VDevStarMoonCommands::Answer starMoonStep(const VDevStarMoonCommands& state, const QString& sender,
                                          const QString& receiver, const QString& clicked)
{
    // isShow starts as true, so a branch below either names a gift or switches the display off.
    VDevStarMoonCommands::Answer answer;
    answer.jumpUrl = starMoonPage(receiver);
    if (receiver == sender) {
        answer.isShow = false;
    } else if (receiver.isEmpty()) {
        answer.giftId = kStarMoonInvite;
    } else if (state.bond(sender, receiver) == VDevStarMoonCommands::Bonded) {
        // A bonded pair gets "A184G026" back only when that gift was clicked; another id, or none,
        // gives "A184G027".
        answer.giftId = clicked == QLatin1String("A184G026") ? clicked : QStringLiteral("A184G027");
    } else if (state.bond(receiver, sender) == VDevStarMoonCommands::Invited) {
        // The other side's invitation is looked at before the sender's own. If both directions
        // were set to Invited, both users are therefore asked for the return gift instead of both
        // waiting.
        answer.giftId = kStarMoonReturn;
    } else if (state.bond(sender, receiver) == VDevStarMoonCommands::Invited) {
        answer.isShow = false; // waiting for the return gift
    } else {
        answer.giftId = kStarMoonInvite;
    }
    return answer;
}

VDevReply answerStarMoon(VDevServer& server, const VDevRequest& request)
{
    VDevStarMoonCommands& state = VDevStarMoonCommands::of(server);
    // Tested before the user check, so while it is set even a request with a foreign sendUserId
    // gets kRefused.
    if (state.refused)
        return refusalOf(VDevStarMoonCommands::kRefused, QStringLiteral("星月结缘信息获取失败"));
    const QString sender = requestText(request, "sendUserId");
    if (sender != request.userId)
        return refusalOf(VDevStarMoonCommands::kNotYou, QStringLiteral("只能查看自己的结缘"));
    const QString receiver = requestText(request, "receiverId");
    // contains() decides, not the content, so a default Answer that was fixed on purpose still
    // wins. Its fields go out as stored, including an empty jumpUrl.
    const VDevStarMoonCommands::Answer answer = state.answers.contains(receiver)
        ? state.answers.value(receiver)
        : starMoonStep(state, sender, receiver, requestText(request, "giftId"));
    // The bond's starter: the receiver when the sender is asked to return.
    const QString starter = answer.giftId == kStarMoonReturn && !receiver.isEmpty() ? receiver : sender;
    // With the demo bonds, 10001 asking about 10002 is offered the return gift, so 10002 is
    // reported as the starter. A bonded pair reports the asker, because Bonded is stored alike in
    // both directions. An id without an account gives an empty name.
    const VDevAccounts::User* user = server.accounts().findAccount(starter);
    return replyOf(request,
                   { { QStringLiteral("giftId"), answer.giftId },
                     { QStringLiteral("jumpUrl"), answer.jumpUrl },
                     { QStringLiteral("sendUserId"), starter },
                     { QStringLiteral("sendUserName"), user ? user->nickname : QString() },
                     { QStringLiteral("sendUserIcon"), server.httpBase() + QStringLiteral("/res/avatar/") + starter },
                     { QStringLiteral("isShow"), answer.isShow } });
}

// A successful send of the invitation or the return gift moves the bond on.
void starMoonFollowSend(VDevStarMoonCommands& state, const VDevRequest& request)
{
    // In a send request "userId" is the receiver; the sender is taken from the session's user.
    const QString sender = request.userId;
    const QString receiver = requestText(request, "userId");
    const QString giftId = requestText(request, "giftId");
    // The Bonded test keeps a later invitation gift from throwing a finished bond back to Invited.
    if (sender.isEmpty() || receiver.isEmpty() || sender == receiver
        || state.bond(sender, receiver) == VDevStarMoonCommands::Bonded)
        return;
    // An invitation towards someone who has already invited the sender changes nothing, and
    // neither does a return gift without an invitation to answer. A send therefore never leaves
    // both directions Invited.
    if (giftId == kStarMoonInvite && state.bond(receiver, sender) != VDevStarMoonCommands::Invited)
        state.storeBond(sender, receiver, VDevStarMoonCommands::Invited);
    else if (giftId == kStarMoonReturn && state.bond(receiver, sender) == VDevStarMoonCommands::Invited)
        state.storeBond(sender, receiver, VDevStarMoonCommands::Bonded);
}

} // namespace

VDevStarMoonCommands::VDevStarMoonCommands(QObject* parent)
    : QObject(parent)
{
    storeBond(QStringLiteral("10002"), QStringLiteral("10001"), Invited);
    storeBond(QStringLiteral("10001"), QStringLiteral("10010"), Bonded);
}

VDevStarMoonCommands& VDevStarMoonCommands::of(VDevServer& server)
{
    return serverState<VDevStarMoonCommands>(server, QStringLiteral("VDevStarMoonCommands"));
}

VDevStarMoonCommands::Bond VDevStarMoonCommands::bond(const QString& sender, const QString& receiver) const
{
    // A pair that was never stored reads as Open.
    return bonds.value(starMoonPairKey(sender, receiver), Open);
}

void VDevStarMoonCommands::storeBond(const QString& sender, const QString& receiver, Bond bond)
{
    bonds.insert(starMoonPairKey(sender, receiver), bond);
    // Open and Bonded are written both ways, Invited one way. Inviting over a bond also has to
    // reset the opposite entry: if 10001 and 10010 are bonded and 10001>10010 becomes Invited,
    // 10010>10001 would otherwise still read Bonded.
    if (bond != Invited)
        bonds.insert(starMoonPairKey(receiver, sender), bond);
    else if (this->bond(receiver, sender) == Bonded)
        bonds.insert(starMoonPairKey(receiver, sender), Open);
}

void VDevStarMoonCommands::setBond(VDevServer& server, const QString& sender, const QString& receiver, Bond bond)
{
    // The lambda captures the arguments by reference, so run has to finish before this function
    // returns.
    server.serverThread().run([&] { of(server).storeBond(sender, receiver, bond); });
}

void VDevStarMoonCommands::setAnswer(VDevServer& server, const QString& receiver, const Answer& answer)
{
    server.serverThread().run([&] { of(server).answers.insert(receiver, answer); });
}

void VDevStarMoonCommands::clearAnswers(VDevServer& server)
{
    server.serverThread().run([&] { of(server).answers.clear(); });
}

void VDevStarMoonCommands::setRefused(VDevServer& server, bool refused)
{
    server.serverThread().run([&] { of(server).refused = refused; });
}

void VDevStarMoonCommands::setSlow(VDevServer& server, bool slow)
{
    server.setReplyDelay(kStarMoonCommand, slow ? kSlowMs : 0);
}

VDevModuleRows VDevStarMoonCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { kStarMoonCommand, &answerStarMoon } });
    return rows;
}

VDevHook VDevStarMoonCommands::sendHook(VDevServer& server)
{
    // The hook keeps this pointer, so the server must outlive it. The reply is not inspected here;
    // being called at all counts as a successful send.
    VDevServer* target = &server;
    return { QStringLiteral("star moon bond"),
             { QStringLiteral("BagCmd.sendGiftNew") },
             nullptr,
             [target](const VDevRequest& request, const VDevReply&, const QVariant&) {
                 starMoonFollowSend(of(*target), request);
             } };
}
