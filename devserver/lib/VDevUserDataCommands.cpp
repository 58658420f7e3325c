/*
 * Answers the commands about user entries, levels, wallet, chat bubbles, warrior cloak and fans
 * groups from one in-memory store per server. The store reads users.json, then lays the choices
 * kept in the database over it; handlers read that merged state, and changes go through choose(),
 * which writes the database before the memory. rows() binds the command names to the free
 * functions, handing them the store, the server or neither. The static functions at the end give
 * other server code the same data. The store has no lock and belongs to the server's thread, so
 * setUserField, isWarriorCloak and grantWarriorCloakProp move themselves there when called from
 * another one.
 */
#include "VDevUserDataCommands.h"

#include "VDevAccounts.h"
#include "VDevBroGroupCommands.h"
#include "VDevContactCommands.h"
#include "VDevDatabase.h"
#include "VDevEconomy.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevUserCommands.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUrl>

namespace VDevUserData {

// The friend relation of two users who are not friends.
constexpr int kNotFriends = -1;
constexpr int kSelf = 0; // the caller's own record: no friendship to offer
// A user's choice the database did not keep.
constexpr int kNotSaved = 1522;

// users.json by user id, read once per server, and the choices users made
// (the bubble in use, the warrior cloak, the fields the server sets), kept in
// the server's database; a child of the server's context so that it lives as
// long.
class UserDataStore : public QObject
{
public:
    // Creates the table but reads nothing; load() has to follow before the store is used.
    UserDataStore(VDevDatabase& db, QObject* parent)
        : QObject(parent)
        , m_db(db)
    {
        // userDataStoreOf finds the store again by this name. Without it, each call would build
        // and load another store, and choices held in memory would differ between them.
        setObjectName(QStringLiteral("VDevUserDataStore"));
        // The primary key allows one row per user and choice, and the upsert in choose() depends
        // on it as its conflict target.
        db.ensureSchema({ QStringLiteral("CREATE TABLE IF NOT EXISTS user_choices(user_id TEXT NOT NULL, "
                                         "choice TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(user_id, choice))") });
    }

    // The file's objects with the "field:" choices already laid over them. Looking up an unknown
    // id gives an empty object, so reads of its fields fall back to false or empty text.
    QHash<QString, QJsonObject> users;
    // Holds only users who switched the cloak. A missing entry means "ask the profile", which is
    // not the same as false.
    QHash<QString, bool> cloaks; // warrior cloak switched by the users
    // This set only grows: apply() adds the user whatever value the row holds, and nothing here
    // takes a prop back.
    QSet<QString> cloakProps; // cloak props handed out
    QHash<QString, QString> bubbles; // bubble in use, once set

    // The file has to come before the rows, because apply() drops a "field:" choice of a user it
    // does not know yet. If the file cannot be opened, users stays empty, while stored bubbles,
    // cloaks and props still take effect.
    void load(const QString& folder)
    {
        QFile file(QDir(folder).filePath(QStringLiteral("users.json")));
        if (file.open(QIODevice::ReadOnly)) {
            for (const QJsonValue& value : QJsonDocument::fromJson(file.readAll()).array()) {
                const QJsonObject user = value.toObject();
                // Going through QVariant accepts an id written as a number or as text: 1001 and
                // "1001" both give the key "1001", where QJsonValue::toString() would turn the
                // number into an empty string. Of two objects with the same id, the later one
                // stays.
                users.insert(user.value(QStringLiteral("userId")).toVariant().toString(), user);
            }
        }
        const QList<QVariantList> rows
            = m_db.rows(QStringLiteral("SELECT user_id, choice, value FROM user_choices ORDER BY rowid"));
        for (const QVariantList& row : rows) {
            // Undoes the one-element array that choose() wraps around each value.
            const QJsonValue value = QJsonDocument::fromJson(row.at(2).toByteArray()).array().first();
            apply(row.at(0).toString(), row.at(1).toString(), value);
        }
    }

    // Keeps a user's choice; false (nothing changed) when the database refuses it.
    bool choose(const QString& userId, const QString& choice, const QJsonValue& value)
    {
        // A JSON document has an array or an object at its top, so a bare value is wrapped first:
        // true is stored as [true] and the bubble "7" as ["7"]. load() relies on this form.
        const QByteArray text = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
        if (!m_db.transaction([&] {
                return m_db.exec(QStringLiteral("INSERT INTO user_choices(user_id, choice, value) VALUES (?, ?, ?) "
                                                "ON CONFLICT(user_id, choice) DO UPDATE SET value = excluded.value"),
                                 { userId, choice, QString::fromUtf8(text) });
            }))
            return false;
        // Memory follows only after the transaction succeeded, so a refused write leaves the
        // answers as they were, and a later load() arrives at the same state.
        apply(userId, choice, value);
        return true;
    }

    // Gives an empty object when the user, the section or its object form is missing, so callers
    // can chain value() without checks.
    QJsonObject section(const QString& userId, const char* name) const
    {
        return users.value(userId).value(QLatin1String(name)).toObject();
    }

    // The prefix keeps the fields of users.json apart from the fixed choices: a field named
    // "cloak" becomes "field:cloak" and cannot be mistaken for the cloak switch.
    static QString fieldChoice(const QString& key) { return QStringLiteral("field:") + key; }

private:
    // Shared by load() and choose(), so a stored choice has the same effect after a restart as
    // when it was made. A new kind of choice needs its branch here, since an unknown name is
    // ignored without notice. mid(6) cuts off the six characters of "field:", so "field:levelTop"
    // sets "levelTop"; both places change together. The users check keeps a field from creating a
    // half-empty user who would then count as known.
    void apply(const QString& userId, const QString& choice, const QJsonValue& value)
    {
        if (choice == QLatin1String("bubble"))
            bubbles.insert(userId, value.toString());
        else if (choice == QLatin1String("cloak"))
            cloaks.insert(userId, value.toBool());
        else if (choice == QLatin1String("cloakProp"))
            cloakProps.insert(userId);
        else if (choice.startsWith(QLatin1String("field:")) && users.contains(userId))
            users[userId].insert(choice.mid(6), value);
    }

    VDevDatabase& m_db;
};

// Finds the server's store or creates and loads it on first use. It takes no lock and may add a
// child to the server's context object, so callers have to be on the server's thread.
UserDataStore* userDataStoreOf(VDevServer& server)
{
    // The store lives with the server's state, on the server's thread.
    QObject* owner = server.serverThread().context();
    // UserDataStore has no Q_OBJECT macro, so findChild can only test for QObject and the name
    // alone picks the store. No other direct child of the context may use this name, or the cast
    // would be wrong.
    auto* store = owner->findChild<UserDataStore*>(QStringLiteral("VDevUserDataStore"), Qt::FindDirectChildrenOnly);
    if (!store) {
        // Owned by the context object, which deletes it; the pointers handed out here must not be
        // deleted or used beyond that.
        store = new UserDataStore(server.database(), owner);
        store->load(VDevServer::defaultDataFolder());
    }
    return store;
}

// Builds the entry in layers, where each later insert replaces an equal key: fixed defaults, the
// profile section, the brothers group, then the switched cloak. A profile with "level": 12
// therefore answers 12, not the default 1. The function does not check that the user exists; an
// unknown id would get a nameless entry of defaults, so callers test users.contains() first.
QVariantMap userEntry(VDevServer& server, const UserDataStore& store, const QString& userId)
{
    const QJsonObject user = store.users.value(userId);
    QVariantMap entry { { QStringLiteral("userId"), userId },
                        { QStringLiteral("nickName"), user.value(QStringLiteral("nickname")).toString() },
                        { QStringLiteral("sex"), 1 },
                        { QStringLiteral("level"), 1 },
                        { QStringLiteral("funLevel"), 1 },
                        { QStringLiteral("liveLevel"), user.value(QStringLiteral("isSignAnchor")).toBool() ? 5 : 1 },
                        { QStringLiteral("charmLevel"), 1 },
                        { QStringLiteral("online"), server.accounts().isOnline(userId) } };
    // The profile may replace the defaults above, among them "online" and "liveLevel", and may add
    // keys that the defaults lack, such as "fansList".
    const QVariantMap profile = store.section(userId, "profile").toVariantMap();
    for (auto it = profile.constBegin(); it != profile.constEnd(); ++it)
        entry.insert(it.key(), it.value());
    // The brothers group is the one of imgroups.json that holds the user.
    const QVariantMap broGroup = VDevBroGroupCommands::userFields(server, userId);
    for (auto it = broGroup.constBegin(); it != broGroup.constEnd(); ++it)
        entry.insert(it.key(), it.value());
    // Comes last so that a switch beats the profile's flag, in the same order of precedence as
    // cloakOf(). For a user who never switched, the profile's value stands, or the key stays
    // absent.
    if (store.cloaks.contains(userId))
        entry.insert(QStringLiteral("isWarriorCloak"), store.cloaks.value(userId));
    return entry;
}

// The caller's relation to a user: 1 friends.
int relationOf(const QSet<QString>& friends, const QString& callerId, const QString& userId)
{
    // Tested before the friends set, so the caller's own id gives 0 whatever the set holds.
    if (userId == callerId)
        return kSelf;
    return friends.contains(userId) ? 1 : kNotFriends;
}

// Unknown ids are left out, as for users the platform does not have.
VDevReply userOptList(VDevServer& server, const UserDataStore& store, const VDevRequest& request)
{
    const QStringList ids = requestTexts(request, "userIds");
    // A request without a message counts as type 0, which asks for no extra fields.
    const qint64 type = request.message ? request.message->intValue(QStringLiteral("type")) : 0;
    // Fetched once before the loop, since the caller's friends are the same for every id asked
    // for.
    const QSet<QString> friends = VDevContactCommands::friendsOf(server, request.userId);
    QVariantList list;
    for (const QString& id : ids) {
        if (!store.users.contains(id))
            continue;
        QVariantMap entry = userEntry(server, store, id);
        // Set after userEntry() because these fields depend on who asks; they replace profile
        // fields of the same name.
        entry.insert(QStringLiteral("liveFocus"), server.accounts().isFollowing(request.userId, id));
        // The caller's relation to the user and a ban the server holds.
        entry.insert(QStringLiteral("friendStatus"), relationOf(friends, request.userId, id));
        entry.insert(QStringLiteral("isHighRiskProhibitUser"),
                     store.users.value(id).value(QStringLiteral("highRiskProhibit")).toBool());
        // One bit is tested, not the whole number: 268435456 is 2 to the 28th, so 268435457 asks
        // for the levels too, while 1 does not. Without the bit the keys are left out rather than
        // sent as false.
        if (type & VDevUserCommands::kEverChargeType) {
            // The recharge levels reached, as users.json gives them.
            const QJsonObject user = store.users.value(id);
            entry.insert(QStringLiteral("bEverCharge"), user.value(QStringLiteral("everCharge")).toBool());
            entry.insert(QStringLiteral("bEverCharge98"), user.value(QStringLiteral("everCharge98")).toBool());
        }
        list.append(entry);
    }
    return replyOf(request, { { QStringLiteral("list"), list } });
}

// The room a user is in: the one counted, else a signed anchor's live room of rooms.json.
QString roomOfDetail(VDevServer& server, const UserDataStore& store, const QString& userId)
{
    // A room the user is counted in now wins over the anchor's own live room.
    const QString counted = server.accounts().roomOfUser(userId);
    if (!counted.isEmpty())
        return counted;
    // A live room's id is "LP" and the anchor's user id, so user "1001" has "LP1001".
    const QString liveRoom = QStringLiteral("LP") + userId;
    const bool anchor = store.users.value(userId).value(QStringLiteral("isSignAnchor")).toBool();
    const QJsonObject record = VDevRoomDataCommands::dataRecord(server, liveRoom);
    // The room is named only if the user is a signed anchor and the record itself carries that id.
    // Otherwise the result is empty, and userDetail() adds no "details" for it.
    return anchor && record.value(QStringLiteral("liveRoomId")).toString() == liveRoom ? liveRoom : QString();
}

// Unlike the list, which skips unknown ids, a single lookup is refused with a code. The unknown
// user is tested first, then a "detailRefusal" text, which becomes the message of the refusal as
// it stands.
VDevReply userDetail(VDevServer& server, const UserDataStore& store, const VDevRequest& request)
{
    const QString userId = requestText(request, "userId");
    if (!store.users.contains(userId))
        return refusalOf(VDevUserDataCommands::kUnknownUser, QStringLiteral("用户不存在"));
    const QString refusal = store.users.value(userId).value(QStringLiteral("detailRefusal")).toString();
    if (!refusal.isEmpty())
        return refusalOf(VDevUserDataCommands::kDetailRefused, refusal);
    // The caller's view of the user: follow and friend relation.
    QVariantMap entry = userEntry(server, store, userId);
    // The fields that depend on the caller go on top of the shared entry, as in userOptList().
    entry.insert(QStringLiteral("liveFocus"), server.accounts().isFollowing(request.userId, userId));
    entry.insert(QStringLiteral("friendStatus"),
                 relationOf(VDevContactCommands::friendsOf(server, request.userId), request.userId, userId));
    const QString roomId = roomOfDetail(server, store, userId);
    // "details" from the profile is kept whole and not merged with the room. The key is added only
    // when the profile has none and a room was found.
    if (!entry.contains(QStringLiteral("details")) && !roomId.isEmpty())
        entry.insert(QStringLiteral("details"), QVariantMap { { QStringLiteral("roomId"), roomId } });
    return replyOf(request, entry);
}

// The progress to the next tiers; a user at the top ("levelTop") needs no more points.
VDevReply levelInfo(const UserDataStore& store, const VDevRequest& request)
{
    // A caller who is not in users.json has no "levelTop" and gets the lower set of names and
    // points.
    const bool top = store.users.value(request.userId).value(QStringLiteral("levelTop")).toBool();
    return replyOf(request,
                   { { QStringLiteral("userLevelName"), top ? QStringLiteral("30") : QStringLiteral("平民") },
                     { QStringLiteral("userLevelNextPoint"), top ? 0 : 120 },
                     { QStringLiteral("funLevelName"), top ? QStringLiteral("帝王") : QStringLiteral("一富") },
                     { QStringLiteral("funLevelNextPoint"), top ? 0 : 3000 },
                     { QStringLiteral("charmLevelName"), top ? QStringLiteral("星途璀璨") : QStringLiteral("一星") },
                     { QStringLiteral("charmLevelNextPoint"), top ? 0 : 500 },
                     { QStringLiteral("vipOverTime"), qint64(4102444800000) },
                     { QStringLiteral("vipRate"), 1.5 } });
}

// The wallet as the economy keeps it (sends lower it).
VDevReply wallet(VDevServer& server, const VDevRequest& request)
{
    // Read anew for each request and not kept in this store, so the answer follows the economy's
    // current balance.
    const VDevEconomy& economy = VDevEconomy::of(server);
    return replyOf(request,
                   { { QStringLiteral("diamond"), economy.diamond(request.userId) },
                     { QStringLiteral("blackBean"), economy.blackBean(request.userId) } });
}

// Bubble ids have to be JSON strings: QJsonValue::toString() gives an empty text for a number,
// which would match no real id in setBubble().
QStringList ownedBubbles(const UserDataStore& store, const QString& userId)
{
    QStringList owned;
    for (const QJsonValue& id : store.section(userId, "bubbles").value(QStringLiteral("bubbleList")).toArray())
        owned.append(id.toString());
    return owned;
}

// A stored choice wins even if it is "0". With "useBubble": "3" in the file and "0" chosen later,
// the answer is "0", so taking a bubble off is not undone by the file.
QString bubbleInUseOf(const UserDataStore& store, const QString& userId)
{
    return store.bubbles.value(userId, store.section(userId, "bubbles").value(QStringLiteral("useBubble")).toString());
}

VDevReply bubbleInfo(const UserDataStore& store, const VDevRequest& request)
{
    const QString inUse = bubbleInUseOf(store, request.userId);
    return replyOf(request,
                   { { QStringLiteral("useBubble"), inUse },
                     { QStringLiteral("bubbleList"), ownedBubbles(store, request.userId) } });
}

VDevReply setBubble(UserDataStore& store, const VDevRequest& request)
{
    const QString bubbleId = requestText(request, "bubbleId");
    // "0" means no bubble and needs no ownership; any other id must be in the user's list. The
    // check stands before choose(), so a refused id never reaches the database.
    if (bubbleId != QLatin1String("0") && !ownedBubbles(store, request.userId).contains(bubbleId))
        return refusalOf(VDevUserDataCommands::kBubbleNotOwned, QStringLiteral("你还没有这个气泡"));
    if (!store.choose(request.userId, QStringLiteral("bubble"), bubbleId))
        return refusalOf(kNotSaved, QStringLiteral("设置失败，请稍后再试"));
    return replyOf(request, {});
}

// The switched state if there is one, else the profile's flag, else false.
bool cloakOf(const UserDataStore& store, const QString& userId)
{
    return store.cloaks.value(userId,
                              store.section(userId, "profile").value(QStringLiteral("isWarriorCloak")).toBool());
}

// Either source is enough: a grant made while the server runs or the flag in users.json. Setting
// the file's flag to false does not take away a granted prop.
bool cloakPropOf(const UserDataStore& store, const QString& userId)
{
    return store.cloakProps.contains(userId)
        || store.users.value(userId).value(QStringLiteral("warriorCloakProp")).toBool();
}

VDevReply warriorCloak(const UserDataStore& store, const VDevRequest& request)
{
    return replyOf(request,
                   { { QStringLiteral("warriorCloak"), cloakOf(store, request.userId) },
                     { QStringLiteral("warriorCloakProp"), cloakPropOf(store, request.userId) } });
}

// Only the session's own user, and only with the prop; the reply carries the
// state the server now holds.
VDevReply updateCloak(UserDataStore& store, const VDevRequest& request)
{
    // The prop is needed for both directions, putting the cloak on and taking it off.
    if (!cloakPropOf(store, request.userId))
        return refusalOf(VDevUserDataCommands::kNoCloakProp, QStringLiteral("你还没有勇士斗篷"));
    // A request without a message is read as false and so takes the cloak off.
    if (!store.choose(request.userId, QStringLiteral("cloak"),
                      request.message && request.message->boolValue(QStringLiteral("warriorCloak"))))
        return refusalOf(kNotSaved, QStringLiteral("设置失败，请稍后再试"));
    // Answered by the handler of the query command, so both commands describe the state in the
    // same form.
    return warriorCloak(store, request);
}

// The list sits in the profile section, so it also reaches clients inside the user entry, and a
// change there shows in both fans group commands.
QVariantList fansListOf(const UserDataStore& store, const QString& userId)
{
    return store.section(userId, "profile").value(QStringLiteral("fansList")).toArray().toVariantList();
}

VDevReply isInFansGroup(const UserDataStore& store, const VDevRequest& request)
{
    // The target's guard days in the anchor's group; no field outside it.
    const QString anchorId = requestText(request, "liveUserId");
    // Stays empty when no entry matches, so the missing key tells the client that the target is
    // not in the group. If the anchor is listed twice, the later entry's days replace the earlier
    // ones.
    QVariantMap reply;
    for (const QVariant& entry : fansListOf(store, requestText(request, "targetId"))) {
        if (entry.toMap().value(QStringLiteral("anchorId")).toString() == anchorId)
            reply.insert(QStringLiteral("buyFansMaxDay"), entry.toMap().value(QStringLiteral("buyFansMaxDay")).toInt());
    }
    return replyOf(request, reply);
}

VDevReply singlePushUrl(const VDevRequest& request)
{
    // The stream ids are derived from the room id alone, without a look at whether the room
    // exists: "LP1001" gives "main_LP1001", "stream_LP1001" and so on.
    const QString roomId = requestText(request, "roomId");
    return replyOf(request,
                   { { QStringLiteral("pushSignle"), true },
                     { QStringLiteral("mainStreamId"), QStringLiteral("main_") + roomId },
                     { QStringLiteral("streamId"), QStringLiteral("stream_") + roomId },
                     { QStringLiteral("singleStreamId"), QStringLiteral("single_") + roomId },
                     { QStringLiteral("mixStreamId"), QStringLiteral("mix_") + roomId } });
}

} // namespace VDevUserData

using namespace VDevUserData;

// The contains() test turns the inner function's entry of defaults into an empty map for an
// unknown id. The namespace has to be written out, because inside this method the plain name would
// find the class's own userEntry. There is no move to another thread here, so call it on the
// server's thread.
QVariantMap VDevUserDataCommands::userEntry(VDevServer& server, const QString& userId)
{
    const UserDataStore* store = userDataStoreOf(server);
    return store->users.contains(userId) ? VDevUserData::userEntry(server, *store, userId) : QVariantMap();
}

// Returns the merged object, so fields changed with setUserField() show here. Call it on the
// server's thread.
QJsonObject VDevUserDataCommands::userRecord(VDevServer& server, const QString& userId)
{
    return userDataStoreOf(server)->users.value(userId);
}

bool VDevUserDataCommands::setUserField(VDevServer& server, const QString& userId, const QString& key,
                                        const QJsonValue& value)
{
    // From another thread the call repeats itself on the server's thread, where isCurrent() holds
    // and the work is done. The lambda captures by reference, which works because run() hands back
    // the result and so returns only after the lambda has ended.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return setUserField(server, userId, key, value); });
    UserDataStore* store = userDataStoreOf(server);
    // The user test comes first, so an unknown id leaves no row behind. False can also mean that
    // the database refused the write. The value is stored, and load() lays it over users.json
    // again. It replaces a whole top-level field: setting "profile" drops profile keys that the
    // new value lacks.
    return store->users.contains(userId) && store->choose(userId, UserDataStore::fieldChoice(key), value);
}

bool VDevUserDataCommands::isWarriorCloak(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return isWarriorCloak(server, userId); });
    return cloakOf(*userDataStoreOf(server), userId);
}

QString VDevUserDataCommands::shownName(VDevServer& server, const QString& userId, const QString& name)
{
    // Needs no thread check of its own, since isWarriorCloak() moves to the server's thread by
    // itself.
    return isWarriorCloak(server, userId) ? cloakedName() : name;
}

bool VDevUserDataCommands::hiddenFrom(VDevServer& server, const QString& userId, const QString& askerId)
{
    // Users are never hidden from themselves. Comparing the ids first also spares the switch of
    // threads in that case.
    return userId != askerId && isWarriorCloak(server, userId);
}

QString VDevUserDataCommands::cloakedName()
{
    return QStringLiteral("身披勇士斗篷的用户");
}

void VDevUserDataCommands::grantWarriorCloakProp(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { grantWarriorCloakProp(server, userId); });
    // The user need not be in users.json, because the grant is kept in its own set. Only the row's
    // presence counts, not the value true, and a second grant rewrites the same row.
    if (!userId.isEmpty())
        userDataStoreOf(server)->choose(userId, QStringLiteral("cloakProp"), true);
}

// Reads the store directly, so call it on the server's thread.
QString VDevUserDataCommands::bubbleInUse(VDevServer& server, const QString& userId)
{
    return bubbleInUseOf(*userDataStoreOf(server), userId);
}

// Loads the store on first use, then binds each command to its handler. The lambdas keep plain
// pointers to the server and the store, so the rows must not be used after either is gone.
VDevModuleRows VDevUserDataCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    UserDataStore* store = userDataStoreOf(server);
    VDevServer* target = &server;
    rows.command(QStringLiteral("MyCmd.getUserOptList"),
                 [target, store](const VDevRequest& r) { return userOptList(*target, *store, r); });
    rows.command(QStringLiteral("MyCmd.getUserDetail"),
                 [target, store](const VDevRequest& r) { return userDetail(*target, *store, r); });
    rows.command(QStringLiteral("MyCmd.getMyLevelInfo"),
                 [store](const VDevRequest& r) { return levelInfo(*store, r); });
    rows.command(QStringLiteral("BagCmd.getWallet"), [target](const VDevRequest& r) { return wallet(*target, r); });
    rows.command(QStringLiteral("MyCmd.getMyBubbleInfo"),
                 [store](const VDevRequest& r) { return bubbleInfo(*store, r); });
    rows.command(QStringLiteral("MyCmd.setUseBubble"), [store](const VDevRequest& r) { return setBubble(*store, r); });
    rows.command(QStringLiteral("UserCmd.getWarriorCloak"),
                 [store](const VDevRequest& r) { return warriorCloak(*store, r); });
    rows.command(QStringLiteral("UserCmd.updateWarriorCloak"),
                 [store](const VDevRequest& r) { return updateCloak(*store, r); });
    // Always the caller's own list, taken from the session's user id; isInFansGroup() is the one
    // that looks at another user.
    rows.command(QStringLiteral("LiveRoomCmd.getMyFansGroupData"), [store](const VDevRequest& r) {
        return replyOf(r, { { QStringLiteral("list"), fansListOf(*store, r.userId) } });
    });
    rows.command(QStringLiteral("LiveRoomCmd.isInFansGroup"),
                 [store](const VDevRequest& r) { return isInFansGroup(*store, r); });
    // The text is built from the requested level alone, so 3 gives "尊贵VIP3级勋章"; the caller's own
    // rank is not looked at.
    rows.command(QStringLiteral("UserItemsCmd.getNobleVipMedalShowTips"), [](const VDevRequest& r) {
        const int nobleId = requestInt(r, "nobleId");
        return replyOf(r, { { QStringLiteral("data"), QStringLiteral("尊贵VIP%1级勋章").arg(nobleId) } });
    });
    rows.command(QStringLiteral("MyCmd.getIsCustomerServiceVip"), [store](const VDevRequest& r) {
        return replyOf(r,
                       { { QStringLiteral("data"),
                           store->users.value(r.userId).value(QStringLiteral("customerServiceVip")).toBool() } });
    });
    // Passed without a lambda, since it needs neither the server nor the store.
    rows.command(QStringLiteral("LiveRoomCmd.getSinglePushUrl"), singlePushUrl);
    return rows;
}
