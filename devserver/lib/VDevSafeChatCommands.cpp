/*
 * Answers the commands by which a user leaves chat safe mode, with a code sent to the bound phone,
 * the last four characters of the ID card, or three order dates. Each unlock handler checks the
 * session and its own lock, compares the answer with server data, and ends in wrongAnswer or
 * unlocked. Sent codes, wrong-answer counts, test switches and the clock sit in one SafeChatState
 * per server, while the mode itself is a field of the user record. The handlers touch that state
 * without changing threads, so they must run on the server thread; the public functions that read
 * or set it move there first. An SMS unlock needs an earlier send, since the code is compared with
 * the stored one.
 */
#include "VDevSafeChatCommands.h"

#include "VDevAdminPush.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPhoneCommands.h"
#include "VDevRealNameCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const char* const kSafeChatTag = "devserver safe chat:";

// The code last sent to a phone number; a new send replaces it, so the earlier code stops working.
struct SentCode
{
    QString code;
    qint64 sentAt = 0;
};

// Wrong answers of one account and way, and the lock they led to.
struct Tries
{
    // Counts up to the next lock or successful unlock; time alone does not lower it.
    int wrong = 0;
    // Milliseconds on the state's clock; 0 means no lock has been set.
    qint64 lockedUntil = 0;
};

class SafeChatState : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, SentCode> codes; // by phone number
    // The way is part of the key, so a lock on "sms/42" leaves "idCard/42" and "orders/42" open.
    QHash<QString, Tries> tries; // by "<way>/<user>"
    bool statusOmitted = false;
    // 0 and 1 both mean no forced refusal, see certificationReply.
    int statusRefusalCode = 0;
    QString statusRefusalText;
    std::function<qint64()> clock;

    // Locks, code age and the send gap all read time here, so a clock given by setClock moves them
    // together; an empty one falls back to system time.
    qint64 now() const { return clock ? clock() : QDateTime::currentMSecsSinceEpoch(); }
};

SafeChatState& safeChatStateOf(VDevServer& server)
{
    return serverState<SafeChatState>(server, QStringLiteral("VDevSafeChatState"));
}

VDevReply noSession()
{
    return refusalOf(VDevSafeChatCommands::kNoSession, QStringLiteral("请先登录"));
}

// A way's lock: a refusal while it holds.
bool isLocked(SafeChatState& state, const QString& key)
{
    // value() gives a default entry with lockedUntil 0 for an unknown key, so asking about a lock
    // adds nothing to the hash.
    return state.tries.value(key).lockedUntil > state.now();
}

VDevReply lockedReply()
{
    return refusalOf(VDevSafeChatCommands::kLocked, QStringLiteral("验证失败次数过多，请稍后再试"));
}

// Counts a wrong answer; the last allowed one locks the way.
VDevReply wrongAnswer(SafeChatState& state, const QString& key, int code, const QString& text)
{
    // operator[] creates the entry at the first wrong answer, and the reference lets the count and
    // the lock be changed in place.
    Tries& tries = state.tries[key];
    if (++tries.wrong >= VDevSafeChatCommands::kMaxTries) {
        // The count restarts with the lock, so a full set of kMaxTries answers is available once
        // it runs out. The answer that triggers the lock still gets its own refusal code; kLocked
        // comes from the next request on.
        tries.wrong = 0;
        tries.lockedUntil = state.now() + VDevSafeChatCommands::kLockMs;
        qInfo().noquote() << kSafeChatTag << key << "locked after" << VDevSafeChatCommands::kMaxTries
                          << "wrong answers";
    }
    return refusalOf(code, text);
}

// Common end of the three ways: forgets the wrong answers of this way only, then switches the mode
// off in the user record.
VDevReply unlocked(VDevServer& server, SafeChatState& state, const QString& key, const VDevRequest& request)
{
    state.tries.remove(key);
    VDevSafeChatCommands::setChatSafeMode(server, request.userId, false);
    // The part of the key before the slash names the way: "sms/42" is logged as "sms".
    qInfo().noquote() << kSafeChatTag << "chat safe mode of" << request.userId << "cleared by"
                      << key.section('/', 0, 0);
    return replyOf(request, {});
}

VDevReply certificationReply(VDevServer& server, const VDevRequest& request)
{
    // The forced refusal comes before the session check, so it also answers a request without a
    // user.
    SafeChatState& state = safeChatStateOf(server);
    if (state.statusRefusalCode != 0 && state.statusRefusalCode != 1)
        return refusalOf(state.statusRefusalCode, state.statusRefusalText);
    if (request.userId.isEmpty())
        return noSession();
    // Still a successful reply, only without its "status" field.
    if (state.statusOmitted)
        return replyOf(request, {});
    return replyOf(request,
                   { { QStringLiteral("status"), VDevRealNameCommands::certificationStatus(server, request.userId) } });
}

VDevReply sendSms(VDevServer& server, const VDevRequest& request)
{
    if (request.userId.isEmpty())
        return noSession();
    SafeChatState& state = safeChatStateOf(server);
    const QString phone = requestText(request, "phoneNumber");
    const QString bound = VDevPhoneCommands::mobileOf(server, request.userId);
    // An account without a bound number is refused first; otherwise an empty phoneNumber would
    // equal the empty bound one. A mismatch here is not counted as a wrong answer, unlike in
    // unlockBySms.
    if (bound.isEmpty() || phone != bound)
        return refusalOf(VDevSafeChatCommands::kWrongPhone, QStringLiteral("请输入账号绑定的手机号码"));
    // The key is the one unlockBySms counts under, so a user locked there cannot request new codes
    // either.
    if (isLocked(state, QStringLiteral("sms/") + request.userId))
        return lockedReply();
    const SentCode last = state.codes.value(phone);
    if (!last.code.isEmpty() && state.now() - last.sentAt < VDevSafeChatCommands::kSendGapMs)
        return refusalOf(VDevSafeChatCommands::kTooSoon, QStringLiteral("验证码发送过于频繁，请稍后再试"));
    // The upper bound is exclusive, so codes run from 1000 to 9999 and always have four digits.
    state.codes.insert(phone, { QString::number(QRandomGenerator::global()->bounded(1000, 10000)), state.now() });
    qInfo().noquote() << kSafeChatTag << "an unlock code went to the bound number of" << request.userId;
    return replyOf(request, {});
}

VDevReply unlockBySms(VDevServer& server, const VDevRequest& request)
{
    if (request.userId.isEmpty())
        return noSession();
    SafeChatState& state = safeChatStateOf(server);
    const QString key = QStringLiteral("sms/") + request.userId;
    if (isLocked(state, key))
        return lockedReply();
    const QString phone = requestText(request, "phoneNumber");
    // The binding is read again, so a code sent before the account's number changed no longer
    // helps under the old number.
    if (phone != VDevPhoneCommands::mobileOf(server, request.userId))
        return wrongAnswer(state, key, VDevSafeChatCommands::kWrongPhone, QStringLiteral("请输入账号绑定的手机号码"));
    const SentCode sent = state.codes.value(phone);
    const QString code = requestText(request, "msgCode");
    // The empty check must stay: with no code stored, an empty msgCode would otherwise compare
    // equal. A code exactly kCodeValidMs old is still accepted.
    if (sent.code.isEmpty() || state.now() - sent.sentAt > VDevSafeChatCommands::kCodeValidMs || code != sent.code)
        return wrongAnswer(state, key, VDevSafeChatCommands::kWrongCode, QStringLiteral("验证码错误或已失效"));
    // Used once; the send gap still counts from the send.
    state.codes[phone].code.clear();
    return unlocked(server, state, key, request);
}

VDevReply unlockByIdCard(VDevServer& server, const VDevRequest& request)
{
    if (request.userId.isEmpty())
        return noSession();
    SafeChatState& state = safeChatStateOf(server);
    const QString key = QStringLiteral("idCard/") + request.userId;
    // Only status 2 may use this way. The check precedes the lock and wrongAnswer, so an account
    // in another status gets kNotCertified and uses up no tries.
    if (VDevRealNameCommands::certificationStatus(server, request.userId) != 2)
        return refusalOf(VDevSafeChatCommands::kNotCertified, QStringLiteral("账号未完成实名认证"));
    if (isLocked(state, key))
        return lockedReply();
    const QString stored
        = VDevUserDataCommands::userRecord(server, request.userId).value(QStringLiteral("idCard")).toString();
    const QString given = requestText(request, "idCard");
    // Compares the last four characters without regard to case, so a stored number ending in 123X
    // accepts "123x". A stored value shorter than four cannot match and counts as a wrong answer.
    if (stored.size() < 4 || given.size() != 4 || given.compare(stored.right(4), Qt::CaseInsensitive) != 0)
        return wrongAnswer(state, key, VDevSafeChatCommands::kWrongIdCard, QStringLiteral("身份证信息不正确"));
    return unlocked(server, state, key, request);
}

// Each date names one order of its own.
bool matchesDistinctOrders(QStringList orders, const QStringList& dates)
{
    // Exactly three dates are needed, so an account with fewer than three stored orders cannot
    // pass.
    if (dates.size() != 3)
        return false;
    for (const QString& date : dates) {
        const int at = orders.indexOf(date.trimmed());
        if (at < 0)
            return false;
        // orders is a by-value copy, so a matched entry can be used up here. Stored A, B, C with
        // given A, A, B fails at the second A, while stored A, A, B accepts them in any order.
        orders.removeAt(at);
    }
    return true;
}

VDevReply unlockByOrders(VDevServer& server, const VDevRequest& request)
{
    if (request.userId.isEmpty())
        return noSession();
    SafeChatState& state = safeChatStateOf(server);
    const QString key = QStringLiteral("orders/") + request.userId;
    if (isLocked(state, key))
        return lockedReply();
    QStringList orders;
    const QJsonArray stored
        = VDevUserDataCommands::userRecord(server, request.userId).value(QStringLiteral("orderDates")).toArray();
    for (const QJsonValue& value : stored)
        orders << value.toString();
    // The stored dates are compared as text, so a given date must have the same format; only
    // spaces around the given one are ignored.
    if (!matchesDistinctOrders(orders, requestTexts(request, "createTime")))
        return wrongAnswer(state, key, VDevSafeChatCommands::kWrongOrders, QStringLiteral("订单信息不匹配"));
    return unlocked(server, state, key, request);
}

// Lets an admin read the codes of a phone number instead of receiving an SMS; the token is checked
// before any code is looked up.
VDevHttpReply smsPage(VDevServer& server, const VDevHttpRequest& request)
{
    VDevHttpReply reply;
    reply.contentType = QByteArrayLiteral("application/json; charset=utf-8");
    // Set before the token check, so the 403 reply is kept out of caches too.
    reply.headers.append({ QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store") });
    if (!VDevAdminPush::sameToken(request.header(VDevAdminPush::kTokenHeader), server.adminToken().toUtf8())) {
        reply.status = 403;
        reply.body = QByteArrayLiteral("{\"error\":\"admin token missing or wrong\"}");
        return reply;
    }
    const QString phone = request.query.queryItemValue(QStringLiteral("phone"));
    int type = 0;
    // latestCode also fills in type, so it has to run before the body is built.
    const QString code = VDevPhoneCommands::latestCode(server, phone, &type);
    const QJsonObject body { { QStringLiteral("phone"), phone },
                             { QStringLiteral("unlockChatSafeMode"),
                               VDevSafeChatCommands::sentUnlockCode(server, phone) },
                             { QStringLiteral("sendGetMsgCode"), code },
                             { QStringLiteral("msgType"), type } };
    reply.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return reply;
}
} // namespace

bool VDevSafeChatCommands::isInChatSafeMode(VDevServer& server, const QString& userId)
{
    // Off the server thread the function calls itself there through run and passes the result
    // back; the second call finds itself on the right thread and goes on to the read.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return isInChatSafeMode(server, userId); });
    return VDevUserDataCommands::userRecord(server, userId).value(QStringLiteral("chatSafeMode")).toBool();
}

// Writes the same "chatSafeMode" field that isInChatSafeMode reads; unlocked uses it to switch the
// mode off.
void VDevSafeChatCommands::setChatSafeMode(VDevServer& server, const QString& userId, bool on)
{
    VDevUserDataCommands::setUserField(server, userId, QStringLiteral("chatSafeMode"), on);
}

QString VDevSafeChatCommands::safeModeText()
{
    return QStringLiteral("你已开启安全聊天模式");
}

QString VDevSafeChatCommands::sentUnlockCode(VDevServer& server, const QString& phone)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return sentUnlockCode(server, phone); });
    // Empty when no code was sent or the last one has been used. Age is not checked, so an expired
    // code is still returned.
    return safeChatStateOf(server).codes.value(phone).code;
}

void VDevSafeChatCommands::setStatusOmitted(VDevServer& server, bool omitted)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setStatusOmitted(server, omitted); });
    safeChatStateOf(server).statusOmitted = omitted;
}

void VDevSafeChatCommands::setStatusRefusal(VDevServer& server, int code, const QString& text)
{
    // The lambda captures the arguments by reference, so it relies on run finishing before it
    // returns.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setStatusRefusal(server, code, text); });
    SafeChatState& state = safeChatStateOf(server);
    state.statusRefusalCode = code;
    state.statusRefusalText = text;
}

void VDevSafeChatCommands::setClock(VDevServer& server, std::function<qint64()> nowMs)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setClock(server, std::move(nowMs)); });
    // An empty function brings back system time. Stored send and lock times are not converted, so
    // a clock set back makes existing locks last longer.
    safeChatStateOf(server).clock = std::move(nowMs);
}

VDevModuleRows VDevSafeChatCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers copy this pointer and use it at each request, so the server must outlive the
    // rows.
    VDevServer* target = &server;
    rows.command(QStringLiteral("UserCertificationCmd.getUserCertification"),
                 [target](const VDevRequest& r) { return certificationReply(*target, r); });
    rows.command(QStringLiteral("UserCmd.sendUnlockChatSafeModeSms"),
                 [target](const VDevRequest& r) { return sendSms(*target, r); });
    rows.command(QStringLiteral("UserCmd.unlockChatSafeMode"),
                 [target](const VDevRequest& r) { return unlockBySms(*target, r); });
    rows.command(QStringLiteral("UserCmd.unlockChatSafeModeByIdCard"),
                 [target](const VDevRequest& r) { return unlockByIdCard(*target, r); });
    rows.command(QStringLiteral("UserCmd.unlockChatSafeModeByOrderTime"),
                 [target](const VDevRequest& r) { return unlockByOrders(*target, r); });
    rows.http(QStringLiteral("GET"), QLatin1String(kSmsPath),
              [target](const VDevHttpRequest& r) { return smsPage(*target, r); });
    return rows;
}
