/*
 * Keeps friendships, friend requests, close marks and remarks in the database and answers the
 * client's commands on friends, private messages, follows and live queues. The rows method builds
 * one contact graph, puts it in the server's state and binds it into the handlers, so handlers and
 * static methods work on the same object. A request is stored together with its notice, and an
 * answer removes the request and links the users, each in one transaction; status pushes follow
 * once the change is kept. Follows and online state come from the accounts, the black list from
 * the IM endpoint. Static methods that read the graph do so on the server's thread and cope with a
 * null one.
 */
#include "VDevContactCommands.h"

#include "VDevAccounts.h"
#include "VDevDatabase.h"
#include "VDevImServer.h"
#include "VDevJsonFields.h"
#include "VDevMessageCommands.h"
#include "VDevPhoneCommands.h"
#include "VDevRecommendUsers.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <iterator>
#include <memory>

namespace {
// Who is whose friend (a row per direction, with the user's close mark and
// remark) and the pending friend requests, in the database.
class ContactGraph
{
public:
    // Creates the tables when they are absent, so the other methods can query at once. The
    // database is held by reference and must outlive the graph.
    explicit ContactGraph(VDevDatabase& db)
        : m_db(db)
    {
        m_db.ensureSchema(
            { QStringLiteral("CREATE TABLE IF NOT EXISTS friends (user_id TEXT NOT NULL, friend_id TEXT NOT "
                             "NULL, close INTEGER NOT NULL DEFAULT 0, remark TEXT NOT NULL DEFAULT '', "
                             "PRIMARY KEY (user_id, friend_id))"),
              QStringLiteral("CREATE TABLE IF NOT EXISTS friend_requests (from_id TEXT NOT NULL, to_id TEXT "
                             "NOT NULL, PRIMARY KEY (from_id, to_id))") });
    }

    // Lets callers put graph changes and notice changes into one transaction.
    VDevDatabase& db() { return m_db; }

    QSet<QString> friendsOf(const QString& userId)
    {
        return ids("SELECT friend_id FROM friends WHERE user_id = ?", userId);
    }
    QSet<QString> closeFriendsOf(const QString& userId)
    {
        return ids("SELECT friend_id FROM friends WHERE user_id = ? AND close = 1", userId);
    }
    // Looks at the row a -> b alone. That is enough because link and unlink write both directions,
    // so swapping the arguments gives the same answer.
    bool isFriend(const QString& a, const QString& b)
    {
        return m_db.value(QStringLiteral("SELECT 1 FROM friends WHERE user_id = ? AND friend_id = ?"), { a, b }, 0)
            .toBool();
    }
    // user -> the remark given, for the friends that have one.
    QHash<QString, QString> remarksOf(const QString& userId)
    {
        QHash<QString, QString> remarks;
        for (const QVariantList& row :
             m_db.rows(QStringLiteral("SELECT friend_id, remark FROM friends WHERE user_id = ? AND remark <> ''"),
                       { userId }))
            remarks.insert(row.at(0).toString(), row.at(1).toString());
        return remarks;
    }

    // Two rows in one transaction, so a friendship cannot end up one-sided. Rows that exist are
    // left alone and keep their close mark and remark. answerRequest and demoGraph call this
    // inside a transaction of their own, so the database has to accept nested ones.
    bool link(const QString& a, const QString& b)
    {
        return m_db.transaction([&] {
            const QString sql = QStringLiteral("INSERT OR IGNORE INTO friends (user_id, friend_id) VALUES (?, ?)");
            return m_db.exec(sql, { a, b }) && m_db.exec(sql, { b, a });
        });
    }
    // Both directions go, with their close marks and remarks.
    bool unlink(const QString& a, const QString& b)
    {
        return m_db.exec(QStringLiteral("DELETE FROM friends WHERE (user_id = ? AND friend_id = ?) OR (user_id = ? AND "
                                        "friend_id = ?)"),
                         { a, b, b, a });
    }
    // Changes the user's own row; the friend's mark for the user stays as it was. An UPDATE that
    // matches no row is no error in SQL, so the friendship must be checked before, as
    // onOwnFriendChange does.
    bool setClose(const QString& userId, const QString& friendId, bool close)
    {
        return m_db.exec(QStringLiteral("UPDATE friends SET close = ? WHERE user_id = ? AND friend_id = ?"),
                         { close ? 1 : 0, userId, friendId });
    }
    bool setRemark(const QString& userId, const QString& friendId, const QString& remark)
    {
        return m_db.exec(QStringLiteral("UPDATE friends SET remark = ? WHERE user_id = ? AND friend_id = ?"),
                         { remark, userId, friendId });
    }

    bool hasRequest(const QString& from, const QString& to)
    {
        return m_db
            .value(QStringLiteral("SELECT 1 FROM friend_requests WHERE from_id = ? AND to_id = ?"), { from, to }, 0)
            .toBool();
    }
    // A repeated request is ignored and still counts as success, because the pair is the primary
    // key.
    bool addRequest(const QString& from, const QString& to)
    {
        return m_db.exec(QStringLiteral("INSERT OR IGNORE INTO friend_requests (from_id, to_id) VALUES (?, ?)"),
                         { from, to });
    }
    // False when there was none.
    bool takeRequest(const QString& from, const QString& to)
    {
        // Deleting nothing also succeeds, so the row count tells whether a request existed. It
        // must be read right after the delete, before another statement changes it.
        return m_db.exec(QStringLiteral("DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?"), { from, to })
            && m_db.changedRows() > 0;
    }

private:
    // Expects a query with one placeholder for the user and the wanted id in the first column.
    QSet<QString> ids(const char* sql, const QString& userId)
    {
        QSet<QString> found;
        for (const QVariantList& row : m_db.rows(QLatin1String(sql), { userId }))
            found.insert(row.at(0).toString());
        return found;
    }

    VDevDatabase& m_db;
};

using Graph = std::shared_ptr<ContactGraph>;

// Used both to add a request's notice and to answer it, so the two must stay the same for the
// answer to reach the notice.
const int kFriendRequestTab = 2;

// The graph the handlers share, reachable from other command families.
class ContactGraphHolder : public QObject
{
public:
    using QObject::QObject;
    Graph graph;
};

// The server's contact graph (on the server's thread); null before install.
Graph& contactGraphOf(VDevServer& server)
{
    // Returned by reference because rows assigns the graph through it.
    return serverState<ContactGraphHolder>(server, QStringLiteral("VDevContactGraph")).graph;
}

// The texts of a private message: its text elements, or the whole text when it is no element JSON.
QStringList privateTexts(const QString& msg)
{
    // An object whose message_elem_array holds one element with text_elem_content "hi" gives the
    // list "hi". Plain text such as hello does not parse as JSON and comes back whole.
    const QJsonDocument doc = QJsonDocument::fromJson(msg.toUtf8());
    if (!doc.isObject())
        return { msg };
    QStringList texts;
    for (const QJsonValue& elem : doc.object().value(QStringLiteral("message_elem_array")).toArray())
        texts << elem.toObject().value(QStringLiteral("text_elem_content")).toString();
    return texts;
}

// Relayed to the receiver as "MessageResult.ChatMsgBroadcast"; the sender is
// the session's user, whatever the request carries.
VDevReply privateMessage(VDevServer& server, const VDevRequest& request)
{
    const QString receiver = requestText(request, "receiveId");
    const QString msg = requestText(request, "msg");
    // The checks run in a fixed order (receiver, sender's phone, texts) and the first to fail
    // decides the reply. Nothing is pushed until they have passed.
    if (!server.accounts().findAccount(receiver))
        return refusalOf(VDevContactCommands::kNotAllowed, QStringLiteral("用户不存在"));
    if (VDevPhoneCommands::needsPhone(server, request.userId, VDevPhoneCommands::kPrivateChatDefine))
        return refusalOf(VDevContactCommands::kNotAllowed, QStringLiteral("请先绑定手机号"));
    // One text that fails refuses the whole message, not just its element.
    for (const QString& text : privateTexts(msg)) {
        if (!server.im().textPasses(text))
            return refusalOf(VDevContactCommands::kNotAllowed, QStringLiteral("发送内容未经过敏感词过滤"));
    }
    server.sendUserPush(receiver, QStringLiteral("MessageResult.ChatMsgBroadcast"),
                        { { QStringLiteral("userId"), request.userId },
                          { QStringLiteral("receiveId"), receiver },
                          { QStringLiteral("msg"), msg },
                          { QStringLiteral("type"), 1 },
                          { QStringLiteral("roomId"), server.accounts().roomOfUser(request.userId) } });
    return replyOf(request, {});
}

// A change the database did not take.
VDevReply notStored()
{
    return refusalOf(9500, QStringLiteral("服务器内部错误"));
}

VDevReply notFriend()
{
    return refusalOf(VDevContactCommands::kNotAllowed, QStringLiteral("对方不是你的好友"));
}

// What a contact row shows of a friend: nickname ("remark"), avatar, head frame, online state,
// sex and age as the user data gives them, the server's high-risk ban.
QVariantMap addFriendLook(VDevServer& server, QVariantMap entry)
{
    // The entry must already carry friendId and nickName, which friendPage fills in; the rest is
    // looked up from the id.
    const QString id = entry.value(QStringLiteral("friendId")).toString();
    const QVariantMap user = VDevUserDataCommands::userEntry(server, id);
    entry.insert(QStringLiteral("headUrl"), user.value(QStringLiteral("thirdIconurl")));
    entry.insert(QStringLiteral("headFrame"), user.value(QStringLiteral("headFrameId")).toString());
    entry.insert(QStringLiteral("online"), server.accounts().isOnline(id));
    // Left out when the user data lacks them, so the client does not get an empty value in their
    // place.
    for (const QString& field : { QStringLiteral("sex"), QStringLiteral("age") }) {
        if (user.contains(field))
            entry.insert(field, user.value(field));
    }
    entry.insert(QStringLiteral("isHighRiskProhibitUser"),
                 VDevUserDataCommands::userRecord(server, id).value(QStringLiteral("highRiskProhibit")).toBool());
    // This key holds the friend's nickname; the remark the caller gave travels as friendRemark.
    entry.insert(QStringLiteral("remark"), entry.value(QStringLiteral("nickName")));
    return entry;
}

// index/size page of a friend set, sorted by id, with the caller's remarks.
VDevReply friendPage(VDevServer& server, const Graph& graph, const VDevRequest& request, const QSet<QString>& ids)
{
    const QHash<QString, QString> remarks = graph->remarksOf(request.userId);
    // A QSet has no stable order, and without the sort successive pages could repeat or skip
    // friends. Ids compare as text, so "10002" comes before "9".
    QStringList sorted = ids.values();
    sorted.sort();
    QVariantList list;
    // The index counts rows, not pages: index 20 with size 10 skips twenty friends and gives the
    // next ten. An index past the end gives an empty list.
    for (const QString& id : sorted.mid(requestInt(request, "index"), requestInt(request, "size"))) {
        const VDevAccounts::User* user = server.accounts().findAccount(id);
        list << QVariantMap { { QStringLiteral("friendId"), id },
                              { QStringLiteral("nickName"), user ? user->nickname : QString() },
                              { QStringLiteral("friendRemark"), remarks.value(id) } };
    }
    for (QVariant& entry : list)
        entry = addFriendLook(server, entry.toMap());
    // The count is that of the whole set, not of the page.
    return replyOf(request, { { QStringLiteral("friendCount"), sorted.size() }, { QStringLiteral("list"), list } });
}

// The friend status change pushed to both users: 1 applied, 2 friends now.
void pushFriendStatus(VDevServer& server, const QString& initiator, const QString& accepter, int status)
{
    // Both pushes carry the same fields, so the initiator too receives the initiator's nickname;
    // an unknown account gives an empty one.
    const VDevAccounts::User* user = server.accounts().findAccount(initiator);
    const QVariantMap fields { { QStringLiteral("initiator"), initiator },
                               { QStringLiteral("accepter"), accepter },
                               { QStringLiteral("status"), status },
                               { QStringLiteral("nickName"), user ? user->nickname : QString() } };
    for (const QString& to : { initiator, accepter })
        server.sendUserPush(to, QStringLiteral("UserResult.ChangeUserFriendStatus"), fields);
}

// A pending request from -> to, with its "1001" notice for the asked user.
// The request and its notice are kept together; "" when they are not.
QString applyForFriend(VDevServer& server, const Graph& graph, const QString& from, const QString& to)
{
    const VDevAccounts::User* user = server.accounts().findAccount(from);
    QString noticeId;
    // An empty notice id makes the lambda return false, which gives up the request as well;
    // otherwise the asked user would have a pending request with no notice to answer it from.
    graph->db().transaction([&] {
        if (!graph->addRequest(from, to))
            return false;
        noticeId = VDevMessageCommands::addNotice(server, to, kFriendRequestTab, QStringLiteral("1001"), from,
                                                  QString(), { user ? user->nickname : from });
        return !noticeId.isEmpty();
    });
    // The stored row is checked again because noticeId may have been set inside a transaction that
    // was then not kept.
    return graph->hasRequest(from, to) ? noticeId : QString();
}

// Takes the pending request from -> to and gives its notices the answer
// (1 agreed: friends now, 2 refused) in one transaction; false when there
// was no request or the change was not kept.
bool answerRequest(VDevServer& server, const Graph& graph, const QString& from, const QString& to, bool passed,
                   bool* found)
{
    *found = false;
    // The found flag is set once the request row was deleted, so the caller can tell "no such
    // request" from "not stored". When linking fails afterwards the lambda returns false, and the
    // removal is not kept either.
    return graph->db().transaction([&] {
        if (!graph->takeRequest(from, to))
            return false;
        *found = true;
        VDevMessageCommands::answerNotices(server, to, kFriendRequestTab, from, QString(), passed ? 1 : 2);
        // A refusal has nothing more to write and succeeds here; for an agreement the result of
        // link decides.
        return !passed || graph->link(to, from);
    });
}

VDevReply addFriend(VDevServer& server, const Graph& graph, const VDevRequest& request)
{
    const QString me = request.userId;
    const QString other = requestText(request, "friendId");
    if (!server.accounts().findAccount(other) || other == me)
        return refusalOf(VDevContactCommands::kNotAllowed, QStringLiteral("用户不存在"));
    // Two crossing applications make a friendship: if 10005 has asked 10006 and 10006 now adds
    // 10005, the waiting request is accepted instead of a second one being stored. The reply then
    // carries 2 instead of 1.
    if (graph->hasRequest(other, me)) {
        bool found = false;
        // The flag is not looked at, since the request was seen just above and a failure is
        // reported as not stored.
        if (!answerRequest(server, graph, other, me, true, &found))
            return notStored();
        // The initiator here is the user who sent this command, not the one whose request was
        // waiting.
        pushFriendStatus(server, me, other, 2);
        return replyOf(request, { { QStringLiteral("data"), 2 } });
    }
    // A request still waiting and an existing friendship get the same refusal.
    if (graph->hasRequest(me, other) || graph->isFriend(me, other))
        return refusalOf(VDevContactCommands::kAlreadyApplied, QStringLiteral("已向对方申请加为好友"));
    if (applyForFriend(server, graph, me, other).isEmpty())
        return notStored();
    // Pushed after the request was stored, so neither user hears of a change that was not kept.
    pushFriendStatus(server, me, other, 1);
    return replyOf(request, { { QStringLiteral("data"), 1 } });
}

// The request's notices of the asked user take the answer (1 agreed, 2
// refused); friends now hear it both.
VDevReply confirmFriend(VDevServer& server, const Graph& graph, const VDevRequest& request)
{
    const QString other = requestText(request, "friendId");
    // A request without a message, or without the field set to true, counts as a refusal of the
    // friend.
    const bool passed = request.message && request.message->boolValue(QStringLiteral("passed"));
    bool found = false;
    // The roles are turned round from addFriend: the named user is the one who asked and the
    // caller is the one answering.
    if (!answerRequest(server, graph, other, request.userId, passed, &found))
        return found ? notStored() : refusalOf(VDevContactCommands::kNotAllowed, QStringLiteral("没有该好友申请"));
    // After a refusal no status is pushed; just the notices take the answer.
    if (passed)
        pushFriendStatus(server, other, request.userId, 2);
    return VDevReply();
}

// Commands that only need the named user to be the caller's friend.
VDevReply onOwnFriend(const Graph& graph, const VDevRequest& request, const char* idField)
{
    // A default VDevReply stands for success; the callers that go on to change something recognise
    // it by code 1.
    return graph->isFriend(request.userId, requestText(request, idField)) ? VDevReply() : notFriend();
}

// The client sends the remark percent-encoded; it is kept as text, "" clears it.
VDevReply setFriendRemarkOf(const Graph& graph, const VDevRequest& request)
{
    VDevReply reply = onOwnFriend(graph, request, "userId");
    if (reply.code != 1)
        return reply;
    // Decoded before it is measured, because the limit applies to the text: a Chinese character
    // takes nine characters percent-encoded, so three of them would arrive as 27.
    const QString remark = QUrl::fromPercentEncoding(requestText(request, "friendRemark").toUtf8());
    if (remark.size() > VDevContactCommands::kRemarkLength)
        return refusalOf(VDevContactCommands::kNotAllowed, QStringLiteral("备注名不能超过十个字"));
    return graph->setRemark(request.userId, requestText(request, "userId"), remark) ? reply : notStored();
}

VDevReply follow(VDevAccounts& accounts, const VDevRequest& request)
{
    const QString anchor = requestText(request, "userId");
    // A missing message or flag means unfollow.
    const bool on = request.message && request.message->boolValue(QStringLiteral("flag"));
    if (anchor == request.userId || !accounts.findAccount(anchor))
        return refusalOf(VDevContactCommands::kNotAllowed, QStringLiteral("不能关注该用户"));
    // A request that would change nothing is refused, whether it follows twice or drops an anchor
    // not followed, so setFollowing runs for real changes alone.
    if (on == accounts.isFollowing(request.userId, anchor))
        return refusalOf(VDevContactCommands::kAlreadyFollowed, QStringLiteral("已关注"));
    accounts.setFollowing(request.userId, anchor, on);
    return VDevReply();
}

// One row of a follow list; one not live tells when the anchor was live last.
QVariantMap followEntry(const QString& id, const QString& name, const QString& title, bool live, int roomType,
                        const QString& closeTime)
{
    // The id key repeats anchorId and is the one followList pages by. The room id is the anchor's
    // id behind "LP", and getLiveRoomLiveList takes that prefix off again.
    QVariantMap entry { { QStringLiteral("anchorId"), id },
                        { QStringLiteral("id"), id },
                        { QStringLiteral("anchorName"), name },
                        { QStringLiteral("roomTitle"), title },
                        { QStringLiteral("anchorLogo"), QStringLiteral("/app/logo/user/") + id },
                        { QStringLiteral("roomId"), QStringLiteral("LP") + id },
                        { QStringLiteral("roomType"), roomType } };
    if (!live)
        entry.insert(QStringLiteral("closeTime"), closeTime);
    return entry;
}

// The anchors the demo viewer 10001 follows besides the demo accounts: 14
// live (video rooms 2, voice rooms 4) and 8 not live.
QVariantList demoFollows(const QString& userId, bool live)
{
    if (userId != QLatin1String("10001"))
        return {};
    static const char* const liveAnchors[][2] = { { "甜心小鹿", "今晚一起唱歌吧" },
                                                  { "夜猫子阿杰", "深夜电台陪你聊天" },
                                                  { "元气少女柚子", "新人主播求关注" },
                                                  { "吉他手老王", "原创民谣弹唱，欢迎点歌，来了就是朋友，不要走开哦" },
                                                  { "舞蹈担当小美", "宅舞翻跳第一期" },
                                                  { "游戏达人", "排位冲分中" },
                                                  { "暖阳", "周末闲聊局" },
                                                  { "山城妹子", "重庆话唠嗑" },
                                                  { "小提琴手安安", "古典音乐下午茶" },
                                                  { "脱口秀阿飞", "每日一笑" },
                                                  { "画师木木", "现场画头像" },
                                                  { "厨房日记", "教你做红烧肉" },
                                                  { "跑调天后", "挑战高音" },
                                                  { "星空", "陪你看星星" } };
    static const char* const pastAnchors[][2]
        = { { "晚风", "3小时前直播过" },   { "一颗柠檬", "5小时前直播过" }, { "北方的狼", "昨天直播过" },
            { "桃子汽水", "2天前直播过" }, { "旅行家小周", "3天前直播过" }, { "阿宝", "5天前直播过" },
            { "慢半拍", "7天前直播过" },   { "林间小屋", "10天前直播过" } };
    QVariantList list;
    if (live) {
        for (int i = 0; i < int(std::size(liveAnchors)); ++i) {
            // Ids run from 30101 to 30114. Every third row is a voice room: i = 2, 5, 8 and 11 get
            // type 4, the first being 30103, which leaves ten video rooms.
            list << followEntry(QString::number(30101 + i), QString::fromUtf8(liveAnchors[i][0]),
                                QString::fromUtf8(liveAnchors[i][1]), true, i % 3 == 2 ? 4 : 2, QString());
        }
    } else {
        for (int i = 0; i < int(std::size(pastAnchors)); ++i) {
            // Ids run from 30201 to 30208, apart from the live ones so that paging by id stays
            // unambiguous. The room title is made from the name; the second column is the closing
            // time.
            list << followEntry(QString::number(30201 + i), QString::fromUtf8(pastAnchors[i][0]),
                                QString::fromUtf8(pastAnchors[i][0]) + QStringLiteral("的直播间"), false, 2,
                                QString::fromUtf8(pastAnchors[i][1]));
        }
    }
    return list;
}

// type 1 the live follows, 2 the others: the demo accounts the user follows
// (live while they are logged in), then the demo follows; pageSize rows
// after the row whose id is lastId (all when pageSize is 0).
VDevReply followList(VDevServer& server, const VDevRequest& request)
{
    // A type other than 2 is taken as 1, so the reply names one of the two lists.
    const int livingType = requestInt(request, "type") == 2 ? 2 : 1;
    QStringList followed = server.accounts().followedBy(request.userId).values();
    // followedBy gives a set; sorting keeps the rows in place between two page requests, which
    // lastId relies on.
    followed.sort();
    QVariantList list;
    for (const QString& id : followed) {
        const VDevAccounts::User* user = server.accounts().findAccount(id);
        const QString name = user ? user->nickname : QString();
        const bool live = server.accounts().isOnline(id);
        // Keeps online anchors for type 1 and offline ones for type 2, so a followed account is in
        // exactly one of the lists.
        if (live == (livingType == 1))
            list << followEntry(id, name, name + QStringLiteral("的直播间"), live, 2, QStringLiteral("1小时前直播过"));
    }
    list << demoFollows(request.userId, livingType == 1);
    const QString lastId = requestText(request, "lastId");
    // Stays 0 when lastId is empty or no longer in the list, for instance because that anchor
    // changed from live to not live; the answer then begins at the first row.
    int from = 0;
    for (int i = 0; !lastId.isEmpty() && i < list.size(); ++i) {
        if (list.at(i).toMap().value(QStringLiteral("id")).toString() == lastId)
            from = i + 1;
    }
    const int pageSize = requestInt(request, "pageSize");
    // With the 14 live demo rows alone, lastId 30110 is at position 9, so from is 10 and a
    // pageSize of 10 gives the last four rows. A length of -1 makes mid take the rest.
    list = list.mid(from, pageSize > 0 ? pageSize : -1);
    return replyOf(request, { { QStringLiteral("livingType"), livingType }, { QStringLiteral("anchorList"), list } });
}

VDevReply recommendUsers(VDevServer& server, const VDevRequest& request)
{
    return VDevRecommendUsers::answer(server, request);
}

// The server's graph; a new database gets the demo friends.
Graph demoGraph(VDevServer& server)
{
    auto graph = std::make_shared<ContactGraph>(server.database());
    VDevDatabase& db = graph->db();
    // Returning true when the seed is not due ends the transaction normally with no friend added.
    db.transaction([&] {
        if (!db.takeSeed(QStringLiteral("contacts")))
            return true;
        graph->link(QStringLiteral("10001"), QStringLiteral("10002"));
        graph->link(QStringLiteral("10001"), QStringLiteral("10003"));
        // The anchor's friends outside the demo brothers group B4001.
        for (const char* other : { "10010", "10005", "10006" })
            graph->link(QStringLiteral("10002"), QLatin1String(other));
        // Must come after the links, since setClose updates an existing row and would change
        // nothing without one. The mark is on 10001's side alone.
        return graph->setClose(QStringLiteral("10001"), QStringLiteral("10003"), true);
    });
    return graph;
}

// A change of the user's own friend; the reply of onOwnFriend, or a failure when it was not kept.
VDevReply onOwnFriendChange(const Graph& graph, const VDevRequest& request,
                            const std::function<bool(const QString&)>& change)
{
    // The friendship is checked first and the change runs just for a friend, so its updates and
    // deletes have a row to work on.
    VDevReply reply = onOwnFriend(graph, request, "friendId");
    if (reply.code == 1 && !change(requestText(request, "friendId")))
        return notStored();
    return reply;
}
} // namespace

VDevModuleRows VDevContactCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    const Graph graph = demoGraph(server);
    // Puts the same graph the handlers capture into the server's state; until this has run the
    // static methods find a null graph.
    contactGraphOf(server) = graph;
    // Captures the local rows by reference, so it is for use within this method. The handlers stay
    // behind and therefore capture the server pointer and the graph by value.
    const auto on = [&rows](const char* command, VDevServer::CommandHandler handler) {
        rows.command(QLatin1String(command), std::move(handler));
    };
    on("FriendCmd.getFriendPageList", [s, graph](const VDevRequest& r) {
        // Close friends are taken out here because they have a page of their own; a friend appears
        // in one of the two lists, not in both.
        return friendPage(*s, graph, r, graph->friendsOf(r.userId) - graph->closeFriendsOf(r.userId));
    });
    on("FriendCmd.getCloseFriendPageList",
       [s, graph](const VDevRequest& r) { return friendPage(*s, graph, r, graph->closeFriendsOf(r.userId)); });
    on("MyCmd.addFriend", [s, graph](const VDevRequest& r) { return addFriend(*s, graph, r); });
    on("MyCmd.confirmAddFriend", [s, graph](const VDevRequest& r) { return confirmFriend(*s, graph, r); });
    on("MyCmd.delFriend", [graph](const VDevRequest& r) {
        // The inner lambda may capture by reference because onOwnFriendChange calls it before the
        // handler returns.
        return onOwnFriendChange(graph, r, [&](const QString& id) { return graph->unlink(r.userId, id); });
    });
    on("MyCmd.setFriendRemark", [graph](const VDevRequest& r) { return setFriendRemarkOf(graph, r); });
    on("CloseFriendCmd.AddCloseFriend", [graph](const VDevRequest& r) {
        return onOwnFriendChange(graph, r, [&](const QString& id) { return graph->setClose(r.userId, id, true); });
    });
    on("CloseFriendCmd.DelCloseFriend", [graph](const VDevRequest& r) {
        return onOwnFriendChange(graph, r, [&](const QString& id) { return graph->setClose(r.userId, id, false); });
    });
    on("CloseFriendCmd.AddCloseFriendRemark",
       [graph](const VDevRequest& r) { return onOwnFriend(graph, r, "friendId"); });
    // The black list is the IM endpoint's, which keeps a blocked sender's messages from the blocker.
    on("MyCmd.getBlackFriendList", [s](const VDevRequest& r) {
        return replyOf(r, { { QStringLiteral("userIds"), s->im().blockedBy(r.userId) } });
    });
    // Makes a handler that checks that the user named in one field exists. The field name is kept
    // as a bare pointer, so pass a string literal.
    const auto knownUser = [s](const char* name) {
        return [s, name](const VDevRequest& r) {
            return s->accounts().findAccount(requestText(r, name))
                ? VDevReply()
                : refusalOf(kNotAllowed, QStringLiteral("用户不存在"));
        };
    };
    on("MyCmd.sendPrivateMsg", [s](const VDevRequest& r) { return privateMessage(*s, r); });
    on("MyCmd.getUserInfo", knownUser("userId"));
    on("LiveRoomCmd.addFollow", [s](const VDevRequest& r) { return follow(s->accounts(), r); });
    on("LiveRoomCmd.getMyFollowListInfo", [s](const VDevRequest& r) { return followList(*s, r); });
    on("CenterCmd.getRecommendUserInfoList", [s](const VDevRequest& r) { return recommendUsers(*s, r); });
    on("RoomCmd.getLiveRoomSpeakSpend", [](const VDevRequest& r) {
        return replyOf(r, { { QStringLiteral("data"), 0 } });
    });
    on("LiveRoomCmd.getLiveRoomLiveList", [s](const VDevRequest& r) {
        const QString room = requestText(r, "roomId");
        // A union room's "liveQueue": the live anchor, the queue and its head stamps.
        const QJsonObject queue = VDevRoomCommands::roomRecord(*s, room).value(QStringLiteral("liveQueue")).toObject();
        if (!queue.isEmpty()) {
            QVariantMap fields = jsonFields(queue);
            // The applicants are left out of this reply; getApplyUnionLiveAnchorList is the
            // command that gives them.
            fields.remove(QStringLiteral("applicants"));
            return replyOf(r, fields);
        }
        // Without a queue the anchor is read from the room id: "LP10002" gives "10002", and an id
        // without that prefix gives an empty string.
        return replyOf(
            r, { { QStringLiteral("liveUserId"), room.startsWith(QLatin1String("LP")) ? room.mid(2) : QString() } });
    });
    on("LiveRoomCmd.getApplyUnionLiveAnchorList", [s](const VDevRequest& r) {
        const QJsonObject queue
            = VDevRoomCommands::roomRecord(*s, requestText(r, "roomId")).value(QStringLiteral("liveQueue")).toObject();
        // A room without a queue gives an empty list, because absent JSON values convert to an
        // empty object and an empty array.
        return replyOf(
            r, { { QStringLiteral("datas"), queue.value(QStringLiteral("applicants")).toArray().toVariantList() } });
    });
    return rows;
}

void VDevContactCommands::setBlackList(VDevServer& server, const QString& userId, const QStringList& blocked)
{
    server.im().setBlackList(userId, blocked);
}

QStringList VDevContactCommands::blackListOf(VDevServer& server, const QString& userId)
{
    return server.im().blockedBy(userId);
}

QSet<QString> VDevContactCommands::friendsOf(VDevServer& server, const QString& userId)
{
    // The graph is fetched inside the lambda, so both the shared pointer and the database are used
    // on the server's thread. Close friends are part of the result.
    return server.serverThread().run([&] {
        const Graph& graph = contactGraphOf(server);
        return graph ? graph->friendsOf(userId) : QSet<QString>();
    });
}

// Gives the id of the new notice, or "" when an account is unknown, both ids are the same or the
// request was not kept. It pushes no status and does not ask whether the two are friends already;
// friendStanding tells that.
QString VDevContactCommands::applyFriend(VDevServer& server, const QString& fromId, const QString& toId)
{
    return server.serverThread().run([&] {
        const Graph& graph = contactGraphOf(server);
        if (!graph || fromId == toId || !server.accounts().findAccount(fromId) || !server.accounts().findAccount(toId))
            return QString();
        return applyForFriend(server, graph, fromId, toId);
    });
}

int VDevContactCommands::friendStanding(VDevServer& server, const QString& userId, const QString& otherId)
{
    return server.serverThread().run([&] {
        const Graph& graph = contactGraphOf(server);
        // No standing is given for an empty user, for oneself or for an unknown other user.
        if (!graph || userId.isEmpty() || userId == otherId || !server.accounts().findAccount(otherId))
            return int(kNoStanding);
        // The order decides when several hold: friendship wins over a request still waiting, and
        // the user's own request over one from the other side.
        if (graph->isFriend(userId, otherId))
            return int(kFriends);
        if (graph->hasRequest(userId, otherId))
            return int(kApplied);
        return graph->hasRequest(otherId, userId) ? int(kAppliedToMe) : int(kStrangers);
    });
}

bool VDevContactCommands::isCloseFriend(VDevServer& server, const QString& userId, const QString& otherId)
{
    return server.serverThread().run([&] {
        const Graph& graph = contactGraphOf(server);
        // The mark is one-way: it tells whether userId marked otherId, not the reverse. A null
        // graph gives false.
        return graph && graph->closeFriendsOf(userId).contains(otherId);
    });
}

void VDevContactCommands::addFriendRequest(VDevServer& server, const QString& fromId, const QString& toId)
{
    server.serverThread().run([&] {
        const Graph& graph = contactGraphOf(server);
        // Stores the bare request, without the notice and the status push that addFriend brings.
        // Friends and one's own id are skipped, and a repeated request leaves the first in place.
        if (graph && fromId != toId && !graph->isFriend(toId, fromId))
            graph->addRequest(fromId, toId);
    });
}
