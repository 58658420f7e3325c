/*
 * Answers the fans-group, guard-purchase and claim-audit commands from one FansState per server,
 * which holds in memory what the guard_groups and guards tables store. The first use fills it
 * through fansSeedDemoGroups(), from the tables or, when the database is not yet seeded, from
 * guards.json and the demo profiles. Later changes to a group are written to the database first
 * and reach the state once the transaction succeeds, so a failed write does not show in memory.
 * Group owners and pending claims are kept in memory alone. The static methods other than rows()
 * move themselves to the server thread before touching the state.
 */
#include "VDevFansCommands.h"

#include "VDevAccounts.h"
#include "VDevDatabase.h"
#include "VDevDataTables.h"
#include "VDevEconomy.h"
#include "VDevMessageCommands.h"
#include "VDevPhoneCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevSensitiveWords.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"
#include "VDevWallet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <algorithm>

namespace {
// 64-bit, since 25 days in milliseconds already exceed a 32-bit int.
constexpr qint64 kFansDayMs = 86400000;

// One guard of one anchor. Braced initialisers in this code fill the first four fields in this
// order and leave the rest at their defaults, so a new field belongs after them.
struct Member
{
    QString userId;
    QString nickName;
    int contribute = 0;
    // End of the membership in milliseconds since the epoch; 0 for a member just created by a
    // purchase, until its days are added.
    qint64 overtime = 0;
    // The longest duration bought, not the sum of all.
    int buyFansMaxDay = 30;
    bool isWarriorCloak = false;
    bool userIsWarriorCloak = false;
};

struct Group
{
    QString name;
    // In the order of joining, which is also the stored position. Nothing here removes a member or
    // reorders this list, so an index stays valid as a position; sorting is done on copies.
    QList<Member> members;
};

// The server-side state, a child of the server thread's context so that it lives as long.
class FansState : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, Group> groups; // by anchor
    QHash<QString, QString> broGroupOwners; // group -> owner
    QHash<QString, QSet<QString>> pendingClaims; // group -> claimers
    VDevSensitiveWords words; // refused in group names
    // Set once per server run; whether the database itself was seeded is asked of takeSeed().
    bool demoSeeded = false;
};

FansState* stateOf(VDevServer& server)
{
    return &serverState<FansState>(server, QStringLiteral("VDevFansState"));
}

// The fans-group name of the anchor's first room that names one (percent-decoded).
QString fansDemoGroupName(VDevServer& server, const QString& anchorId)
{
    for (const QJsonValue& value : server.rooms()) {
        const QJsonObject room = value.toObject();
        const QJsonObject liveData = room.value(QStringLiteral("liveData")).toObject();
        const QString name = liveData.value(QStringLiteral("fansGroupName")).toString();
        if (room.value(QStringLiteral("anchorId")).toString() == anchorId && !name.isEmpty())
            return QUrl::fromPercentEncoding(name.toUtf8());
    }
    return QString();
}

// Null when the user is no member. The pointer goes into group.members, so it holds only until
// that list is changed or the group goes away.
Member* fansMemberOf(Group& group, const QString& userId)
{
    for (Member& member : group.members) {
        if (member.userId == userId)
            return &member;
    }
    return nullptr;
}

Member fansGuardOf(const QJsonObject& o, qint64 now)
{
    Member member;
    member.userId = o.value(QStringLiteral("userId")).toString();
    member.nickName = o.value(QStringLiteral("nickName")).toString();
    member.contribute = o.value(QStringLiteral("contribute")).toInt();
    member.buyFansMaxDay = o.value(QStringLiteral("buyFansMaxDay")).toInt(30);
    // The file gives days left rather than a date, so a membership counts from the moment of
    // seeding: with daysLeft 10 it ends ten days after now. A missing value ends it at once.
    member.overtime = now + qint64(o.value(QStringLiteral("daysLeft")).toInt()) * kFansDayMs;
    member.isWarriorCloak = o.value(QStringLiteral("isWarriorCloak")).toBool();
    member.userIsWarriorCloak = o.value(QStringLiteral("userIsWarriorCloak")).toBool();
    return member;
}

// guards.json: per anchor its named guards and "filler" guards numbered from
// firstId, contributing less by step each, their days taken in turn.
void fansSeedGuardTable(VDevServer& server, FansState* state, qint64 now)
{
    QFile file(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("guards.json")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject anchors = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = anchors.constBegin(); it != anchors.constEnd(); ++it) {
        const QJsonObject table = it.value().toObject();
        // Creates the group when the anchor has none yet, even if its table lists no guards.
        Group& group = state->groups[it.key()];
        if (group.name.isEmpty())
            group.name = fansDemoGroupName(server, it.key());
        for (const QJsonValue& guard : table.value(QStringLiteral("guards")).toArray())
            group.members.append(fansGuardOf(guard.toObject(), now));
        // Without a "filler" object the count reads as 0 and the loop below adds nothing.
        const QJsonObject filler = table.value(QStringLiteral("filler")).toObject();
        const QJsonArray days = filler.value(QStringLiteral("buyFansMaxDay")).toArray();
        const int first = filler.value(QStringLiteral("firstId")).toInt();
        for (int i = 0; i < filler.value(QStringLiteral("count")).toInt(); ++i) {
            // Starts from a copy so that the fields not replaced below, such as daysLeft and the
            // cloak flags, carry over to every filler guard.
            QJsonObject guard = filler;
            guard.insert(QStringLiteral("userId"), QString::number(first + i));
            // The nickname is a pattern with a %1 that takes a three-digit number from 001. With
            // contribute 500 and step 10, the guard at i = 3 ends its name in 004 if %1 stands
            // last, and contributes 470.
            guard.insert(QStringLiteral("nickName"),
                         filler.value(QStringLiteral("nickName")).toString().arg(i + 1, 3, 10, QLatin1Char('0')));
            guard.insert(QStringLiteral("contribute"),
                         filler.value(QStringLiteral("contribute")).toInt()
                             - i * filler.value(QStringLiteral("step")).toInt());
            // The list is walked round: with three entries, guards 0 and 3 get the same days. An
            // empty list gives 30.
            guard.insert(QStringLiteral("buyFansMaxDay"), days.isEmpty() ? 30 : days.at(i % days.size()).toInt());
            group.members.append(fansGuardOf(guard, now));
        }
    }
}

// The guard table, then the demo users' memberships it does not list
// ("fansList" of their profile): one member per user and anchor,
// contributing 100 a day bought, a member until the longest of the days
// bought has passed.
void fansSeedDemoMembers(VDevServer& server, FansState* state)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Runs before the profiles are read, so that the fansMemberOf() check below finds the listed
    // guards and leaves their entries alone.
    fansSeedGuardTable(server, state, now);
    for (const VDevAccounts::User& user : server.accounts().users()) {
        QHash<QString, int> days; // anchor -> longest days bought
        QHash<QString, int> bought; // anchor -> all days bought
        // Two totals are needed per anchor. Entries of 30 and 90 days for one anchor give 120 days
        // bought, so a contribution of 12000, but a membership that ends 90 days from now.
        QStringList anchors;
        const QVariantMap profile = VDevUserDataCommands::userEntry(server, user.userId);
        for (const QVariant& entry : profile.value(QStringLiteral("fansList")).toList()) {
            const QVariantMap fans = entry.toMap();
            const QString anchorId = fans.value(QStringLiteral("anchorId")).toString();
            const int count = fans.value(QStringLiteral("buyFansMaxDay")).toInt();
            if (anchorId.isEmpty())
                continue;
            // The list keeps the profile's order, which a QHash does not, so that members are
            // appended in a fixed order.
            if (!anchors.contains(anchorId))
                anchors.append(anchorId);
            days[anchorId] = std::max(days.value(anchorId), count);
            bought[anchorId] += count;
        }
        for (const QString& anchorId : anchors) {
            // The reference is used only within this pass, before another look-up can add a group
            // and move the hash's entries.
            Group& group = state->groups[anchorId];
            if (group.name.isEmpty())
                group.name = fansDemoGroupName(server, anchorId);
            if (fansMemberOf(group, user.userId))
                continue;
            Member member { user.userId, user.nickname, bought.value(anchorId) * 100,
                            now + qint64(days.value(anchorId)) * kFansDayMs };
            member.buyFansMaxDay = days.value(anchorId);
            group.members.append(member);
        }
    }
}

const QString kFansStoreGroup = QStringLiteral("INSERT INTO guard_groups (anchor_id, name) VALUES (?, ?) "
                                               "ON CONFLICT(anchor_id) DO UPDATE SET name = excluded.name");
// The conflict clause leaves position out: storing a member again changes its data but keeps its
// place in the list.
const QString kFansStoreMember
    = QStringLiteral("INSERT INTO guards (anchor_id, user_id, position, nick_name, contribute, overtime, buy_days, "
                     "cloak, user_cloak) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(anchor_id, user_id) DO UPDATE "
                     "SET nick_name = excluded.nick_name, contribute = excluded.contribute, overtime = "
                     "excluded.overtime, buy_days = excluded.buy_days, cloak = excluded.cloak, user_cloak = "
                     "excluded.user_cloak");

bool fansStoreGroup(VDevServer& server, const QString& anchorId, const QString& name)
{
    return server.database().exec(kFansStoreGroup, { anchorId, name });
}

// The member at its place in the group's list (a new one: at its end).
bool fansStoreMember(VDevServer& server, const QString& anchorId, int position, const Member& member)
{
    return server.database().exec(kFansStoreMember,
                                  { anchorId, member.userId, position, member.nickName, member.contribute,
                                    member.overtime, member.buyFansMaxDay, member.isWarriorCloak,
                                    member.userIsWarriorCloak });
}

// Writes each list index as the position, so that fansLoad() restores the same order. Stops at the
// first failing statement; the caller returns that false from its transaction body.
bool fansStoreAll(VDevServer& server, const FansState* state)
{
    for (auto it = state->groups.constBegin(); it != state->groups.constEnd(); ++it) {
        if (!fansStoreGroup(server, it.key(), it->name))
            return false;
        for (int i = 0; i < it->members.size(); ++i) {
            if (!fansStoreMember(server, it.key(), i, it->members.at(i)))
                return false;
        }
    }
    return true;
}

void fansLoad(VDevServer& server, FansState* state)
{
    VDevDatabase& db = server.database();
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT anchor_id, name FROM guard_groups")))
        state->groups[row.value(0).toString()].name = row.value(1).toString();
    // Sorted by position so that a member's index after loading equals its stored one; buyGuard()
    // and addMember() use the index as the position.
    for (const QVariantList& row :
         db.rows(QStringLiteral("SELECT anchor_id, user_id, nick_name, contribute, overtime, buy_days, cloak, "
                                "user_cloak FROM guards ORDER BY anchor_id, position"))) {
        Member member { row.value(1).toString(), row.value(2).toString(), row.value(3).toInt(),
                        row.value(4).toLongLong() };
        member.buyFansMaxDay = row.value(5).toInt();
        member.isWarriorCloak = row.value(6).toBool();
        member.userIsWarriorCloak = row.value(7).toBool();
        // Appends, so it must run once on an empty state; a second run would list each member
        // twice.
        state->groups[row.value(0).toString()].members.append(member);
    }
}

// The groups live in the database, seeded once from the demo data; the
// state holds them as committed.
void fansSeedDemoGroups(VDevServer& server, FansState* state)
{
    // Callers run this before they use the groups, so it must cost nothing after the first time.
    if (state->demoSeeded)
        return;
    state->demoSeeded = true;
    // The word list is not in the database, so it is loaded on each run, whether or not the groups
    // still need seeding.
    state->words.load(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("sensitivewords.json")));
    VDevDatabase& db = server.database();
    db.ensureSchema({ QStringLiteral("CREATE TABLE IF NOT EXISTS guard_groups (anchor_id TEXT PRIMARY KEY, "
                                     "name TEXT NOT NULL)"),
                      QStringLiteral("CREATE TABLE IF NOT EXISTS guards (anchor_id TEXT NOT NULL, user_id TEXT NOT "
                                     "NULL, position INTEGER NOT NULL, nick_name TEXT NOT NULL, contribute INTEGER NOT "
                                     "NULL, overtime INTEGER NOT NULL, buy_days INTEGER NOT NULL, cloak INTEGER NOT "
                                     "NULL, user_cloak INTEGER NOT NULL, PRIMARY KEY (anchor_id, user_id))") });
    // Taking the seed and storing the demo groups share one transaction, so the mark and the rows
    // it stands for are committed together.
    db.transaction([&] {
        // False means that the database was seeded before: the stored groups are loaded, and the
        // demo files no longer count for them.
        if (!db.takeSeed(QStringLiteral("guards"))) {
            fansLoad(server, state);
            return true;
        }
        fansSeedDemoMembers(server, state);
        return fansStoreAll(server, state);
    });
}

// A fans group is asked of a demo user or of an anchor whose group a test made.
bool fansKnownAnchor(VDevServer& server, FansState* state, const QString& anchorId)
{
    if (anchorId.isEmpty())
        return false;
    const VDevAccounts::User* user = server.accounts().findAccount(anchorId);
    // The id is compared again so that an account found under anything but its user id is not
    // taken for the anchor. The second half makes each entry in groups a known anchor, which is
    // why look-ups use value() and not operator[], which would add one.
    return (user && user->userId == anchorId) || state->groups.contains(anchorId);
}

VDevReply fansUnknownAnchor()
{
    return refusalOf(VDevFansCommands::kUnknownAnchor, QStringLiteral("主播不存在"));
}

VDevReply groupData(FansState* state, const VDevRequest& request)
{
    // value() yields an empty group for an account without one, so the reply then has count 0 and
    // no name.
    const Group group = state->groups.value(requestText(request, "liveUserId"));
    QVariantMap fields { { QStringLiteral("fansGroupCount"), qint64(group.members.size()) } };
    // toPercentEncoding() leaves ASCII only, so fromLatin1() loses nothing.
    if (!group.name.isEmpty())
        fields.insert(QStringLiteral("fansGroupName"), QString::fromLatin1(QUrl::toPercentEncoding(group.name)));
    // "myOvertime" is sent only to a member; its absence tells the caller that it has not joined.
    // An ended membership still sends its past time.
    for (const Member& member : group.members) {
        if (member.userId == request.userId)
            fields.insert(QStringLiteral("myOvertime"), member.overtime);
    }
    return replyOf(request, fields);
}

// A guard is shown cloaked as listed, or while it wears the cloak.
VDevReply groupList(VDevServer& server, FansState* state, const VDevRequest& request)
{
    // A copy is sorted: the order in the state is the stored position and must not change. The
    // stable sort keeps equal contributions in the order of joining, so pages do not shift between
    // requests.
    QList<Member> members = state->groups.value(requestText(request, "liveUserId")).members;
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.contribute > b.contribute; });
    // Rows count from 1 and both ends are included. With 25 members, 21 to 40 gives rows 21 to 25;
    // a start past the end gives an empty list, not a refusal.
    const int start = std::max(1, requestInt(request, "start"));
    const int end = std::min(int(members.size()), requestInt(request, "end"));
    QVariantList list;
    for (int row = start; row <= end; ++row) {
        const Member& member = members.at(row - 1);
        list << QVariantMap {
            { QStringLiteral("contribute"), member.contribute },
            { QStringLiteral("buyFansMaxDay"), member.buyFansMaxDay },
            { QStringLiteral("isWarriorCloak"), member.isWarriorCloak },
            { QStringLiteral("userIsWarriorCloak"),
              member.userIsWarriorCloak || VDevUserDataCommands::isWarriorCloak(server, member.userId) },
            { QStringLiteral("baseVo"),
              QVariantMap {
                  { QStringLiteral("userId"), member.userId },
                  { QStringLiteral("nickName"), QString::fromLatin1(QUrl::toPercentEncoding(member.nickName)) },
                  { QStringLiteral("headUrl"), QStringLiteral("/head/%1.png").arg(member.userId) } } }
        };
    }
    return replyOf(request, { { QStringLiteral("list"), list } });
}

// The request names no group: the caller's own is renamed.
VDevReply renameGroup(VDevServer& server, FansState* state, const VDevRequest& request)
{
    // Trimmed before the checks, so a name of blanks counts as empty, and the trimmed form is what
    // gets stored. The length counts UTF-16 units.
    const QString name = requestText(request, "name").trimmed();
    if (name.isEmpty() || name.size() > VDevFansCommands::kGroupNameLength)
        return refusalOf(VDevFansCommands::kBadGroupName, QStringLiteral("守护团名称不合法"));
    // masked() is used as a test: a name that it returns changed contains a listed word. The name
    // is refused whole and is not stored in masked form.
    if (state->words.masked(name) != name)
        return refusalOf(VDevFansCommands::kListedName, QStringLiteral("守护团名称包含敏感词"));
    if (!server.database().transaction([&] { return fansStoreGroup(server, request.userId, name); }))
        return VDevWallet::notStored();
    // Follows the commit. It also creates the group of a caller who had none, who is a known
    // anchor from then on.
    state->groups[request.userId].name = name;
    return replyOf(request, {});
}

// The welcome of a new guard to the room the buyer is counted in.
void pushGuardNotice(VDevServer& server, const QString& userId, const QString& anchorId, int days)
{
    // The room is the one that the buyer is in, which need not be the anchor's. A buyer in no room
    // causes no push, and the purchase stands.
    const QString roomId = server.accounts().roomOfUser(userId);
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    if (roomId.isEmpty())
        return;
    // The {0} in the text is sent as it stands; the name travels beside it in "nickName".
    server.sendRoomPush(roomId, QStringLiteral("BroadcastResult.CommonBroadCast"),
                        { { QStringLiteral("noticType"), 1 },
                          { QStringLiteral("userId"), userId },
                          { QStringLiteral("targetId"), anchorId },
                          { QStringLiteral("param"), QString::number(days) },
                          { QStringLiteral("inRoomId"), roomId },
                          { QStringLiteral("nickName"),
                            user ? VDevUserDataCommands::shownName(server, userId, user->nickname) : QString() },
                          { QStringLiteral("text"), QStringLiteral("恭喜{0}加入守护团") } });
}

// What a purchase is refused for before any diamond moves; 0 when none.
VDevReply guardRefusal(VDevServer& server, const VDevRequest& request, const QJsonObject& duration)
{
    const QString id = requestText(request, "id");
    const QString anchorId = requestText(request, "anchorId");
    static const QStringList kDurations { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                          QStringLiteral("4") };
    // The id must be one of the four and also have a row in the table: a listed id without a row
    // would otherwise sell zero days at price zero.
    if (!kDurations.contains(id) || duration.isEmpty())
        return refusalOf(VDevFansCommands::kNoSuchGuard, QStringLiteral("守护类型不存在"));
    const VDevAccounts::User* anchor = anchorId.isEmpty() ? nullptr : server.accounts().findAccount(anchorId);
    // Stricter than fansKnownAnchor(): a group alone is not enough, the account must be a signed
    // anchor and be named by its own user id.
    if (!anchor || anchor->userId != anchorId || !anchor->isSignAnchor)
        return refusalOf(VDevFansCommands::kNoAnchor, QStringLiteral("主播不存在"));
    if (anchorId == request.userId)
        return refusalOf(VDevFansCommands::kOwnGroup, QStringLiteral("不能守护自己"));
    if (VDevPhoneCommands::needsPhone(server, request.userId, VDevPhoneCommands::kPrivateChatDefine))
        return refusalOf(VDevFansCommands::kPhoneRequired, QStringLiteral("请先绑定手机号"));
    // Code 0 is the sign for no refusal, which buyGuard() tests; this reply is not sent.
    return refusalOf(0, QString());
}

// A renewal runs on from the membership's own end while it lasts.
VDevReply buyGuard(VDevServer& server, FansState* state, const VDevRequest& request)
{
    const QJsonObject duration = server.dataTables().row(QStringLiteral("FansConfig.json"), requestText(request, "id"));
    const VDevReply refused = guardRefusal(server, request, duration);
    if (refused.code != 0)
        return refused;
    const QString anchorId = requestText(request, "anchorId");
    // The table must hold the price as a string: toString() gives an empty string for a JSON
    // number, and the price would be 0. The days are the reverse and must be a number.
    const double price = duration.value(QStringLiteral("price")).toString().toDouble();
    const int days = duration.value(QStringLiteral("days")).toInt();
    // Works on a copy. Each early return below drops it, so an unpaid or unstored purchase leaves
    // the state untouched.
    Group group = state->groups.value(anchorId);
    if (group.name.isEmpty())
        group.name = fansDemoGroupName(server, anchorId);
    // find_if() gives cend() for a user not yet in the list, so position is then the size, the
    // very index that append() fills.
    const int position = int(std::find_if(group.members.cbegin(), group.members.cend(),
                                          [&](const Member& each) { return each.userId == request.userId; })
                             - group.members.cbegin());
    const bool joins = position == group.members.size();
    if (joins) {
        const VDevAccounts::User* buyer = server.accounts().findAccount(request.userId);
        group.members.append(Member { request.userId, buyer ? buyer->nickname : request.userId, 0, 0 });
        group.members.last().buyFansMaxDay = days;
    }
    // Taken after the append, which may move the list's elements.
    Member* member = &group.members[position];
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The later of now and the old end is the base. With 10 days left, 30 more end 40 days from
    // now; an ended membership, or a new one at 0, gets 30 days from now.
    member->overtime = std::max(now, member->overtime) + qint64(days) * kFansDayMs;
    member->buyFansMaxDay = std::max(member->buyFansMaxDay, days);
    // One point of contribution per diamond paid; a fraction of the price is cut off.
    member->contribute += int(price);
    // The diamonds and the membership they buy are one change.
    VDevWallet::Outcome paid = VDevWallet::Outcome::Failed;
    // paid lives outside the body so that a short wallet can be told from a failed write after the
    // transaction has ended. Payment comes first, and && skips both writes unless it is Done.
    const bool stored = VDevWallet::transaction(server, [&] {
        paid = VDevWallet::apply(server, request.userId, 0, -price, { request.command, anchorId });
        return paid == VDevWallet::Outcome::Done && fansStoreGroup(server, anchorId, group.name)
            && fansStoreMember(server, anchorId, position, *member);
    });
    // Must precede the check of stored, which is false in this case too and would report a storage
    // failure.
    if (paid == VDevWallet::Outcome::Short)
        return refusalOf(VDevFansCommands::kLackDiamond, QStringLiteral("钻石不足"));
    if (!stored)
        return VDevWallet::notStored();
    // Only now do other commands see the purchase; the whole group is replaced by the changed
    // copy.
    state->groups.insert(anchorId, group);
    // A renewal welcomes no new guard.
    if (joins)
        pushGuardNotice(server, request.userId, anchorId, days);
    return replyOf(request, {});
}

// The owner's notices of the claim (tab 20) take the audit status.
VDevReply auditClaim(VDevServer& server, FansState* state, const VDevRequest& request)
{
    const QString groupId = requestText(request, "broGroupId");
    const QString claimer = requestText(request, "claimerUserId");
    // An unknown group has an empty owner, so it is refused here as well and not as a missing
    // claim.
    if (state->broGroupOwners.value(groupId) != request.userId)
        return refusalOf(VDevFansCommands::kNotGroupOwner, QStringLiteral("无权审核"));
    // remove() checks and takes the claim in one step, so a claim is answered once, whatever the
    // status; a repeat gets kNoSuchClaim.
    if (!state->pendingClaims[groupId].remove(claimer))
        return refusalOf(VDevFansCommands::kNoSuchClaim, QStringLiteral("申请不存在"));
    VDevMessageCommands::answerNotices(server, request.userId, 20, claimer, groupId,
                                       requestInt(request, "auditStatus"));
    return replyOf(request, {});
}
} // namespace

void VDevFansCommands::addMember(VDevServer& server, const QString& anchorId, const QString& name,
                                 const QString& userId, const QString& nickName, int contribute, qint64 overtime)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run(
            [&] { addMember(server, anchorId, name, userId, nickName, contribute, overtime); });
    FansState* state = stateOf(server);
    fansSeedDemoGroups(server, state);
    Group group = state->groups.value(anchorId);
    // The name given is used only while the group has none; it does not rename an existing group.
    if (group.name.isEmpty())
        group.name = name;
    // A user is a member once: adding again replaces the entry.
    const int position = int(std::find_if(group.members.cbegin(), group.members.cend(),
                                          [&](const Member& member) { return member.userId == userId; })
                             - group.members.cbegin());
    if (position < group.members.size())
        group.members[position] = Member { userId, nickName, contribute, overtime };
    else
        group.members.append(Member { userId, nickName, contribute, overtime });
    // A failed write leaves the state as it was and is not reported to the caller.
    if (server.database().transaction([&] {
            return fansStoreGroup(server, anchorId, group.name)
                && fansStoreMember(server, anchorId, position, group.members.at(position));
        }))
        state->groups.insert(anchorId, group);
}

int VDevFansCommands::memberCount(VDevServer& server, const QString& anchorId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return memberCount(server, anchorId); });
    FansState* state = stateOf(server);
    fansSeedDemoGroups(server, state);
    return state->groups.value(anchorId).members.size();
}

QList<VDevFansCommands::Guard> VDevFansCommands::membersByContribution(VDevServer& server, const QString& anchorId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return membersByContribution(server, anchorId); });
    FansState* state = stateOf(server);
    fansSeedDemoGroups(server, state);
    // Sorted as in groupList(), with ties in the order of joining, so a test can compare this list
    // with the reply row by row.
    QList<Member> members = state->groups.value(anchorId).members;
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.contribute > b.contribute; });
    QList<Guard> guards;
    for (const Member& member : qAsConst(members))
        guards.append({ member.userId, member.nickName, member.contribute, member.overtime });
    return guards;
}

qint64 VDevFansCommands::overtimeOf(VDevServer& server, const QString& anchorId, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return overtimeOf(server, anchorId, userId); });
    FansState* state = stateOf(server);
    fansSeedDemoGroups(server, state);
    // A look-up adds no group: an unknown anchor stays unknown.
    Group group = state->groups.value(anchorId);
    const Member* member = fansMemberOf(group, userId);
    // 0 stands for no member. An ended membership returns its past time, so a caller must compare
    // with now and not just with 0.
    return member ? member->overtime : 0;
}

QString VDevFansCommands::groupName(VDevServer& server, const QString& anchorId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return groupName(server, anchorId); });
    FansState* state = stateOf(server);
    fansSeedDemoGroups(server, state);
    return state->groups.value(anchorId).name;
}

void VDevFansCommands::addClaim(VDevServer& server, const QString& broGroupId, const QString& ownerId,
                                const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { addClaim(server, broGroupId, ownerId, userId); });
    FansState* state = stateOf(server);
    // Adding a claim also sets the group's owner, so the last ownerId given for a group decides
    // who may audit all its claims. The same user added twice is one claim, since the claimers are
    // a set.
    state->broGroupOwners.insert(broGroupId, ownerId);
    state->pendingClaims[broGroupId].insert(userId);
}

VDevModuleRows VDevFansCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // Fetched once and captured as a pointer by the handlers, which relies on the state living as
    // long as the server thread's context.
    FansState* state = stateOf(server);
    VDevServer* self = &server;
    rows.command(QStringLiteral("LiveRoomCmd.getFansGroupData"), [self, state](const VDevRequest& r) {
        // Seeding waits for a command instead of running in rows(). It must precede
        // fansKnownAnchor(), which looks in the groups it fills.
        fansSeedDemoGroups(*self, state);
        return fansKnownAnchor(*self, state, requestText(r, "liveUserId")) ? groupData(state, r) : fansUnknownAnchor();
    });
    rows.command(QStringLiteral("LiveRoomCmd.getFansGroupList"), [self, state](const VDevRequest& r) {
        fansSeedDemoGroups(*self, state);
        return fansKnownAnchor(*self, state, requestText(r, "liveUserId")) ? groupList(*self, state, r)
                                                                           : fansUnknownAnchor();
    });
    rows.command(QStringLiteral("LiveRoomCmd.setFansGroupName"), [self, state](const VDevRequest& r) {
        fansSeedDemoGroups(*self, state);
        return renameGroup(*self, state, r);
    });
    rows.command(QStringLiteral("ShopCmd.buyFansGroup"), [self, state](const VDevRequest& r) {
        fansSeedDemoGroups(*self, state);
        return buyGuard(*self, state, r);
    });
    // Needs no seeding, as it touches only the owners and claims set by addClaim().
    rows.command(QStringLiteral("BroGroupCmd.audit4JoinGroup"),
                 [self, state](const VDevRequest& r) { return auditClaim(*self, state, r); });
    return rows;
}
