#include "VDevMessageCommands.h"

#include "VDevAccounts.h"
#include "VDevNoticeSeeds.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevUploadRoutes.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QSet>
#include <QObject>
#include <QUrl>
#include <QVariantList>

namespace {
struct Notice
{
    QString id;
    QString receiveId;
    QString senderId;
    QString thirdpartyId;
    QString msgId;
    QStringList params;
    int tabType = 0;
    int status = 0;
    bool read = false;
    qint64 createTime = 0;
};

// The server-side state, a child of the server thread's context so that it lives as long.
class MessageState : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, QList<Notice>> notices; // by receiver, oldest first
    QSet<QString> seeded;                  // users whose demo notices exist
    QHash<QString, QHash<QString, QString>> clientParams; // user -> key -> value
    int nextId = 1;
};

MessageState* stateOf(VDevServer& server)
{
    return &serverState<MessageState>(server, QStringLiteral("VDevMessageState"));
}

Notice makeNotice(MessageState* state, const QString& userId, int tabType, const QString& msgId,
                  const QStringList& params)
{
    Notice notice;
    notice.id = QString::number(state->nextId++);
    notice.receiveId = userId;
    notice.senderId = QLatin1String(VDevNoticeSeeds::kSystemSender);
    notice.msgId = msgId;
    notice.params = params;
    notice.tabType = tabType;
    notice.createTime = QDateTime::currentMSecsSinceEpoch();
    return notice;
}

// A known user's notices, with the demo notices of every tab the first time.
QList<Notice>& noticesOf(VDevServer& server, MessageState* state, const QString& userId)
{
    QList<Notice>& list = state->notices[userId];
    if (state->seeded.contains(userId))
        return list;
    state->seeded.insert(userId);
    if (!server.accounts().findAccount(userId))
        return list;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const VDevNoticeSeed& seed : VDevNoticeSeeds::seedsFor(server, userId)) {
        Notice notice = makeNotice(state, userId, seed.tabType, seed.msgId, seed.params);
        notice.senderId = seed.senderId;
        notice.status = seed.status;
        notice.thirdpartyId = seed.thirdpartyId;
        notice.createTime = now - seed.secondsAgo * 1000;
        list.append(notice);
    }
    return list;
}

QVariantMap noticeFields(const Notice& notice)
{
    return {{QStringLiteral("id"), notice.id},           {QStringLiteral("receiveId"), notice.receiveId},
            {QStringLiteral("senderId"), notice.senderId}, {QStringLiteral("read"), notice.read},
            {QStringLiteral("thirdpartyId"), notice.thirdpartyId},
            {QStringLiteral("status"), notice.status},   {QStringLiteral("msgId"), notice.msgId},
            {QStringLiteral("msgParams"), notice.params}, {QStringLiteral("createTime"), notice.createTime},
            {QStringLiteral("tabType"), notice.tabType}};
}

// The newest notice of each asked tab, and the unread count of all of them.
VDevReply lastNewMessages(VDevServer& server, MessageState* state, const VDevRequest& request)
{
    QVector<int> tabs;
    if (request.message)
        request.message->getRepeatedInt32(QStringLiteral("tabTypes"), tabs);
    QVariantList list;
    int unread = 0;
    const QList<Notice>& mine = noticesOf(server, state, request.userId);
    for (int tab : qAsConst(tabs)) {
        const Notice* newest = nullptr;
        for (const Notice& notice : mine) {
            if (notice.tabType != tab)
                continue;
            newest = &notice;
            unread += notice.read ? 0 : 1;
        }
        if (newest)
            list << noticeFields(*newest);
    }
    return replyOf(request, {{QStringLiteral("list"), list}, {QStringLiteral("newNum"), QVariantList{unread}}});
}

// Newest first, strictly older than lastId (all for an empty one), at most a
// page; the notices handed out count as read from then on.
VDevReply messagePage(VDevServer& server, MessageState* state, const VDevRequest& request)
{
    const int tab = requestInt(request, "tabType");
    const int count = qBound(0, requestInt(request, "msgNum"), VDevMessageCommands::kPageSize);
    const QString lastId = requestText(request, "lastId");
    bool numeric = false;
    const qint64 before = lastId.toLongLong(&numeric);
    if (!lastId.isEmpty() && !numeric)
        return replyOf(request, {{QStringLiteral("list"), QVariantList{}}});
    qInfo().noquote() << "devserver: MessageCmd.getMsgList tab" << tab << "lastId" << (lastId.isEmpty() ? "-" : lastId);
    QList<Notice>& mine = noticesOf(server, state, request.userId);
    QVariantList list;
    for (int i = mine.size() - 1; i >= 0 && list.size() < count; --i) {
        Notice& notice = mine[i];
        if (notice.tabType != tab || (!lastId.isEmpty() && notice.id.toLongLong() >= before))
            continue;
        list << noticeFields(notice);
        notice.read = true;
    }
    return replyOf(request, {{QStringLiteral("list"), list}});
}

// Only the receiver acts on a notice, once, and only on the one it names:
// still pending and with the same thirdpartyId.
VDevReply operateMessage(VDevServer& server, MessageState* state, const VDevRequest& request)
{
    for (Notice& notice : noticesOf(server, state, request.userId)) {
        if (notice.id != requestText(request, "id"))
            continue;
        if (notice.status != 0 || notice.thirdpartyId != requestText(request, "thirdpartyId"))
            return refusalOf(VDevMessageCommands::kNotPending, QStringLiteral("该消息已处理"));
        notice.status = requestInt(request, "status");
        notice.read = true;
        return replyOf(request, {});
    }
    return refusalOf(VDevMessageCommands::kNoSuchMessage, QStringLiteral("消息不存在"));
}

// The reports taken, and each session's recent report times for the rate limit.
class ReportState : public QObject
{
public:
    using QObject::QObject;

    QList<VDevMessageCommands::Report> reports;
    QHash<QString, QList<qint64>> recent; // session -> report times (ms)
};

ReportState& reportStateOf(VDevServer& server)
{
    return serverState<ReportState>(server, QStringLiteral("VDevReportState"));
}

// Every picture of a report is an upload of this session's own channels;
// without pictures the single empty entry.
bool reportPicturesOwn(VDevServer& server, const VDevRequest& request, const QStringList& paths)
{
    if (paths == QStringList{QString()})
        return true;
    if (paths.isEmpty() || paths.size() > VDevMessageCommands::kMaxUploadFiles)
        return false;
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
    if (illegal == request.userId || !server.accounts().findAccount(illegal))
        return refusalOf(VDevMessageCommands::kBadArgument, QStringLiteral("举报对象不存在"));
    const int reason = requestInt(request, "reason");
    const QString content = requestText(request, "reportContent");
    if (reason < 0 || reason > VDevMessageCommands::kMaxReportReason
        || content.size() > VDevMessageCommands::kMaxReportContent)
        return refusalOf(VDevMessageCommands::kBadArgument, QStringLiteral("举报内容不符合要求"));
    QStringList paths;
    for (const QString& entry : requestTexts(request, "imgsUrl"))
        paths << QUrl::fromPercentEncoding(entry.toUtf8());
    if (!reportPicturesOwn(server, request, paths))
        return refusalOf(VDevMessageCommands::kBadArgument, QStringLiteral("举报图片无效"));
    ReportState& state = reportStateOf(server);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QList<qint64>& times = state.recent[request.session];
    times.erase(std::remove_if(times.begin(), times.end(), [now](qint64 t) { return now - t >= 60 * 1000; }),
                times.end());
    if (times.size() >= VDevMessageCommands::kMaxReportsPerMinute)
        return refusalOf(VDevMessageCommands::kTooManyReports, QStringLiteral("举报过于频繁，请稍后再试"));
    times.append(now);
    VDevMessageCommands::Report report;
    report.reporterId = request.userId;
    report.illegalId = illegal;
    report.entrance = requestInt(request, "entrance");
    report.reason = reason;
    report.reportTime = request.message->intValue(QStringLiteral("reportTime"));
    report.content = content;
    report.isBlock = request.message->boolValue(QStringLiteral("isBlock"));
    report.imgsUrl = paths;
    state.reports.append(report);
    return replyOf(request, {});
}

// Upload targets for the session's own user only, each a new path issued to the session.
VDevReply uploadChannel(VDevServer& server, const VDevRequest& request)
{
    const int count = requestInt(request, "targetNum");
    if (requestText(request, "target") != request.userId || count < 1 || count > VDevMessageCommands::kMaxUploadFiles)
        return refusalOf(VDevMessageCommands::kBadArgument, QStringLiteral("上传参数错误"));
    const int type = requestInt(request, "type");
    QVariantList infos;
    for (int i = 0; i < count; ++i) {
        infos << QVariantMap{{QStringLiteral("logoType"), QStringLiteral("jpg")},
                             {QStringLiteral("filePath"),
                              VDevUploadRoutes::issueChannelPath(server, request.session, request.userId, type)}};
    }
    return replyOf(request, {{QStringLiteral("infos"), infos}});
}

// The third demo account is a platform VIP.
VDevReply platVip(const VDevRequest& request)
{
    const bool vip = request.userId == QLatin1String("10003");
    return replyOf(request, {{QStringLiteral("isVip"), vip},
                             {QStringLiteral("remainTime"), vip ? 30LL * 24 * 3600 : 0LL},
                             {QStringLiteral("firstChargeExpireTime"), 0LL},
                             {QStringLiteral("isFirstGive"), !vip}});
}

// Keys and their values, pair by pair, kept per user.
VDevReply setClientParams(MessageState* state, const VDevRequest& request)
{
    const QStringList keys = requestTexts(request, "keys");
    const QStringList values = requestTexts(request, "values");
    if (keys.isEmpty() || keys.size() != values.size() || keys.contains(QString()))
        return refusalOf(VDevMessageCommands::kBadArgument, QStringLiteral("参数错误"));
    QHash<QString, QString>& params = state->clientParams[request.userId];
    for (int i = 0; i < keys.size(); ++i)
        params.insert(keys.at(i), values.at(i));
    return replyOf(request, {});
}

} // namespace

QString VDevMessageCommands::clientParam(VDevServer& server, const QString& userId, const QString& key)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return clientParam(server, userId, key); });
    return stateOf(server)->clientParams.value(userId).value(key);
}

QString VDevMessageCommands::addMessage(VDevServer& server, const QString& userId, int tabType, const QString& msgId,
                                        const QStringList& params)
{
    return addNotice(server, userId, tabType, msgId, QLatin1String(VDevNoticeSeeds::kSystemSender), QString(), params);
}

QString VDevMessageCommands::addNotice(VDevServer& server, const QString& receiverId, int tabType,
                                       const QString& msgId, const QString& senderId, const QString& thirdpartyId,
                                       const QStringList& params)
{
    if (!server.serverThread().isCurrent()) {
        return server.serverThread().run(
            [&] { return addNotice(server, receiverId, tabType, msgId, senderId, thirdpartyId, params); });
    }
    MessageState* state = stateOf(server);
    Notice notice = makeNotice(state, receiverId, tabType, msgId, params);
    notice.senderId = senderId;
    notice.thirdpartyId = thirdpartyId;
    noticesOf(server, state, receiverId).append(notice);
    // The receiver's red point: the push carries the template code as a number.
    bool numeric = false;
    const int code = msgId.toInt(&numeric);
    if (numeric) {
        server.sendUserPush(receiverId, QStringLiteral("MessageResult.NewMessageBroadcast"),
                            {{QStringLiteral("msgId"), code}, {QStringLiteral("msgParams"), params}});
    }
    return notice.id;
}

int VDevMessageCommands::answerNotices(VDevServer& server, const QString& receiverId, int tabType,
                                       const QString& senderId, const QString& thirdpartyId, int status)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run(
            [&] { return answerNotices(server, receiverId, tabType, senderId, thirdpartyId, status); });
    int answered = 0;
    for (Notice& notice : noticesOf(server, stateOf(server), receiverId)) {
        if (notice.tabType != tabType || notice.senderId != senderId || notice.status != 0
            || (!thirdpartyId.isNull() && notice.thirdpartyId != thirdpartyId))
            continue;
        notice.status = status;
        notice.read = true;
        ++answered;
    }
    return answered;
}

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

QList<VDevMessageCommands::Report> VDevMessageCommands::reports(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return reports(server); });
    return reportStateOf(server).reports;
}

VDevModuleRows VDevMessageCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    MessageState* state = stateOf(server);
    VDevServer* s = &server;
    rows.command(QStringLiteral("MessageCmd.getLastNewMsg"),
                 [s, state](const VDevRequest& r) { return lastNewMessages(*s, state, r); });
    rows.command(QStringLiteral("MessageCmd.getMsgList"), [s, state](const VDevRequest& r) { return messagePage(*s, state, r); });
    rows.command(QStringLiteral("MessageCmd.opMsg"), [s, state](const VDevRequest& r) { return operateMessage(*s, state, r); });
    rows.command(QStringLiteral("MyCmd.reportUserWarn"), [s](const VDevRequest& r) { return reportUser(*s, r); });
    rows.command(QStringLiteral("ResourceCmd.createUploadChannel"),
                 [s](const VDevRequest& r) { return uploadChannel(*s, r); });
    rows.command(QStringLiteral("RechargeCmd.getPlatVIPInfo"), &platVip);
    rows.command(QStringLiteral("MyCmd.setClientParam"),
                 [state](const VDevRequest& r) { return setClientParams(state, r); });
    for (const char* box : {"ActivityCmd.getActivityPopupBox", "ActivityCmd.getActivityPopupBoxDirect",
                            "MyCmd.checkSimplePwd"})
        rows.command(QLatin1String(box), [](const VDevRequest& r) { return replyOf(r, {}); });
    return rows;
}
