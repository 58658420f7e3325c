/*
 * Answers the message, report, upload and client parameter commands from tables in the server's
 * database, and lets other server code add, answer and look up notices. rows() binds each command
 * name to a function of the anonymous namespace, which reads the request and builds a reply or a
 * refusal. Reading a user's notices goes through noticesOf, which first runs seedNotices, so the
 * demo notices exist before any query or change. The public functions may be called from another
 * thread: they rerun themselves on the server thread, where the database work happens. Recent
 * report times are the one piece of state kept in memory.
 */
#include "VDevMessageCommands.h"

#include "VDevAccounts.h"
#include "VDevDatabase.h"
#include "VDevNoticeSeeds.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUploadRoutes.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QSet>
#include <QUrl>
#include <QVariantList>

namespace {
// One row of the notices table in memory. Status 0 means pending, any other value means answered;
// read is tracked apart from it, so a notice can be read and still pending.
struct Notice
{
    // The row's integer key as decimal text; empty until insertNotice has given the notice a row.
    QString id;
    QString receiveId;
    QString senderId;
    QString thirdpartyId;
    QString msgId;
    // Kept in the table as one JSON array text, see paramsText.
    QStringList params;
    int tabType = 0;
    int status = 0;
    bool read = false;
    qint64 createTime = 0;
};

// The notices of every user (with the demo notices, made at a user's first
// use), the client parameters and the reports taken, in the database.
class MessageState : public QObject
{
public:
    // Made through serverState, which supplies the parent; db stays null until stateOf fills it.
    explicit MessageState(QObject* parent)
        : QObject(parent)
    {
    }

    // Points at the server's own database and is not owned here. Null also means that the tables
    // have not been ensured yet.
    VDevDatabase* db = nullptr;
};

// noticesOf reads the columns by position (0 is id, 9 is create_time), so a change of this order
// has to be made there too.
const QString kNoticeColumns
    = QStringLiteral("id, receiver_id, sender_id, thirdparty_id, msg_id, params, tab_type, status, read, create_time");

// Fetches the state kept under this name for the server and, on the first call, sets db and
// creates the tables. Code that needs the tables takes db from here, so that no query runs before
// the schema is there.
MessageState* stateOf(VDevServer& server)
{
    MessageState* state = &serverState<MessageState>(server, QStringLiteral("VDevMessageState"));
    if (!state->db) {
        state->db = &server.database();
        state->db->ensureSchema(
            { QStringLiteral(
                  "CREATE TABLE IF NOT EXISTS notices (id INTEGER PRIMARY KEY, receiver_id TEXT NOT NULL, "
                  "sender_id TEXT NOT NULL, thirdparty_id TEXT NOT NULL, msg_id TEXT NOT NULL, params TEXT NOT "
                  "NULL, tab_type INTEGER NOT NULL, status INTEGER NOT NULL DEFAULT 0, read INTEGER NOT NULL "
                  "DEFAULT 0, create_time INTEGER NOT NULL)"),
              QStringLiteral("CREATE INDEX IF NOT EXISTS notices_receiver ON notices (receiver_id, tab_type)"),
              QStringLiteral("CREATE TABLE IF NOT EXISTS notice_seeded (user_id TEXT PRIMARY KEY)"),
              QStringLiteral(
                  "CREATE TABLE IF NOT EXISTS client_params (user_id TEXT NOT NULL, key TEXT NOT NULL, value "
                  "TEXT NOT NULL, PRIMARY KEY (user_id, key))"),
              QStringLiteral(
                  "CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY, reporter_id TEXT NOT NULL, "
                  "illegal_id TEXT NOT NULL, entrance INTEGER NOT NULL, reason INTEGER NOT NULL, report_time "
                  "INTEGER NOT NULL, content TEXT NOT NULL, is_block INTEGER NOT NULL, imgs TEXT NOT NULL)") });
    }
    return state;
}

// Turns a string list into compact JSON, for example a and b into ["a","b"], so that a list of any
// length fits one TEXT column. Used for notice params and for report pictures.
QString paramsText(const QStringList& params)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(params)).toJson(QJsonDocument::Compact));
}

// Inserts the notice; its id, "" when it was not kept.
QString insertNotice(VDevDatabase& db, const Notice& notice)
{
    // The id column is left out, so SQLite assigns the INTEGER PRIMARY KEY itself.
    if (!db.exec(QStringLiteral("INSERT INTO notices (receiver_id, sender_id, thirdparty_id, msg_id, params, tab_type, "
                                "status, read, create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 { notice.receiveId, notice.senderId, notice.thirdpartyId, notice.msgId, paramsText(notice.params),
                   notice.tabType, notice.status, notice.read, notice.createTime }))
        return QString();
    // Has to be read before another insert on the same database replaces it.
    return QString::number(db.lastInsertId());
}

// Fills in a notice as the system sender would send it now: pending, unread, without id or
// thirdpartyId. Callers overwrite the sender, status or time where theirs differ.
Notice makeNotice(const QString& userId, int tabType, const QString& msgId, const QStringList& params)
{
    Notice notice;
    notice.receiveId = userId;
    notice.senderId = QLatin1String(VDevNoticeSeeds::kSystemSender);
    notice.msgId = msgId;
    notice.params = params;
    notice.tabType = tabType;
    notice.createTime = QDateTime::currentMSecsSinceEpoch();
    return notice;
}

// A known user gets the demo notices of every tab the first time.
void seedNotices(VDevServer& server, MessageState* state, const QString& userId)
{
    // The notice_seeded row decides, not the presence of notices, so the demo notices are inserted
    // at most once per user.
    VDevDatabase& db = *state->db;
    if (db.value(QStringLiteral("SELECT 1 FROM notice_seeded WHERE user_id = ?"), { userId }, 0).toBool())
        return;
    // The marker and the notices belong together: a marker kept without its notices would stop any
    // later attempt to seed them.
    db.transaction([&] {
        // The marker is written before the account is looked up, so an id without an account is
        // marked too and simply gets no notices.
        db.exec(QStringLiteral("INSERT INTO notice_seeded (user_id) VALUES (?)"), { userId });
        if (!server.accounts().findAccount(userId))
            return true;
        // Taken once, so that the ages of all seeds count back from the same moment.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (const VDevNoticeSeed& seed : VDevNoticeSeeds::seedsFor(server, userId)) {
            Notice notice = makeNotice(userId, seed.tabType, seed.msgId, seed.params);
            notice.senderId = seed.senderId;
            notice.status = seed.status;
            notice.thirdpartyId = seed.thirdpartyId;
            // Seeds give their age in seconds while createTime is in milliseconds: an age of 60
            // becomes now - 60000.
            notice.createTime = now - seed.secondsAgo * 1000;
            insertNotice(db, notice);
        }
        return true;
    });
}

// A user's notices, oldest first.
QList<Notice> noticesOf(VDevServer& server, MessageState* state, const QString& userId)
{
    // Must come before the query, or a user's first request would miss the demo notices.
    seedNotices(server, state, userId);
    QList<Notice> list;
    // The order is that of insertion, not of create_time. lastNewMessages and messagePage rely on
    // it to find the newest notice, and on ids that grow along the list.
    for (const QVariantList& row :
         state->db->rows(QStringLiteral("SELECT ") + kNoticeColumns
                             + QStringLiteral(" FROM notices WHERE receiver_id = ? ORDER BY id"),
                         { userId })) {
        Notice notice;
        notice.id = row.at(0).toString();
        notice.receiveId = row.at(1).toString();
        notice.senderId = row.at(2).toString();
        notice.thirdpartyId = row.at(3).toString();
        notice.msgId = row.at(4).toString();
        // Reverses paramsText. Text that is no JSON array gives an empty list.
        for (const QJsonValue& param : QJsonDocument::fromJson(row.at(5).toString().toUtf8()).array())
            notice.params << param.toString();
        notice.tabType = row.at(6).toInt();
        notice.status = row.at(7).toInt();
        notice.read = row.at(8).toBool();
        notice.createTime = row.at(9).toLongLong();
        list.append(notice);
    }
    return list;
}

// Lays a notice out under the field names of the reply; lastNewMessages and messagePage share it,
// so both show a notice in the same form.
QVariantMap noticeFields(const Notice& notice)
{
    return { { QStringLiteral("id"), notice.id },
             { QStringLiteral("receiveId"), notice.receiveId },
             { QStringLiteral("senderId"), notice.senderId },
             { QStringLiteral("read"), notice.read },
             { QStringLiteral("thirdpartyId"), notice.thirdpartyId },
             { QStringLiteral("status"), notice.status },
             { QStringLiteral("msgId"), notice.msgId },
             { QStringLiteral("msgParams"), notice.params },
             { QStringLiteral("createTime"), notice.createTime },
             { QStringLiteral("tabType"), notice.tabType } };
}

// The newest notice of each asked tab, and the unread count of all of them.
VDevReply lastNewMessages(VDevServer& server, MessageState* state, const VDevRequest& request)
{
    // Stays empty when the request carries no message; the reply then has an empty list and a
    // count of 0.
    QVector<int> tabs;
    if (request.message)
        request.message->getRepeatedInt32(QStringLiteral("tabTypes"), tabs);
    QVariantList list;
    int unread = 0;
    // The reference keeps the returned list alive to the end of the function, which the newest
    // pointers into it depend on.
    const QList<Notice>& mine = noticesOf(server, state, request.userId);
    // Entries come out in the order the tabs were asked for; a tab without notices adds no entry.
    for (int tab : qAsConst(tabs)) {
        const Notice* newest = nullptr;
        for (const Notice& notice : mine) {
            if (notice.tabType != tab)
                continue;
            // The list runs from oldest to newest, so the last match is the one that remains.
            newest = &notice;
            unread += notice.read ? 0 : 1;
        }
        if (newest)
            list << noticeFields(*newest);
    }
    // newNum goes out as a list holding one number, the total over the asked tabs, not one count
    // per tab.
    return replyOf(request,
                   { { QStringLiteral("list"), list }, { QStringLiteral("newNum"), QVariantList { unread } } });
}

// Newest first, strictly older than lastId (all for an empty one), at most a
// page; the notices handed out count as read from then on.
VDevReply messagePage(VDevServer& server, MessageState* state, const VDevRequest& request)
{
    const int tab = requestInt(request, "tabType");
    // Limits the page to 0 to kPageSize: a request for 50 gets at most 10, and -3 becomes 0, which
    // gives an empty page.
    const int count = qBound(0, requestInt(request, "msgNum"), VDevMessageCommands::kPageSize);
    const QString lastId = requestText(request, "lastId");
    bool numeric = false;
    const qint64 before = lastId.toLongLong(&numeric);
    // Text that is no number cannot name a position in the list, so the answer is an empty page
    // rather than the first one. An empty lastId also fails to parse, hence the separate test.
    if (!lastId.isEmpty() && !numeric)
        return replyOf(request, { { QStringLiteral("list"), QVariantList {} } });
    qInfo().noquote() << "devserver: MessageCmd.getMsgList tab" << tab << "lastId" << (lastId.isEmpty() ? "-" : lastId);
    const QList<Notice> mine = noticesOf(server, state, request.userId);
    QVariantList list;
    QStringList handedOut;
    // Walks from the newest end. With ids 1 to 12 in the tab and a count of 10, an empty lastId
    // gives 12 down to 3; lastId 3 then gives 2 and 1.
    for (int i = mine.size() - 1; i >= 0 && list.size() < count; --i) {
        const Notice& notice = mine.at(i);
        if (notice.tabType != tab || (!lastId.isEmpty() && notice.id.toLongLong() >= before))
            continue;
        // Copied before the update below, so the reply still shows whether the notice was unread
        // until now.
        list << noticeFields(notice);
        handedOut << notice.id;
    }
    VDevDatabase& db = *state->db;
    // One transaction covers the whole page instead of a commit per notice.
    db.transaction([&] {
        for (const QString& id : qAsConst(handedOut))
            db.exec(QStringLiteral("UPDATE notices SET read = 1 WHERE id = ?"), { id.toLongLong() });
        return true;
    });
    return replyOf(request, { { QStringLiteral("list"), list } });
}

// Only the receiver acts on a notice, once, and only on the one it names:
// still pending and with the same thirdpartyId.
VDevReply operateMessage(VDevServer& server, MessageState* state, const VDevRequest& request)
{
    // The search covers the requester's own notices, so the id of somebody else's notice ends in
    // kNoSuchMessage, just like an unknown id.
    for (const Notice& notice : noticesOf(server, state, request.userId)) {
        if (notice.id != requestText(request, "id"))
            continue;
        // A notice that has an answer keeps it; a mismatch in thirdpartyId gets the same refusal.
        if (notice.status != 0 || notice.thirdpartyId != requestText(request, "thirdpartyId"))
            return refusalOf(VDevMessageCommands::kNotPending, QStringLiteral("该消息已处理"));
        // Answering marks the notice as read too, so it no longer adds to the unread count of
        // lastNewMessages.
        if (!state->db->exec(QStringLiteral("UPDATE notices SET status = ?, read = 1 WHERE id = ?"),
                             { requestInt(request, "status"), notice.id.toLongLong() }))
            return refusalOf(9500, QStringLiteral("服务器内部错误"));
        return replyOf(request, {});
    }
    return refusalOf(VDevMessageCommands::kNoSuchMessage, QStringLiteral("消息不存在"));
}

// Each session's recent report times for the rate limit (the reports are in the database).
class ReportState : public QObject
{
public:
    using QObject::QObject;

    // reportUser drops entries of a minute or older before it adds one, so a session's list holds
    // at most kMaxReportsPerMinute times. The limit starts afresh with the state object.
    QHash<QString, QList<qint64>> recent; // session -> report times (ms)
};

// Separate from MessageState, under a name of its own, since it needs no tables.
ReportState& reportStateOf(VDevServer& server)
{
    return serverState<ReportState>(server, QStringLiteral("VDevReportState"));
}

// Every picture of a report is an upload of this session's own channels;
// without pictures the single empty entry.
bool reportPicturesOwn(VDevServer& server, const VDevRequest& request, const QStringList& paths)
{
    // No pictures: no entry, or one empty entry.
    if (paths.isEmpty() || paths == QStringList { QString() })
        return true;
    // Checked before the paths, so a long list costs no lookups.
    if (paths.size() > VDevMessageCommands::kMaxUploadFiles)
        return false;
    // A path passes when it is not empty, was issued to this session (issuedType gives -1
    // otherwise) and already has bytes uploaded. A channel that was asked for but never filled
    // therefore fails the whole report.
    return std::all_of(paths.cbegin(), paths.cend(), [&](const QString& path) {
        return !path.isEmpty() && VDevUploadRoutes::issuedType(server, request.session, path) != -1
            && !VDevUploadRoutes::uploadedBytes(server, path).isEmpty();
    });
}

// The reporter is the session's user; the reported user exists and is
// another; the reason, the text and the pictures are checked; a session
// files at most kMaxReportsPerMinute a minute.
VDevReply reportUser(VDevServer& server, const VDevRequest& request)
{
    const QString illegal = requestText(request, "illegalId");
    // Covers a report on oneself as well as an unknown id; both get the same answer.
    if (illegal == request.userId || !server.accounts().findAccount(illegal))
        return refusalOf(VDevMessageCommands::kBadArgument, QStringLiteral("举报对象不存在"));
    // Reasons 0 and 7 are both accepted. The length of the text counts UTF-16 units, so a
    // character outside the basic plane, such as most emoji, uses two of the 100.
    const int reason = requestInt(request, "reason");
    const QString content = requestText(request, "reportContent");
    if (reason < 0 || reason > VDevMessageCommands::kMaxReportReason
        || content.size() > VDevMessageCommands::kMaxReportContent)
        return refusalOf(VDevMessageCommands::kBadArgument, QStringLiteral("举报内容不符合要求"));
    QStringList paths;
    // Entries arrive percent-encoded, while the upload routes are asked with the plain path: %2Fa
    // becomes /a. The decoded form is also what the report stores.
    for (const QString& entry : requestTexts(request, "imgsUrl"))
        paths << QUrl::fromPercentEncoding(entry.toUtf8());
    if (!reportPicturesOwn(server, request, paths))
        return refusalOf(VDevMessageCommands::kBadArgument, QStringLiteral("举报图片无效"));
    // The limit comes after the checks above, so a malformed report does not use up one of the
    // session's places.
    ReportState& state = reportStateOf(server);
    VDevDatabase& db = *stateOf(server)->db;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Creates an empty list for a session's first report. The reference stays valid as long as
    // nothing else is inserted into the hash.
    QList<qint64>& times = state.recent[request.session];
    // A sliding window: a report taken at 0 ms still counts at 59999 ms and is dropped at 60000
    // ms.
    times.erase(std::remove_if(times.begin(), times.end(), [now](qint64 t) { return now - t >= 60 * 1000; }),
                times.end());
    if (times.size() >= VDevMessageCommands::kMaxReportsPerMinute)
        return refusalOf(VDevMessageCommands::kTooManyReports, QStringLiteral("举报过于频繁，请稍后再试"));
    // The reporter is taken from the session's user, not from a field of the message; reportTime
    // is kept as the client sent it and plays no part in the limit.
    if (!db.exec(QStringLiteral("INSERT INTO reports (reporter_id, illegal_id, entrance, reason, report_time, content, "
                                "is_block, imgs) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 { request.userId, illegal, requestInt(request, "entrance"), reason,
                   request.message->intValue(QStringLiteral("reportTime")), content,
                   request.message->boolValue(QStringLiteral("isBlock")), paramsText(paths) }))
        return refusalOf(9500, QStringLiteral("服务器内部错误"));
    // Noted after the insert has succeeded, so a report that could not be stored does not count
    // towards the limit.
    times.append(now);
    return replyOf(request, {});
}

// Upload targets for the session's own user only, each a new path issued to the session.
VDevReply uploadChannel(VDevServer& server, const VDevRequest& request)
{
    // A target other than the session's own user is refused, as is a count outside 1 to 9, before
    // any path is issued.
    const int count = requestInt(request, "targetNum");
    if (requestText(request, "target") != request.userId || count < 1 || count > VDevMessageCommands::kMaxUploadFiles)
        return refusalOf(VDevMessageCommands::kBadArgument, QStringLiteral("上传参数错误"));
    const int type = requestInt(request, "type");
    QVariantList infos;
    for (int i = 0; i < count; ++i) {
        // issueChannelPath is called once per entry with the session, which is what lets
        // reportPicturesOwn recognise the path later.
        infos << QVariantMap { { QStringLiteral("logoType"), QStringLiteral("jpg") },
                               { QStringLiteral("filePath"),
                                 VDevUploadRoutes::issueChannelPath(server, request.session, request.userId, type) } };
    }
    return replyOf(request, { { QStringLiteral("infos"), infos } });
}

// The third demo account is a platform VIP.
VDevReply platVip(const VDevRequest& request)
{
    // The VIP's remaining time is given in seconds: 30 * 24 * 3600 = 2592000. isFirstGive is the
    // opposite of isVip.
    const bool vip = request.userId == QLatin1String("10003");
    return replyOf(request,
                   { { QStringLiteral("isVip"), vip },
                     { QStringLiteral("remainTime"), vip ? 30LL * 24 * 3600 : 0LL },
                     { QStringLiteral("firstChargeExpireTime"), 0LL },
                     { QStringLiteral("isFirstGive"), !vip } });
}

// Keys and their values, pair by pair, kept per user.
VDevReply setClientParams(MessageState* state, const VDevRequest& request)
{
    // The two lists are matched by index, so they need the same length; an empty key anywhere
    // refuses the whole request before anything is written.
    const QStringList keys = requestTexts(request, "keys");
    const QStringList values = requestTexts(request, "values");
    if (keys.isEmpty() || keys.size() != values.size() || keys.contains(QString()))
        return refusalOf(VDevMessageCommands::kBadArgument, QStringLiteral("参数错误"));
    VDevDatabase& db = *state->db;
    // All pairs are written in one transaction. A key already stored is replaced, and for a key
    // given twice the later value stays: keys a, a with values 1, 2 leave 2.
    const bool kept = db.transaction([&] {
        for (int i = 0; i < keys.size(); ++i)
            db.exec(QStringLiteral("INSERT OR REPLACE INTO client_params (user_id, key, value) VALUES (?, ?, ?)"),
                    { request.userId, keys.at(i), values.at(i) });
        return true;
    });
    return kept ? replyOf(request, {}) : refusalOf(9500, QStringLiteral("服务器内部错误"));
}

} // namespace

// Called off the server thread, it runs itself there and hands back the result; the second entry
// finds isCurrent() true and goes on to the query. Capturing by reference works because the caller
// waits for that result.
QString VDevMessageCommands::clientParam(VDevServer& server, const QString& userId, const QString& key)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return clientParam(server, userId, key); });
    return stateOf(server)
        ->db->value(QStringLiteral("SELECT value FROM client_params WHERE user_id = ? AND key = ?"), { userId, key })
        .toString();
}

// Needs no thread switch of its own, since addNotice makes it.
QString VDevMessageCommands::addMessage(VDevServer& server, const QString& userId, int tabType, const QString& msgId,
                                        const QStringList& params)
{
    return addNotice(server, userId, tabType, msgId, QLatin1String(VDevNoticeSeeds::kSystemSender), QString(), params);
}

// Stores the notice first and announces it afterwards, so a notice that could not be kept is never
// pushed. The returned id is empty in that case.
QString VDevMessageCommands::addNotice(VDevServer& server, const QString& receiverId, int tabType, const QString& msgId,
                                       const QString& senderId, const QString& thirdpartyId, const QStringList& params)
{
    if (!server.serverThread().isCurrent()) {
        return server.serverThread().run(
            [&] { return addNotice(server, receiverId, tabType, msgId, senderId, thirdpartyId, params); });
    }
    MessageState* state = stateOf(server);
    Notice notice = makeNotice(receiverId, tabType, msgId, params);
    notice.senderId = senderId;
    notice.thirdpartyId = thirdpartyId;
    // Seeding first gives the demo notices the lower ids; otherwise they would land after this
    // notice and count as newer.
    seedNotices(server, state, receiverId);
    notice.id = insertNotice(*state->db, notice);
    if (notice.id.isEmpty())
        return QString();
    // The receiver's red point: the push carries the template code as a number.
    bool numeric = false;
    // A msgId such as 12 is pushed as the number 12. One that is no number is still stored and its
    // id returned, but nothing is pushed.
    const int code = msgId.toInt(&numeric);
    if (numeric) {
        // The callback may run after this function has returned, so it holds copies of the
        // receiver and the fields and a plain pointer to the server, no references to locals.
        VDevServer* target = &server;
        const QVariantMap fields { { QStringLiteral("msgId"), code }, { QStringLiteral("msgParams"), params } };
        // Inside a transaction the push waits for its commit.
        state->db->afterCommit(QString(), [target, receiverId, fields] {
            target->sendUserPush(receiverId, QStringLiteral("MessageResult.NewMessageBroadcast"), fields);
        });
    }
    return notice.id;
}

// Answers matching requests in a single UPDATE. The status = 0 condition leaves notices answered
// earlier untouched and out of the returned count.
int VDevMessageCommands::answerNotices(VDevServer& server, const QString& receiverId, int tabType,
                                       const QString& senderId, const QString& thirdpartyId, int status)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run(
            [&] { return answerNotices(server, receiverId, tabType, senderId, thirdpartyId, status); });
    MessageState* state = stateOf(server);
    // Makes sure that pending demo notices are there to be matched, even if the receiver has not
    // opened the message centre yet.
    seedNotices(server, state, receiverId);
    // The first thirdparty parameter switches the filter off: a null thirdpartyId makes it true
    // and any notice of that sender matches. An empty but non-null string keeps the filter on and
    // matches an empty thirdparty_id.
    if (!state->db->exec(
            QStringLiteral("UPDATE notices SET status = ?, read = 1 WHERE receiver_id = ? AND tab_type = ? "
                           "AND sender_id = ? AND status = 0 AND (? OR thirdparty_id = ?)"),
            { status, receiverId, tabType, senderId, thirdpartyId.isNull(), thirdpartyId }))
        return 0;
    // Refers to the UPDATE just made, so no other statement may come in between.
    return state->db->changedRows();
}

// Looks through the receiver's own notices, so an id that belongs to another user also gives -1.
// As it goes through noticesOf, it may seed the user's demo notices.
int VDevMessageCommands::noticeStatus(VDevServer& server, const QString& receiverId, const QString& noticeId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return noticeStatus(server, receiverId, noticeId); });
    for (const Notice& notice : noticesOf(server, stateOf(server), receiverId)) {
        if (notice.id == noticeId)
            return notice.status;
    }
    return -1;
}

// Reads the whole table on the server thread and returns copies, which the caller may use on its
// own thread.
QList<VDevMessageCommands::Report> VDevMessageCommands::reports(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return reports(server); });
    QList<Report> reports;
    for (const QVariantList& row : stateOf(server)->db->rows(QStringLiteral(
             "SELECT reporter_id, illegal_id, entrance, reason, report_time, content, is_block, imgs FROM "
             "reports ORDER BY id"))) {
        // The positions follow the SELECT above; column 7 holds the JSON text that paramsText made
        // of the decoded picture paths.
        Report report;
        report.reporterId = row.at(0).toString();
        report.illegalId = row.at(1).toString();
        report.entrance = row.at(2).toInt();
        report.reason = row.at(3).toInt();
        report.reportTime = row.at(4).toLongLong();
        report.content = row.at(5).toString();
        report.isBlock = row.at(6).toBool();
        for (const QJsonValue& url : QJsonDocument::fromJson(row.at(7).toString().toUtf8()).array())
            report.imgsUrl << url.toString();
        reports.append(report);
    }
    return reports;
}

// Builds the command table for this module. Calling stateOf here creates the tables before the
// first command arrives.
VDevModuleRows VDevMessageCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    MessageState* state = stateOf(server);
    // The handlers outlive this call, so they capture the server and the state as pointers; both
    // must exist as long as the rows are in use.
    VDevServer* s = &server;
    rows.command(QStringLiteral("MessageCmd.getLastNewMsg"),
                 [s, state](const VDevRequest& r) { return lastNewMessages(*s, state, r); });
    rows.command(QStringLiteral("MessageCmd.getMsgList"),
                 [s, state](const VDevRequest& r) { return messagePage(*s, state, r); });
    rows.command(QStringLiteral("MessageCmd.opMsg"),
                 [s, state](const VDevRequest& r) { return operateMessage(*s, state, r); });
    rows.command(QStringLiteral("MyCmd.reportUserWarn"), [s](const VDevRequest& r) { return reportUser(*s, r); });
    rows.command(QStringLiteral("ResourceCmd.createUploadChannel"),
                 [s](const VDevRequest& r) { return uploadChannel(*s, r); });
    rows.command(QStringLiteral("RechargeCmd.getPlatVIPInfo"), &platVip);
    rows.command(QStringLiteral("MyCmd.setClientParam"),
                 [state](const VDevRequest& r) { return setClientParams(state, r); });
    // These commands have no data here: each is answered as a success without fields.
    for (const char* box :
         { "ActivityCmd.getActivityPopupBox", "ActivityCmd.getActivityPopupBoxDirect", "MyCmd.checkSimplePwd" })
        rows.command(QLatin1String(box), [](const VDevRequest& r) { return replyOf(r, {}); });
    return rows;
}
