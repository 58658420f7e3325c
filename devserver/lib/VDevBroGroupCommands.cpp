/*
 * Answers the brothers group commands and serves the ranking and level pages from groups held in
 * memory and backed by the bro_groups table. The first broStateOf call prepares the table and
 * loads it; later calls go straight to memory. Changes come from answerInvite and join: both edit
 * a copy of a group and pass it to saveGroup, which writes the database before it replaces the
 * group in memory. An invite turns an open position into an invited one, and join fills an invited
 * or open one. Some public functions move to the server thread themselves, the others use the
 * state on the calling thread.
 */
#include "VDevBroGroupCommands.h"

#include "VDevAccounts.h"
#include "VDevContactCommands.h"
#include "VDevDatabase.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevNobleCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>

#include <algorithm>
#include <functional>
#include <iterator>

// The client joins these paths to "H5WebServer" ("/h5/") as they are.
const char VDevBroGroupCommands::kRankingPage[] = "/h5/h5/brotherhood/index.html";
// The double slash is part of the path: rows registers this text unchanged.
const char VDevBroGroupCommands::kLevelPage[] = "/h5//h5/brotherLevel/index.html";

namespace {

const char kBroTag[] = "devserver brothers:";
// The memberType without the right to invite. It is also the kind of position that join prefers
// for a user who was not invited.
constexpr int kOrdinary = 8;
// Values of memberStatus for a vacant position: kOpen can be offered to anyone, kInvited is held
// for one friend. A position filled by join gets 1.
constexpr int kOpen = 0;
constexpr int kInvited = 2;

// A position is vacant while userId is empty, whatever its memberStatus. Its place in the group's
// list serves as its index, so the order must survive loading and saving.
struct BroPosition
{
    int memberType = 0;
    QString userId;
    int memberStatus = kOpen;
    qint64 exp = 0;
    QString title;
    // The friend invited into this vacant position.
    QString invited;
    // The position as read, with the member's other keys.
    QJsonObject raw;
};

// A group is split in two while in memory: positions holds the parsed seats, and record holds the
// remaining keys. loadBroGroups takes the seats out of the record and recordOf puts them back.
struct BroGroup
{
    QString id;
    QString name;
    QJsonObject record; // the "broGroup" record as read
    QList<BroPosition> positions;

    // The pointer leads into this group's list and is good only until the list is changed or the
    // group is replaced.
    const BroPosition* positionOf(const QString& userId) const
    {
        for (const BroPosition& position : positions) {
            // Vacant positions have an empty userId, so without the first test an empty id would
            // match the first vacancy and pass for a member.
            if (!userId.isEmpty() && position.userId == userId)
                return &position;
        }
        return nullptr;
    }
    // Invited positions still count as vacant: with five positions, three taken and one held for a
    // friend, the result is 3.
    int filled() const
    {
        return int(std::count_if(positions.begin(), positions.end(),
                                 [](const BroPosition& p) { return !p.userId.isEmpty(); }));
    }
    // The value passes through a double, so whole numbers are exact up to 2^53. A missing key or a
    // value that is no number gives 0.
    qint64 number(const char* key) const { return qint64(record.value(QLatin1String(key)).toDouble()); }
    QString text(const char* key) const { return record.value(QLatin1String(key)).toString(); }
};

// The groups in file order, a child of the server thread's context.
class BroGroupState : public QObject
{
public:
    using QObject::QObject;

    QList<BroGroup> groups; // as the database holds them
    bool loaded = false;

    // The pointer leads into the list of groups, so a reload, which clears that list, leaves it
    // dangling. Use it within one request and do not store it.
    BroGroup* find(const QString& id)
    {
        for (BroGroup& group : groups) {
            if (group.id == id)
                return &group;
        }
        return nullptr;
    }
    // Returns the first group in order that has the user in a position. join refuses users for
    // whom this finds a group, so it adds nobody to a second one.
    BroGroup* groupOf(const QString& userId)
    {
        for (BroGroup& group : groups) {
            if (group.positionOf(userId))
                return &group;
        }
        return nullptr;
    }
    // Looks through all groups, not just the inviter's, so a friend can hold one open invitation
    // at a time. Both the friend list and the invite itself ask here.
    bool invitedAnywhere(const QString& userId) const
    {
        for (const BroGroup& group : groups) {
            for (const BroPosition& position : group.positions) {
                if (position.memberStatus == kInvited && position.invited == userId)
                    return true;
            }
        }
        return false;
    }
};

// Missing keys fall back to 0 or empty text, so a position without "memberStatus" is read as kOpen
// and one without "userId" as vacant.
BroPosition positionFrom(const QJsonObject& o)
{
    BroPosition position;
    position.memberType = o.value(QStringLiteral("memberType")).toInt();
    position.userId = o.value(QStringLiteral("userId")).toString();
    position.memberStatus = o.value(QStringLiteral("memberStatus")).toInt();
    position.exp = qint64(o.value(QStringLiteral("exp")).toDouble());
    position.title = o.value(QStringLiteral("title")).toString();
    position.invited = o.value(QStringLiteral("invited")).toString();
    // Kept so that keys without a field of their own are not lost when the group is written back.
    position.raw = o;
    return position;
}

// The record with its positions as they stand.
QJsonObject recordOf(const BroGroup& group)
{
    QJsonArray positions;
    for (const BroPosition& position : group.positions) {
        // Starts from the object as read and overwrites just the three keys that an invite or a
        // join changes. A change to exp, title or memberType in memory would not reach the
        // database unless it is added here.
        QJsonObject o = position.raw;
        o.insert(QStringLiteral("userId"), position.userId);
        o.insert(QStringLiteral("memberStatus"), position.memberStatus);
        // The key is removed, not written empty, since raw may still hold the friend's id from the
        // time the position was loaded.
        if (position.invited.isEmpty())
            o.remove(QStringLiteral("invited"));
        else
            o.insert(QStringLiteral("invited"), position.invited);
        positions.append(o);
    }
    // Works on a copy, so the group's own record stays without "positions" and the seats are not
    // held twice.
    QJsonObject record = group.record;
    record.insert(QStringLiteral("positions"), positions);
    return record;
}

QString recordText(const BroGroup& group)
{
    return QString::fromUtf8(QJsonDocument(recordOf(group)).toJson(QJsonDocument::Compact));
}

// The groups of imgroups.json that have a brothers record, in file order.
void seedBroGroups(VDevDatabase& db)
{
    QFile file(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("imgroups.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << kBroTag << "cannot read imgroups.json";
        return;
    }
    // Counts only the groups that are stored: if the second of three entries has no "broGroup"
    // object, the other two get 0 and 1.
    int order = 0;
    for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject o = value.toObject();
        if (!o.value(QStringLiteral("broGroup")).isObject())
            continue;
        // group_id is the primary key, so when the file repeats an id the later entry replaces the
        // earlier one and takes its later place in the order.
        db.exec(QStringLiteral("INSERT OR REPLACE INTO bro_groups (group_id, ord, name, record) VALUES (?, ?, ?, ?)"),
                { o.value(QStringLiteral("groupId")).toString(), order++, o.value(QStringLiteral("name")).toString(),
                  QString::fromUtf8(
                      QJsonDocument(o.value(QStringLiteral("broGroup")).toObject()).toJson(QJsonDocument::Compact)) });
    }
}

void loadBroGroups(VDevServer& server, BroGroupState& state)
{
    // Set before the work starts, so a broStateOf call made during the load would get the state as
    // it is instead of starting another load.
    state.loaded = true;
    VDevDatabase& db = server.database();
    // The table has to exist before the seed is written and before the rows are read below.
    db.ensureSchema(
        { QStringLiteral("CREATE TABLE IF NOT EXISTS bro_groups (group_id TEXT PRIMARY KEY, ord INTEGER NOT "
                         "NULL, name TEXT NOT NULL, record TEXT NOT NULL)") });
    // The seed check and the inserts share one transaction, so the seed mark and the groups it
    // stands for belong together.
    db.transaction([&] {
        if (db.takeSeed(QStringLiteral("bro_groups")))
            seedBroGroups(db);
        return true;
    });
    // Emptied first because reload comes through here with groups already in memory; without it
    // each reload would append every group again.
    state.groups.clear();
    for (const QVariantList& row :
         db.rows(QStringLiteral("SELECT group_id, name, record FROM bro_groups ORDER BY ord"))) {
        BroGroup group;
        group.id = row.at(0).toString();
        group.name = row.at(1).toString();
        group.record = QJsonDocument::fromJson(row.at(2).toString().toUtf8()).object();
        for (const QJsonValue& position : group.record.value(QStringLiteral("positions")).toArray())
            group.positions.append(positionFrom(position.toObject()));
        // From here on the parsed positions are the ones that count. Leaving the array in the
        // record would keep an old copy beside them after the first invite or join.
        group.record.remove(QStringLiteral("positions"));
        state.groups.append(group);
    }
}

// The way to the state for everything below. It loads on first use, so callers never have to ask
// whether the groups are there.
BroGroupState& broStateOf(VDevServer& server)
{
    BroGroupState& state = serverState<BroGroupState>(server, QStringLiteral("VDevBroGroupState"));
    if (!state.loaded)
        loadBroGroups(server, state);
    return state;
}

// Writes the changed group, then takes it into memory; false when the database did not take it.
bool saveGroup(VDevServer& server, BroGroup& group, const BroGroup& changed)
{
    // The database goes first: if the write fails, the group in memory is untouched and both still
    // agree. Only the record column is written, so a changed name would not be saved by this.
    if (!server.database().exec(QStringLiteral("UPDATE bro_groups SET record = ? WHERE group_id = ?"),
                                { recordText(changed), changed.id }))
        return false;
    // Replaces the group's list of positions, so iterators and position pointers taken from it
    // before the call must not be used afterwards. A pointer to the group itself stays good.
    group = changed;
    return true;
}

QString nickNameOf(VDevServer& server, const QString& userId)
{
    // findAccount gives null for an id without an account, and the name is then empty. The member
    // or friend is still listed.
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? user->nickname : QString();
}

int nobleOf(VDevServer& server, const QString& userId)
{
    // A state without "nobleId" gives 0.
    return VDevNobleCommands::nobleState(server, userId).value(QStringLiteral("nobleId")).toInt();
}

// Avatars are paths under the client's "ImageResServer".
QString broAvatarOf(const QString& userId)
{
    return QStringLiteral("avatar/") + userId;
}

// The member's live room: its own live room while counted there, else the
// first live room of rooms.json it anchors.
QString liveRoomOf(VDevServer& server, const QString& userId)
{
    // A user's own room id is "LP" followed by the user id, so user 42 has "LP42". It counts only
    // while the accounts place the user in that very room.
    const QString own = QStringLiteral("LP") + userId;
    if (server.accounts().roomOfUser(userId) == own)
        return own;
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        // A room without a "live" key is taken as live, and rooms that carry a "unionId" are
        // passed over even when the user anchors them.
        if (room.value(QStringLiteral("anchorId")).toString() == userId
            && room.value(QStringLiteral("live")).toBool(true) && !room.contains(QStringLiteral("unionId")))
            return room.value(QStringLiteral("roomId")).toVariant().toString();
    }
    return QString();
}

QVariantMap groupData(const BroGroup& group, const QString& asker)
{
    // Null when the asker is not in this group, which is allowed when viewing; "memberType" is
    // then sent as 0.
    const BroPosition* own = group.positionOf(asker);
    return { { QStringLiteral("broGroupId"), group.id },
             { QStringLiteral("userId"), group.text("leader") },
             { QStringLiteral("broGroupName"), group.name },
             { QStringLiteral("headUrl"), group.text("headUrl") },
             { QStringLiteral("flagIcon"), group.text("flagIcon") },
             { QStringLiteral("signature"), group.text("signature") },
             { QStringLiteral("nameplate"), group.text("nameplate") },
             { QStringLiteral("position"), group.text("position") },
             { QStringLiteral("level"), int(group.number("level")) },
             { QStringLiteral("memberLimit"), group.positions.size() },
             { QStringLiteral("memberCount"), group.filled() },
             { QStringLiteral("upgradeMemberCount"), int(group.number("upgradeMemberCount")) },
             { QStringLiteral("rankingOfWeek"), int(group.number("rankingOfWeek")) },
             { QStringLiteral("rankingOfLastWeek"), int(group.number("rankingOfLastWeek")) },
             { QStringLiteral("funLevelLimit"), int(group.number("funLevelLimit")) },
             { QStringLiteral("type"), int(group.number("type")) },
             { QStringLiteral("memberType"), own ? own->memberType : 0 },
             { QStringLiteral("totalExp"), group.number("totalExp") },
             { QStringLiteral("upgradeExp"), group.number("upgradeExp") },
             { QStringLiteral("createTime"), group.number("createTime") } };
}

QVariantList memberList(VDevServer& server, const BroGroup& group)
{
    QVariantList list;
    // Vacant positions are listed as well, in stored order, with three keys only. An invited one
    // shows by its status 2, while the invited friend's id is not sent.
    for (const BroPosition& position : group.positions) {
        QVariantMap entry { { QStringLiteral("memberType"), position.memberType },
                            { QStringLiteral("memberStatus"), position.memberStatus },
                            { QStringLiteral("title"), position.title } };
        if (!position.userId.isEmpty()) {
            entry.insert(QStringLiteral("userId"), position.userId);
            entry.insert(QStringLiteral("nickName"), nickNameOf(server, position.userId));
            entry.insert(QStringLiteral("headUrl"), broAvatarOf(position.userId));
            entry.insert(QStringLiteral("exp"), position.exp);
            entry.insert(QStringLiteral("nobleId"), nobleOf(server, position.userId));
            entry.insert(QStringLiteral("roomId"), liveRoomOf(server, position.userId));
        }
        list.append(entry);
    }
    return list;
}

// Stands for "the user has no group", which is a normal outcome here and therefore not sent as a
// refusal with a text.
VDevReply noBroGroupReply()
{
    VDevReply reply;
    reply.withoutMessage = true;
    return reply;
}

VDevReply answerBaseData(VDevServer& server, const VDevRequest& request)
{
    const BroGroup* group = broStateOf(server).groupOf(request.userId);
    if (!group)
        return noBroGroupReply();
    return replyOf(request,
                   { { QStringLiteral("broGroupId"), group->id },
                     { QStringLiteral("broGroupName"), group->name },
                     { QStringLiteral("level"), int(group->number("level")) },
                     { QStringLiteral("medalStatus"), group->record.value(QStringLiteral("medalStatus")).toBool() },
                     { QStringLiteral("medalIcon"), group->text("medalIcon") } });
}

// Any user views any group; an empty id is the asking user's own.
VDevReply answerGroupInfo(VDevServer& server, const VDevRequest& request)
{
    BroGroupState& state = broStateOf(server);
    const QString id = requestText(request, "broGroupId");
    // The two lookups fail differently below: a user without a group who sends no id gets a reply
    // without a message, while an id that matches nothing is refused with kUnknownGroup.
    const BroGroup* group = id.isEmpty() ? state.groupOf(request.userId) : state.find(id);
    if (!group && id.isEmpty())
        return noBroGroupReply();
    if (!group)
        return refusalOf(VDevBroGroupCommands::kUnknownGroup, QStringLiteral("兄弟团不存在"));
    return replyOf(request,
                   { { QStringLiteral("broGroupData"), groupData(*group, request.userId) },
                     { QStringLiteral("broMemberList"), memberList(server, *group) } });
}

// The group, when the session's user may invite into it.
BroGroup* inviterGroup(VDevServer& server, const VDevRequest& request, VDevReply* refusal)
{
    // An empty id is not replaced by the user's own group here, unlike in answerGroupInfo;
    // inviting needs the group to be named.
    BroGroup* group = broStateOf(server).find(requestText(request, "broGroupId"));
    if (!group) {
        *refusal = refusalOf(VDevBroGroupCommands::kUnknownGroup, QStringLiteral("兄弟团不存在"));
        return nullptr;
    }
    const BroPosition* own = group->positionOf(request.userId);
    // Membership in this very group is required, and any memberType other than 8 may invite. On
    // null the caller returns the refusal filled in here.
    if (!own || own->memberType == kOrdinary) {
        *refusal = refusalOf(VDevBroGroupCommands::kNotInviter, QStringLiteral("只有团长和管理成员可以邀请好友"));
        return nullptr;
    }
    return group;
}

QStringList outsideFriends(VDevServer& server, const QString& inviter)
{
    BroGroupState& state = broStateOf(server);
    QStringList friends = VDevContactCommands::friendsOf(server, inviter).values();
    // Drops friends who sit in any group, the inviter's included. Friends who are merely invited
    // stay in the list, and the callers handle them.
    friends.erase(std::remove_if(friends.begin(), friends.end(),
                                 [&state](const QString& id) { return state.groupOf(id) != nullptr; }),
                  friends.end());
    // Gives the list a fixed order. The ids are compared as text, so "10" comes before "9".
    friends.sort();
    return friends;
}

VDevReply answerFriendList(VDevServer& server, const VDevRequest& request)
{
    VDevReply refusal;
    // Called for its checks alone: the list depends on the inviter's friends and not on which
    // group was named.
    if (!inviterGroup(server, request, &refusal))
        return refusal;
    const BroGroupState& state = broStateOf(server);
    QVariantList list;
    for (const QString& id : outsideFriends(server, request.userId)) {
        list.append(QVariantMap { { QStringLiteral("userId"), id },
                                  { QStringLiteral("nickName"), nickNameOf(server, id) },
                                  { QStringLiteral("headUrl"), broAvatarOf(id) },
                                  { QStringLiteral("nobleId"), nobleOf(server, id) },
                                  { QStringLiteral("inviteStatus"), state.invitedAnywhere(id) ? 1 : 0 } });
    }
    return replyOf(request, { { QStringLiteral("friendList"), list } });
}

VDevReply answerInvite(VDevServer& server, const VDevRequest& request)
{
    VDevReply refusal;
    BroGroup* group = inviterGroup(server, request, &refusal);
    if (!group)
        return refusal;
    const int memberType = requestInt(request, "memberType");
    // Takes the first open vacancy of the requested type. With types 1, 8, 8 where the first 8 is
    // taken, a request for 8 finds index 2. A position held for another friend does not match.
    const auto open
        = std::find_if(group->positions.begin(), group->positions.end(), [memberType](const BroPosition& p) {
              return p.userId.isEmpty() && p.memberType == memberType && p.memberStatus == kOpen;
          });
    if (open == group->positions.end())
        return refusalOf(VDevBroGroupCommands::kNoVacancy, QStringLiteral("该职位没有空缺"));
    // An index is needed because the change is made on a copy of the group, where this iterator
    // has no meaning.
    const int index = int(open - group->positions.begin());
    const QString friendId = requestText(request, "friendId");
    // The list is built again from the server's own data, so an id the client sends counts only if
    // it is a friend outside all groups at this moment.
    if (!outsideFriends(server, request.userId).contains(friendId))
        return refusalOf(VDevBroGroupCommands::kNotInvitable, QStringLiteral("只能邀请未加入兄弟团的好友"));
    if (broStateOf(server).invitedAnywhere(friendId))
        return refusalOf(VDevBroGroupCommands::kNotInvitable, QStringLiteral("已邀请过该好友"));
    // The edit stays in the copy until saveGroup succeeds; on failure the position is still open
    // and can be offered again.
    BroGroup changed = *group;
    changed.positions[index].memberStatus = kInvited;
    changed.positions[index].invited = friendId;
    if (!saveGroup(server, *group, changed))
        return refusalOf(9500, QStringLiteral("服务器内部错误"));
    qInfo().noquote() << kBroTag << request.userId << "invited" << friendId << "into" << group->id << "as"
                      << memberType;
    return VDevReply();
}

// The title is escaped here, but the body goes in as markup, so callers must escape any text they
// place in it.
QByteArray broPage(const QString& title, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>%1</title>"
                          "<style>body{background:#100f0d;color:#fff;font-family:sans-serif;margin:24px}"
                          "h1{color:#f0e4a0;font-size:22px}table{border-collapse:collapse;width:100%}"
                          "td,th{padding:8px;border-bottom:1px solid #333;text-align:left}"
                          "th{color:#d4b67d}</style></head><body><h1>%1</h1>%2</body></html>\n")
        .arg(title.toHtmlEscaped(), body)
        .toUtf8();
}

VDevHttpReply htmlReply(const QByteArray& body)
{
    VDevHttpReply reply;
    reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    reply.body = body;
    return reply;
}

// The groups by prestige.
VDevHttpReply rankingPage(VDevServer& server)
{
    // A copy, so that sorting for the page leaves the shared list in its stored order, on which
    // groupOf and find depend for their first match.
    QList<BroGroup> groups = broStateOf(server).groups;
    // Highest "totalExp" first. The sort is stable, so groups with equal values keep their stored
    // order and the page does not change between requests.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const BroGroup& a, const BroGroup& b) { return a.number("totalExp") > b.number("totalExp"); });
    QString rows;
    for (int i = 0; i < groups.size(); ++i) {
        const BroGroup& group = groups.at(i);
        // The rank is the row number, so two groups with equal prestige still get different ranks,
        // such as 1 and 2.
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>LV%3</td><td>%4</td><td>%5/%6</td></tr>")
                    .arg(QString::number(i + 1), group.name.toHtmlEscaped(), QString::number(group.number("level")),
                         QString::number(group.number("totalExp")), QString::number(group.filled()),
                         QString::number(group.positions.size()));
    }
    return htmlReply(broPage(QStringLiteral("兄弟团榜单"),
                             QStringLiteral("<table><tr><th>排名</th><th>兄弟团</th><th>等级</th><th>威望值</th>"
                                            "<th>成员</th></tr>%1</table>")
                                 .arg(rows)));
}

// One group's level and what the next one needs; the id only as text.
VDevHttpReply levelPage(VDevServer& server, const VDevHttpRequest& request)
{
    // Fully decoded, so "%3C" arrives as "<". That is why the id is escaped before it is shown on
    // the page for an unknown group.
    const QString id = request.query.queryItemValue(QStringLiteral("broGroupId"), QUrl::FullyDecoded);
    const BroGroup* group = broStateOf(server).find(id);
    if (!group)
        return htmlReply(
            broPage(QStringLiteral("兄弟团等级"), QStringLiteral("<p>没有这个兄弟团：%1</p>").arg(id.toHtmlEscaped())));
    const QString body
        = QStringLiteral("<p>%1 当前等级 LV%2</p><p>将团威望值：%3</p><p>距离下个等级还差%4威望贡献值</p>")
              .arg(group->name.toHtmlEscaped(), QString::number(group->number("level")),
                   QString::number(group->number("totalExp")), QString::number(group->number("upgradeExp")));
    return htmlReply(broPage(QStringLiteral("兄弟团等级"), body));
}

} // namespace

VDevModuleRows VDevBroGroupCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers are kept after this function returns, so they hold a copy of this pointer. The
    // server has to live as long as they can be called.
    VDevServer* s = &server;
    rows.command(QStringLiteral("BroGroupCmd.getBroGroupBaseData"),
                 [s](const VDevRequest& r) { return answerBaseData(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.getMyBroGroupInfo"),
                 [s](const VDevRequest& r) { return answerGroupInfo(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.getFriendList"),
                 [s](const VDevRequest& r) { return answerFriendList(*s, r); });
    rows.command(QStringLiteral("BroGroupCmd.inviteFriendJoinGroup"),
                 [s](const VDevRequest& r) { return answerInvite(*s, r); });
    rows.http(QStringLiteral("GET"), QLatin1String(kRankingPage),
              [s](const VDevHttpRequest&) { return rankingPage(*s); });
    rows.http(QStringLiteral("GET"), QLatin1String(kLevelPage),
              [s](const VDevHttpRequest& r) { return levelPage(*s, r); });
    // The same page at the H5 root, for pages that link it from there.
    rows.http(QStringLiteral("GET"), QStringLiteral("/h5/brotherLevel/index.html"),
              [s](const VDevHttpRequest& r) { return levelPage(*s, r); });
    return rows;
}

// Gives the group's part of a user's data. Without a group it holds "isBroUser" alone, so readers
// must check that before they expect the other keys.
QVariantMap VDevBroGroupCommands::userFields(VDevServer& server, const QString& userId)
{
    const BroGroup* group = broStateOf(server).groupOf(userId);
    if (!group)
        return { { QStringLiteral("isBroUser"), false } };
    return { { QStringLiteral("isBroUser"), true },
             { QStringLiteral("broGroupName"), group->name },
             { QStringLiteral("broGroupLevel"), int(group->number("level")) },
             { QStringLiteral("showBroMedal"), group->record.value(QStringLiteral("medalStatus")).toBool() },
             { QStringLiteral("broMedalIcon"), group->text("medalIcon") } };
}

QString VDevBroGroupCommands::groupOfUser(VDevServer& server, const QString& userId)
{
    // The id is copied out while still on the server thread; the group pointer itself must not
    // leave the lambda.
    return server.serverThread().run([&] {
        const BroGroup* group = broStateOf(server).groupOf(userId);
        return group ? group->id : QString();
    });
}

int VDevBroGroupCommands::positionStatus(VDevServer& server, const QString& groupId, int index, QString* invited)
{
    BroPosition position;
    const bool found = server.serverThread().run([&] {
        const BroGroup* group = broStateOf(server).find(groupId);
        // The bounds are checked here because at() must not be given an index outside the list.
        if (!group || index < 0 || index >= group->positions.size())
            return false;
        position = group->positions.at(index);
        return true;
    });
    // Written on failure too, so the caller's string never keeps an older value.
    if (invited)
        *invited = found ? position.invited : QString();
    // -1 marks an unknown group or index, since 0 is already the status of an open position.
    return found ? position.memberStatus : -1;
}

// An unknown group gives an empty name. There is no move to the server thread here, so call it
// from there.
QString VDevBroGroupCommands::groupName(VDevServer& server, const QString& groupId)
{
    const BroGroup* group = broStateOf(server).find(groupId);
    return group ? group->name : QString();
}

QVariantList VDevBroGroupCommands::membersByExp(VDevServer& server, const QString& groupId)
{
    const BroGroup* group = broStateOf(server).find(groupId);
    if (!group)
        return {};
    QList<BroPosition> filled;
    // Vacancies are left out first, so the result can be shorter than the group's list of
    // positions and its order says nothing about position indexes.
    std::copy_if(group->positions.begin(), group->positions.end(), std::back_inserter(filled),
                 [](const BroPosition& p) { return !p.userId.isEmpty(); });
    // Highest exp first, with ties in position order: values 5, 9, 5 come out as 9, then the first
    // 5, then the second.
    std::stable_sort(filled.begin(), filled.end(),
                     [](const BroPosition& a, const BroPosition& b) { return a.exp > b.exp; });
    QVariantList list;
    for (const BroPosition& position : filled) {
        list.append(QVariantMap { { QStringLiteral("userId"), position.userId },
                                  { QStringLiteral("nickName"), nickNameOf(server, position.userId) },
                                  { QStringLiteral("headUrl"), broAvatarOf(position.userId) },
                                  { QStringLiteral("memberType"), position.memberType },
                                  { QStringLiteral("title"), position.title },
                                  { QStringLiteral("exp"), position.exp } });
    }
    return list;
}

// Returns false without any change when the group is unknown, the user id is empty, the user
// already has a group, no position fits or the write fails.
bool VDevBroGroupCommands::join(VDevServer& server, const QString& groupId, const QString& userId)
{
    BroGroupState& state = broStateOf(server);
    BroGroup* group = state.find(groupId);
    if (!group || userId.isEmpty() || state.groupOf(userId))
        return false;
    // Finds the first vacant position that also meets the given condition. It looks at the list
    // anew on each call, so the three attempts below differ in their condition alone.
    const auto open = [&](const std::function<bool(const BroPosition&)>& wanted) {
        return std::find_if(group->positions.begin(), group->positions.end(),
                            [&](const BroPosition& p) { return p.userId.isEmpty() && wanted(p); });
    };
    // The user's own invitation comes first, as it fixes the type of position. If position 0 is an
    // open ordinary one and position 3 is held for this user, the user gets 3.
    auto seat = open([&](const BroPosition& p) { return p.memberStatus == kInvited && p.invited == userId; });
    if (seat == group->positions.end())
        seat = open([](const BroPosition& p) { return p.memberStatus == kOpen && p.memberType == kOrdinary; });
    // With no open ordinary position left, any other open one will do. Positions held for somebody
    // else are never given away, so a group with nothing but those refuses the user.
    if (seat == group->positions.end())
        seat = open([](const BroPosition& p) { return p.memberStatus == kOpen; });
    if (seat == group->positions.end())
        return false;
    const int index = int(seat - group->positions.begin());
    BroGroup changed = *group;
    BroPosition& taken = changed.positions[index];
    taken.userId = userId;
    // Filling the position ends both vacant states, and clearing the invited id frees it from the
    // search in invitedAnywhere. Both must change together with userId.
    taken.memberStatus = 1;
    taken.invited.clear();
    if (!saveGroup(server, *group, changed))
        return false;
    qInfo().noquote() << kBroTag << userId << "joined" << groupId << "as" << taken.memberType;
    return true;
}

QList<QVariantMap> VDevBroGroupCommands::memberPositions(VDevServer& server, const QString& groupId)
{
    return server.serverThread().run([&] {
        QList<QVariantMap> members;
        const BroGroup* group = broStateOf(server).find(groupId);
        if (!group)
            return members;
        for (const BroPosition& position : group->positions) {
            if (position.userId.isEmpty())
                continue;
            // Starts from the object as read so that the member's other keys come along, then
            // writes the parsed values over it. join changes memberStatus in the field and not in
            // raw, so the field has to win.
            QVariantMap member = position.raw.toVariantMap();
            member.insert(QStringLiteral("memberType"), position.memberType);
            member.insert(QStringLiteral("exp"), position.exp);
            member.insert(QStringLiteral("title"), position.title);
            member.insert(QStringLiteral("memberStatus"), position.memberStatus);
            members.append(member);
        }
        return members;
    });
}

QVariantMap VDevBroGroupCommands::groupSummary(VDevServer& server, const QString& groupId)
{
    return server.serverThread().run([&] {
        const BroGroup* group = broStateOf(server).find(groupId);
        if (!group)
            return QVariantMap();
        QVariantMap summary = group->record.toVariantMap();
        summary.remove(QStringLiteral("positions"));
        // The name comes from the table's own column and replaces any "name" the record may hold.
        summary.insert(QStringLiteral("name"), group->name);
        return summary;
    });
}

// Reads the groups from the table again, dropping what is in memory. Pointers to groups or
// positions obtained before the call are no longer usable after it.
void VDevBroGroupCommands::reload(VDevServer& server)
{
    loadBroGroups(server, broStateOf(server));
}
