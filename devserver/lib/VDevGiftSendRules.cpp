/*
 * Holds the checks a gift send passes before anything is paid, and the anonymous state of senders.
 * Each check returns a reply whose code is 1 when the send may go on, and otherwise the refusal to
 * pass to the client. Tests can force an answer by command name, and a forced answer comes before
 * the real checks. The forced answers live in a per-server state object that is changed on the
 * server thread.
 */
#include "VDevGiftSendRules.h"

#include "VDevAccounts.h"
#include "VDevBagCommands.h"
#include "VDevEconomy.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomActionCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"
#include "VDevWallet.h"

#include <QDebug>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPair>

namespace {
const char* const kSendRulesTag = "devserver gifts:";

// The answers tests forced, by command.
class SendRulesState : public QObject
{
public:
    using QObject::QObject;

    // Code and text by command name; a command without an entry goes through the normal checks.
    QHash<QString, QPair<int, QString>> forced;
};

SendRulesState& sendRulesStateOf(VDevServer& server)
{
    return serverState<SendRulesState>(server, QStringLiteral("VDevGiftSendRulesState"));
}

// Used when a forced answer comes without a text; codes not listed here share the general failure
// text.
QString sendRulesDefaultText(int code)
{
    if (code == VDevGiftSendRules::kLowBalance)
        return QStringLiteral("钻石不足");
    if (code == VDevGiftSendRules::kVideoOnly)
        return QStringLiteral("仅限视频区直播间赠送");
    return QStringLiteral("送礼失败");
}

// Searches the room list by id; an unknown room gives an empty object, from which later lookups
// read empty values.
QJsonObject sendRulesRoomEntry(VDevServer& server, const QString& roomId)
{
    for (const QJsonValue& room : server.rooms()) {
        if (room.toObject().value(QStringLiteral("roomId")).toString() == roomId)
            return room.toObject();
    }
    return QJsonObject();
}

// A user counts as anchor by any one of three sources: the room action state, the room's live
// data, or a signed anchor account whose own room this is. The order does not change the result.
bool sendRulesIsAnchorOf(VDevServer& server, const QString& roomId, const QString& userId)
{
    if (VDevRoomActionCommands::anchorOf(server, roomId) == userId)
        return true;
    const QJsonObject live = sendRulesRoomEntry(server, roomId).value(QStringLiteral("liveData")).toObject();
    if (live.value(QStringLiteral("liveUserId")).toString() == userId)
        return true;
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user && user->isSignAnchor && server.accounts().roomOfUser(userId) == roomId;
}

// Nobles 4-6 may send anonymously; no one may show himself while cloaked.
VDevReply sendRulesUpdateAnonymous(VDevServer& server, const VDevRequest& request)
{
    // A request without a message or without the flag counts as switching off, so it meets the
    // cloak check and not the noble check.
    const bool on = request.message && request.message->boolValue(QStringLiteral("anonymous"));
    VDevEconomy& economy = VDevEconomy::of(server);
    const int noble = economy.nobleId(request.userId);
    if (on && (noble < 4 || noble > 6))
        return refusalOf(VDevGiftSendRules::kAnonymousRefused, QStringLiteral("神秘人特权需要开通侯爵及以上贵族"));
    if (!on && VDevUserDataCommands::isWarriorCloak(server, request.userId))
        return refusalOf(VDevGiftSendRules::kAnonymousRefused, QStringLiteral("隐身状态下不能关闭神秘人"));
    // The new state is logged and confirmed only after the write succeeded; a failed write is
    // reported to the client.
    if (!economy.setAnonymous(request.userId, on))
        return VDevWallet::notStored();
    qInfo().noquote() << kSendRulesTag << "user" << request.userId << "anonymous" << on;
    return replyOf(request, {});
}
} // namespace

void VDevGiftSendRules::setAnswer(VDevServer& server, const QString& command, int code, const QString& text)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setAnswer(server, command, code, text); });
    SendRulesState& state = sendRulesStateOf(server);
    // Code 1 means success, so it lifts a forced answer instead of storing one. A second call for
    // the same command replaces the first.
    if (code == 1)
        state.forced.remove(command);
    else
        state.forced.insert(command, { code, text.isEmpty() ? sendRulesDefaultText(code) : text });
}

// Kept by the server and not in the forced answers, so setAnswer with code 1 does not end a
// silence.
void VDevGiftSendRules::setSilent(VDevServer& server, const QString& command, bool silent)
{
    server.setSilent(command, silent);
}

// Reads the state without changing threads, so call it on the server thread.
VDevReply VDevGiftSendRules::forcedAnswer(VDevServer& server, const VDevRequest& request)
{
    const SendRulesState& state = sendRulesStateOf(server);
    const auto forced = state.forced.constFind(request.command);
    if (forced != state.forced.constEnd())
        return refusalOf(forced->first, forced->second);
    return VDevReply();
}

VDevReply VDevGiftSendRules::precheck(VDevServer& server, const VDevRequest& request)
{
    // The forced answer goes first, so a test gets its code even for a user whose real-name check
    // is pending.
    const VDevReply forced = forcedAnswer(server, request);
    if (forced.code != 1)
        return forced;
    if (VDevEconomy::of(server).realNameHeld(request.userId))
        return refusalOf(kRealNameHeld, QStringLiteral("请先完成实名认证"));
    return VDevReply();
}

VDevReply VDevGiftSendRules::checkNotSelf(const VDevRequest& request, const QStringList& receivers)
{
    // One match refuses the whole send, even when the other receivers are valid.
    if (receivers.contains(request.userId))
        return refusalOf(kSelfSend, QStringLiteral("不可以送给自己"));
    return VDevReply();
}

VDevReply VDevGiftSendRules::checkAnchors(VDevServer& server, const QString& roomId, const QStringList& receivers)
{
    // Stops at the first receiver who is no anchor of the room and refuses the send for all. An
    // empty list passes, so the caller must check for missing receivers itself.
    for (const QString& receiver : receivers) {
        if (!sendRulesIsAnchorOf(server, roomId, receiver))
            return refusalOf(kNotAnchor, QStringLiteral("只能送给麦上主播"));
    }
    return VDevReply();
}

VDevModuleRows VDevGiftSendRules::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    // The end of a combo is only logged and acknowledged; no goods or diamonds move here.
    rows.command(QStringLiteral("BagCmd.handleGiftComboEnd"), [](const VDevRequest& request) {
        qInfo().noquote() << kSendRulesTag << "combo end" << requestText(request, "giftId")
                          << requestInt(request, "giftNum") << requestInt(request, "groupNum");
        return replyOf(request, {});
    });
    rows.command(QStringLiteral("UserCmd.updateAnonymous"),
                 [self](const VDevRequest& request) { return sendRulesUpdateAnonymous(*self, request); });
    rows.command(QStringLiteral("UserCmd.getAnonymousStatus"), [self](const VDevRequest& request) {
        VDevReply fault;
        // A fault set for this command replaces the answer before the stored state is read.
        if (VDevBagCommands::faultReply(*self, request, fault))
            return fault;
        return replyOf(request, { { QStringLiteral("data"), VDevEconomy::of(*self).anonymous(request.userId) } });
    });
    return rows;
}
