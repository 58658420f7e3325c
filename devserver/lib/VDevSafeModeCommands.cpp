/*
 * Keeps one unlock code per account in state held by the server, and the safe mode flag in the
 * user's record. Sending a code stores a fresh entry under the user id; unlocking checks the
 * answer against that entry, counts wrong answers in it and clears the flag on a match. Both
 * commands pass the same account check first, so an account outside safe mode gets neither a code
 * nor an unlock. The admin route and notePush change the flag through the same setter as the
 * unlock, and the spending guard reads it for each request it is asked about.
 */
#include "VDevSafeModeCommands.h"

#include "VDevAdminPush.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPhoneCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const char* const kSafeModeTag = "devserver safe mode:";

// The one code of an account: bound to it and to its number when sent.
struct UnlockCode
{
    // Empty once the code is used or spent. The entry itself stays, so sentAt still limits the
    // next send.
    QString code;
    QString number;
    // 0 means nothing was sent: the default entry that value() gives for an unknown user skips the
    // send gap test.
    qint64 sentAt = 0;
    int wrong = 0;
};

class SafeModeState : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, UnlockCode> codes; // by user
    std::function<qint64()> clock;

    // Sending, expiry and the send gap all take their time from here, so a replaced clock moves
    // them together.
    qint64 now() const { return clock ? clock() : QDateTime::currentMSecsSinceEpoch(); }
};

SafeModeState& safeModeStateOf(VDevServer& server)
{
    return serverState<SafeModeState>(server, QStringLiteral("VDevSafeModeState"));
}

// The limit is inclusive: a code sent at 1000 is valid up to 301000 and expired at 301001. The
// test for an empty code rejects used, spent and default entries whatever their time.
bool safeModeCodeValid(const SafeModeState& state, const UnlockCode& sent)
{
    return !sent.code.isEmpty() && state.now() - sent.sentAt <= VDevSafeModeCommands::kCodeValidMs;
}

// The session's account in safe mode, or the refusal.
VDevReply safeModeAccountCheck(VDevServer& server, const VDevRequest& request)
{
    if (request.userId.isEmpty())
        return refusalOf(VDevSafeModeCommands::kNoSession, QStringLiteral("请先登录"));
    if (!VDevSafeModeCommands::isInSafeMode(server, request.userId))
        return refusalOf(VDevSafeModeCommands::kNotInSafeMode, QStringLiteral("账号未处于安全模式"));
    // The callers take code 1 as "go on", so this depends on a default VDevReply carrying code 1.
    return VDevReply();
}

// The request's "phoneNumber" decides nothing: the code goes to the bound number.
VDevReply safeModeSendSms(VDevServer& server, const VDevRequest& request)
{
    const VDevReply refused = safeModeAccountCheck(server, request);
    if (refused.code != 1)
        return refused;
    const QString bound = VDevPhoneCommands::mobileOf(server, request.userId);
    if (bound.isEmpty())
        return refusalOf(VDevSafeModeCommands::kNoMobile, QStringLiteral("账号未绑定手机号"));
    SafeModeState& state = safeModeStateOf(server);
    const UnlockCode last = state.codes.value(request.userId);
    // The gap is counted per account and also after the code was used. With a send at 1000, a
    // request at 60999 is refused and one at 61000 gets a new code.
    if (last.sentAt != 0 && state.now() - last.sentAt < VDevSafeModeCommands::kSendGapMs)
        return refusalOf(VDevSafeModeCommands::kTooSoon, QStringLiteral("验证码发送过于频繁，请稍后再试"));
    UnlockCode sent;
    // The upper bound is exclusive, so the number lies in 100000..999999 and has six digits
    // without padding.
    sent.code = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
    sent.number = bound;
    sent.sentAt = state.now();
    // Replaces the account's former entry: an older code stops working at once and the count of
    // wrong answers starts again at 0.
    state.codes.insert(request.userId, sent);
    // The local server's stand-in for the SMS: its output.
    qInfo().noquote() << kSafeModeTag << "unlock code" << sent.code << "for" << request.userId << "to"
                      << bound.left(3) + QStringLiteral("****") + bound.right(4);
    return replyOf(request, {});
}

VDevReply safeModeUnlock(VDevServer& server, const VDevRequest& request)
{
    const VDevReply refused = safeModeAccountCheck(server, request);
    if (refused.code != 1)
        return refused;
    SafeModeState& state = safeModeStateOf(server);
    // An iterator into the stored entry, not a copy, so the count and the clearing below last
    // beyond this request.
    const auto found = state.codes.find(request.userId);
    // A code sent before the account's number changed is no longer its code.
    if (found == state.codes.end() || !safeModeCodeValid(state, *found)
        || found->number != VDevPhoneCommands::mobileOf(server, request.userId))
        return refusalOf(VDevSafeModeCommands::kExpiredCode, QStringLiteral("验证码已失效，请重新获取"));
    // Validity is settled above, so a cleared code never gets here and an empty "msgCode" cannot
    // match one.
    if (requestText(request, "msgCode").trimmed() != found->code) {
        // The fifth wrong answer is still answered with kWrongCode, but it empties the code. A
        // sixth try, even with the right digits, then fails the validity test and gets
        // kExpiredCode.
        if (++found->wrong >= VDevSafeModeCommands::kMaxTries) {
            found->code.clear();
            qInfo().noquote() << kSafeModeTag << "code of" << request.userId << "spent by"
                              << VDevSafeModeCommands::kMaxTries << "wrong answers";
        }
        return refusalOf(VDevSafeModeCommands::kWrongCode, QStringLiteral("验证码错误"));
    }
    // Makes the code single-use. Only the text is cleared: if the account is put back into safe
    // mode within the minute, a new send is still refused with kTooSoon.
    found->code.clear();
    VDevSafeModeCommands::setSafeMode(server, request.userId, false);
    qInfo().noquote() << kSafeModeTag << "account" << request.userId << "unlocked";
    return replyOf(request, {});
}

// The guard covers exactly these names; a command that is not listed here passes it even while the
// account is in safe mode.
const QStringList& safeModeSpendingCommands()
{
    static const QStringList commands {
        QStringLiteral("BagCmd.sendGiftNew"),         QStringLiteral("BagCmd.sendGifts"),
        QStringLiteral("BagCmd.sendGiftByChat"),      QStringLiteral("BagCmd.sendGiftByRoomChat"),
        QStringLiteral("BagCmd.sendPackageGift"),     QStringLiteral("BagCmd.sendPackageGifts"),
        QStringLiteral("RedPacketCmd.sendRedPacket"), QStringLiteral("NobleCmd.buyNoble")
    };
    return commands;
}

VDevHttpReply safeModeJson(int status, const QJsonObject& body)
{
    VDevHttpReply reply;
    reply.status = status;
    reply.contentType = QByteArrayLiteral("application/json; charset=utf-8");
    reply.headers.append({ QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store") });
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return reply;
}

// Checks run from the token (403) through the body (400) to the user (404), and the flag is
// changed only after all of them, so a refused request leaves the account as it was.
VDevHttpReply safeModeAdmin(VDevServer& server, const VDevHttpRequest& request)
{
    if (!VDevAdminPush::sameToken(request.header(VDevAdminPush::kTokenHeader), server.adminToken().toUtf8()))
        return safeModeJson(403, { { QStringLiteral("error"), QStringLiteral("admin token missing or wrong") } });
    const QJsonDocument doc = QJsonDocument::fromJson(request.body);
    const QJsonObject body = doc.object();
    // Going through QVariant accepts the id as a JSON string or number: "10001" and 10001 name the
    // same user.
    const QString userId = body.value(QStringLiteral("userId")).toVariant().toString();
    // A body that does not parse gives an empty object above, so it ends here as well.
    if (!doc.isObject() || userId.isEmpty())
        return safeModeJson(400, { { QStringLiteral("error"), QStringLiteral("\"userId\" missing") } });
    if (VDevUserDataCommands::userRecord(server, userId).isEmpty())
        return safeModeJson(404, { { QStringLiteral("error"), QStringLiteral("no such user") } });
    // A missing "on", or one that is not a JSON boolean, counts as true.
    const bool on = body.value(QStringLiteral("on")).toBool(true);
    VDevSafeModeCommands::setSafeMode(server, userId, on);
    // The flag is set before the notice goes out. Taking an account out sends no push, so "sent"
    // is then false.
    const bool sent = on && server.sendUserPush(userId, QLatin1String(VDevSafeModeCommands::kNoticePush), {});
    qInfo().noquote() << kSafeModeTag << "account" << userId << (on ? "put into" : "taken out of") << "safe mode";
    return safeModeJson(
        200,
        { { QStringLiteral("userId"), userId }, { QStringLiteral("safeMode"), on }, { QStringLiteral("sent"), sent } });
}
} // namespace

// The returned guard keeps its own set of names but only a pointer to the server, so it must not
// be used after the server is gone.
VDevGuard VDevSafeModeCommands::spendingGuard(VDevServer& server)
{
    VDevServer* self = &server;
    const QStringList& spending = safeModeSpendingCommands();
    return { QStringLiteral("safe mode"), QSet<QString>(spending.cbegin(), spending.cend()),
             [self](const VDevRequest& request) -> std::optional<VDevReply> {
                 // nullopt lets the request go on; a request without a session is not judged here.
                 if (request.userId.isEmpty() || !isInSafeMode(*self, request.userId))
                     return std::nullopt;
                 return refusalOf(kSpendingRefused, QStringLiteral("您的账号处于安全模式中，不能进行消费等敏感操作"));
             } };
}

bool VDevSafeModeCommands::isInSafeMode(VDevServer& server, const QString& userId)
{
    // From another thread the call repeats itself on the server thread, where this test passes and
    // the record is read directly. A missing record or field reads as false.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return isInSafeMode(server, userId); });
    return VDevUserDataCommands::userRecord(server, userId).value(QStringLiteral("safeMode")).toBool();
}

void VDevSafeModeCommands::setSafeMode(VDevServer& server, const QString& userId, bool on)
{
    VDevUserDataCommands::setUserField(server, userId, QStringLiteral("safeMode"), on);
}

QString VDevSafeModeCommands::sentCode(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return sentCode(server, userId); });
    SafeModeState& state = safeModeStateOf(server);
    // value() returns a copy and adds no entry, so asking about a user who never got a code
    // changes nothing.
    const UnlockCode sent = state.codes.value(userId);
    return safeModeCodeValid(state, sent) ? sent.code : QString();
}

void VDevSafeModeCommands::notePush(VDevServer& server, const QString& userId, const QString& pushName)
{
    // The name must match exactly, and a push without a user id changes no account.
    if (!userId.isEmpty() && pushName == QLatin1String(kNoticePush))
        setSafeMode(server, userId, true);
}

void VDevSafeModeCommands::setClock(VDevServer& server, std::function<qint64()> nowMs)
{
    // The lambda refers to the local nowMs and moves from it, so run() must have finished before
    // this returns.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setClock(server, std::move(nowMs)); });
    safeModeStateOf(server).clock = std::move(nowMs);
}

VDevModuleRows VDevSafeModeCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers hold this address, so the server must outlive the rows.
    VDevServer* target = &server;
    rows.command(QStringLiteral("UserCmd.sendUnlockSafeModeSms"),
                 [target](const VDevRequest& r) { return safeModeSendSms(*target, r); });
    rows.command(QStringLiteral("UserCmd.unlockSafeMode"),
                 [target](const VDevRequest& r) { return safeModeUnlock(*target, r); });
    rows.http(QStringLiteral("POST"), QLatin1String(kAdminPath),
              [target](const VDevHttpRequest& r) { return safeModeAdmin(*target, r); });
    return rows;
}
