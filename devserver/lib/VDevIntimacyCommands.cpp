/*
 * Answers commands by which one user deals with another, and keeps one intimacy number per pair in
 * the database. rows() sets up the store and hands out the handlers; those that name another user
 * pass through forOtherUser, which checks that user before the handler's own step runs. Handlers
 * reach the store through of() and work on it directly. The static setIntimacy and intimacy switch
 * to the server thread first, which the instance methods expect of their caller.
 */
#include "VDevIntimacyCommands.h"

#include "VDevDatabase.h"
#include "VDevSafeChatCommands.h"
#include "VDevServer.h"

#include "VDevAccounts.h"
#include "VDevFriendChatCommands.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServerState.h"
#include "VDevUserDataCommands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QString intimacyPairKey(const QString& a, const QString& b)
{
    // The smaller id as text goes first, so both directions share one row: 10002 with 10001 and
    // 10001 with 10002 both give "10001|10002".
    return a < b ? a + QLatin1Char('|') + b : b + QLatin1Char('|') + a;
}

// The answer for "toUserId" when the caller may address that user, else the refusal.
template <class Answer> VDevReply forOtherUser(VDevServer& server, const VDevRequest& request, Answer answer)
{
    const QString target = requestText(request, "toUserId");
    if (!server.accounts().findAccount(target))
        return refusalOf(VDevIntimacyCommands::kUnknownUser, QStringLiteral("用户不存在"));
    if (target == request.userId)
        return refusalOf(VDevIntimacyCommands::kSelf, QStringLiteral("不能和自己互动"));
    // From here on the target has an account and is not the caller; the handlers rely on this and
    // don't check again.
    return answer(target);
}

VDevReply answerGetIntimacy(VDevServer& server, const VDevRequest& request)
{
    return forOtherUser(server, request, [&](const QString& target) {
        const int value = VDevIntimacyCommands::of(server).value(request.userId, target);
        return replyOf(request, { { QStringLiteral("data"), value } });
    });
}

VDevReply answerSendIntimacy(VDevServer& server, const VDevRequest& request)
{
    return forOtherUser(server, request, [&](const QString& target) {
        const int value = VDevIntimacyCommands::of(server).raise(request.userId, target);
        // raise reports a failed write as -1, which must not reach the client as an intimacy
        // number.
        if (value < 0)
            return refusalOf(9500, QStringLiteral("服务器内部错误"));
        return replyOf(request, { { QStringLiteral("data"), value } });
    });
}

VDevReply answerHeartBeat(VDevServer& server, const VDevRequest& request)
{
    // Nothing is stored or pushed; the beat only confirms that the target can be addressed.
    return forOtherUser(server, request, [&](const QString&) { return replyOf(request, {}); });
}

VDevReply answerIntimacyBroadcast(VDevServer& server, const VDevRequest& request)
{
    return forOtherUser(server, request, [&](const QString& target) {
        // Reads the number without raising it, so both the push and the stored value stay at what
        // the last sendIntimate left.
        const int value = VDevIntimacyCommands::of(server).value(request.userId, target);
        server.sendUserPush(target, QStringLiteral("InteractiveResult.IntimateBroadcast"),
                            { { QStringLiteral("userId"), request.userId },
                              { QStringLiteral("receiveId"), target },
                              { QStringLiteral("intimateNum"), value } });
        return replyOf(request, {});
    });
}

VDevReply answerCanDisturb(VDevServer& server, const VDevRequest& request)
{
    return forOtherUser(server, request, [&](const QString&) {
        // The caller's own mode decides here, not the target's; the target only has to pass the
        // common checks.
        if (VDevSafeChatCommands::isInChatSafeMode(server, request.userId))
            return refusalOf(VDevIntimacyCommands::kSafeChatMode, QStringLiteral("你已开启安全聊天模式"));
        return replyOf(request, {});
    });
}

// The greeting goes into the conversation as the caller's own text, marked
// as a greeting in its sender record.
VDevReply answerRandomGreeting(VDevServer& server, const VDevRequest& request)
{
    return forOtherUser(server, request, [&](const QString& target) {
        QString text;
        // Asked before a greeting is picked, so a refused attempt doesn't use up a turn. On
        // refusal, text carries the message for the reply.
        const int code = VDevFriendChatCommands::sendRefusal(server, request.userId, target, text);
        if (code != 0)
            return refusalOf(code, text);
        VDevIntimacyCommands& state = VDevIntimacyCommands::of(server);
        const QStringList texts = VDevIntimacyCommands::greetings();
        // The counter is shared by all callers and held in memory only. With three greetings,
        // counts 0, 1, 2, 3 pick the first, second, third and again the first.
        const QString greeting = texts.at(state.nextGreeting++ % texts.size());
        QJsonArray elems = server.im().senderTextElems(request.userId, greeting);
        for (int i = 0; i < elems.size(); ++i) {
            // The sender record is JSON kept as text inside the element, so it is parsed, extended
            // and written back as text. An element without a readable record ends up with one that
            // holds just the mark.
            QJsonObject elem = elems[i].toObject();
            QJsonObject record
                = QJsonDocument::fromJson(elem.value(QStringLiteral("custom_elem_data")).toString().toUtf8()).object();
            record.insert(QStringLiteral("sayHiFromType"), QStringLiteral("1"));
            elem.insert(QStringLiteral("custom_elem_data"),
                        QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
            // toObject() gave a copy; without this assignment the mark would be lost.
            elems[i] = elem;
        }
        if (server.im().sendToUser(request.userId, target, elems) == 0)
            return refusalOf(VDevIntimacyCommands::kUnknownUser, QStringLiteral("打招呼失败"));
        return replyOf(request, {});
    });
}

VDevReply answerTriggerTexts(VDevServer&, const VDevRequest& request)
{
    // A type without texts is answered with an empty list, not refused.
    return replyOf(request,
                   { { QStringLiteral("datas"), VDevIntimacyCommands::triggerTexts(requestInt(request, "type")) } });
}
} // namespace

VDevIntimacyCommands::VDevIntimacyCommands(VDevDatabase& db, QObject* parent)
    : QObject(parent)
{
    open(db);
}

VDevIntimacyCommands& VDevIntimacyCommands::of(VDevServer& server)
{
    return serverStore<VDevIntimacyCommands>(server, QStringLiteral("VDevIntimacyCommands"));
}

void VDevIntimacyCommands::open(VDevDatabase& db)
{
    m_db = &db;
    // The primary key on pair is what setValue's REPLACE and raise's ON CONFLICT work on; without
    // it each write would add another row.
    db.ensureSchema(
        { QStringLiteral("CREATE TABLE IF NOT EXISTS intimacy (pair TEXT PRIMARY KEY, value INTEGER NOT NULL)") });
    // When the seed was taken before, this succeeds without writing, so a restart doesn't set a
    // raised demo pair back to 519. Otherwise the result of the write decides.
    db.transaction([&] {
        return !db.takeSeed(QStringLiteral("intimacy"))
            || setValue(QStringLiteral("10001"), QStringLiteral("10002"), 519);
    });
}

int VDevIntimacyCommands::value(const QString& a, const QString& b) const
{
    // A pair that was never written has no row and counts as 0.
    return m_db->value(QStringLiteral("SELECT value FROM intimacy WHERE pair = ?"), { intimacyPairKey(a, b) }, 0)
        .toInt();
}

bool VDevIntimacyCommands::setValue(const QString& a, const QString& b, int value)
{
    return m_db->exec(QStringLiteral("INSERT OR REPLACE INTO intimacy (pair, value) VALUES (?, ?)"),
                      { intimacyPairKey(a, b), value });
}

int VDevIntimacyCommands::raise(const QString& a, const QString& b)
{
    // The first call for a pair inserts 1, later ones add to the row, so 519 becomes 520. Adding
    // inside the statement avoids a separate read before the write.
    if (!m_db->exec(QStringLiteral("INSERT INTO intimacy (pair, value) VALUES (?, 1) ON CONFLICT (pair) DO UPDATE SET "
                                   "value = value + 1"),
                    { intimacyPairKey(a, b) }))
        return -1;
    // The statement yields no number, so the new one is read back.
    return value(a, b);
}

VDevModuleRows VDevIntimacyCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The result is dropped on purpose: the call gets the store ready while the commands are being
    // registered.
    of(server);
    rows.add({ { QStringLiteral("InteractiveCmd.getIntimateNumber"), &answerGetIntimacy },
               { QStringLiteral("InteractiveCmd.sendIntimate"), &answerSendIntimacy },
               { QStringLiteral("InteractiveCmd.interactiveHeartBeat"), &answerHeartBeat },
               { QStringLiteral("InteractiveCmd.sendIntimateNoticBroadcast"), &answerIntimacyBroadcast },
               { QStringLiteral("MyCmd.checkIsCanDisturb"), &answerCanDisturb },
               { QStringLiteral("MessageCmd.sendRandomPrivateMsg"), &answerRandomGreeting },
               { QStringLiteral("MessageCmd.listTriggerEffectText"), &answerTriggerTexts } });
    return rows;
}

void VDevIntimacyCommands::setIntimacy(VDevServer& server, const QString& a, const QString& b, int value)
{
    // The result of setValue is not passed on, so a caller doesn't learn of a failed write.
    server.serverThread().run([&] { of(server).setValue(a, b, value); });
}

int VDevIntimacyCommands::intimacy(VDevServer& server, const QString& a, const QString& b)
{
    return server.serverThread().run([&] { return of(server).value(a, b); });
}

QStringList VDevIntimacyCommands::triggerTexts(int type)
{
    if (type == 1)
        return { QStringLiteral("排面拉满"), QStringLiteral("全场最佳"), QStringLiteral("主播太美了") };
    if (type == 2)
        return { QStringLiteral("么么哒"), QStringLiteral("想你了"), QStringLiteral("晚安"), QStringLiteral("MUA"),
                 QStringLiteral("抱抱") };
    return {};
}

QStringList VDevIntimacyCommands::greetings()
{
    // Keep at least one text here: answerRandomGreeting divides by the size of this list.
    return { QStringLiteral("嗨，很高兴认识你~"), QStringLiteral("在吗？一起聊聊天吧"),
             QStringLiteral("你好呀，今天过得怎么样？") };
}
