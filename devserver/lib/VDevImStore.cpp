/*
 * Keeps the chat state of the local server in the database: groups and members, mutes, messages,
 * each user's view of a conversation, black lists and speak switches. Groups and room lines are
 * also mirrored in memory, and a change that needs a database row is written there first, then
 * mirrored. Ordinary messages go to im_messages under a thread shared by the participants, while
 * im_views holds what differs per user: unread count, listing and the key up to which the history
 * is hidden. Room groups take another path: their lines go to a bounded table without views, and
 * their members live in memory alone. Message keys grow across both tables, so ordering by key is
 * ordering by arrival.
 */
#include "VDevImStore.h"

#include "VDevDatabase.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

// What a client gets to see: onlyFor and senderCloaked stay out. The key is written as text so
// that no JSON number, a double, can round it. "room" is present only when true, so a reader must
// take its absence as false.
QJsonObject VDevImStore::Message::toWire() const
{
    QJsonObject o;
    o.insert(QStringLiteral("key"), QString::number(key));
    o.insert(QStringLiteral("convType"), convType);
    o.insert(QStringLiteral("from"), from);
    o.insert(QStringLiteral("to"), to);
    o.insert(QStringLiteral("time"), static_cast<double>(time));
    o.insert(QStringLiteral("elems"), elems);
    if (room)
        o.insert(QStringLiteral("room"), true);
    return o;
}

// The allowed set leaves out '|', which storageKey puts between two ids, so two different pairs of
// valid ids cannot end up in the same thread.
bool VDevImStore::isValidId(const QString& id)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_@#.\\-]{1,64}$"));
    return re.match(id).hasMatch();
}

namespace {
QString compact(const QJsonArray& elems)
{
    return QString::fromUtf8(QJsonDocument(elems).toJson(QJsonDocument::Compact));
}

// The server's own address in a kept message: a later start listens elsewhere.
const QString kOwnBase = QStringLiteral("\uE000own-server\uE000");

// messageOf reads these columns by position, and readRoomLines builds a row by hand in the same
// order. A column added or moved here must be changed in both.
const QString kMessageColumns = QStringLiteral("msg_key, conv_type, from_id, to_id, time, elems, only_for");

// Turns a row in the order of kMessageColumns into a message, with the marker in its elements
// replaced by the current address. While ownBase is empty the marker stays in the text. The room
// flag and senderCloaked are not among the columns, so the caller sets them where they matter.
VDevImStore::Message messageOf(const QVariantList& row, const QString& ownBase)
{
    VDevImStore::Message msg;
    msg.key = row.at(0).toULongLong();
    msg.convType = row.at(1).toInt();
    msg.from = row.at(2).toString();
    msg.to = row.at(3).toString();
    msg.time = row.at(4).toLongLong();
    QString elems = row.at(5).toString();
    if (!ownBase.isEmpty())
        elems.replace(kOwnBase, ownBase);
    msg.elems = QJsonDocument::fromJson(elems.toUtf8()).array();
    msg.onlyFor = row.at(6).toString();
    return msg;
}
} // namespace

// Room lines in memory already have their addresses filled in, so they are read again with the new
// base. Other messages are converted at each read and need nothing here.
void VDevImStore::setOwnBase(const QString& base)
{
    m_ownBase = base;
    readRoomLines();
}

// The reverse of the replacement in messageOf: base + "/im/file/3" is kept as marker +
// "/im/file/3". The check for an empty base matters, because QString::replace with an empty search
// text would put the marker between all characters.
QString VDevImStore::keptElems(const QJsonArray& elems) const
{
    QString kept = compact(elems);
    if (!m_ownBase.isEmpty())
        kept.replace(m_ownBase, kOwnBase);
    return kept;
}

// The schema has to exist before the reads below. The base is still empty at this point, so room
// lines hold the marker until setOwnBase reads them again.
VDevImStore::VDevImStore(VDevDatabase& db)
    : m_db(db)
{
    m_db.ensureSchema(
        { QStringLiteral("CREATE TABLE IF NOT EXISTS im_groups (group_id TEXT PRIMARY KEY, name TEXT NOT NULL, "
                         "all_muted INTEGER NOT NULL DEFAULT 0)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS im_members (group_id TEXT NOT NULL, user_id TEXT NOT NULL, "
                         "PRIMARY KEY (group_id, user_id))"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS im_mutes (group_id TEXT NOT NULL, user_id TEXT NOT NULL, "
                         "until_ms INTEGER NOT NULL, PRIMARY KEY (group_id, user_id))"),
          QStringLiteral(
              "CREATE TABLE IF NOT EXISTS im_messages (msg_key INTEGER PRIMARY KEY, thread TEXT NOT NULL, "
              "conv_type INTEGER NOT NULL, from_id TEXT NOT NULL, to_id TEXT NOT NULL, time INTEGER NOT NULL, "
              "elems TEXT NOT NULL, only_for TEXT NOT NULL DEFAULT '')"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS im_messages_thread ON im_messages (thread, msg_key)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS im_views (user_id TEXT NOT NULL, conv_type INTEGER NOT NULL, "
                         "conv_id TEXT NOT NULL, unread INTEGER NOT NULL DEFAULT 0, hidden_up_to INTEGER NOT NULL "
                         "DEFAULT 0, listed INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (user_id, conv_type, conv_id))"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS room_speak (room_id TEXT PRIMARY KEY, speak_on INTEGER NOT NULL)"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS black_lists (user_id TEXT NOT NULL, blocked_id TEXT NOT NULL, "
                         "PRIMARY KEY (user_id, blocked_id))"),
          QStringLiteral("CREATE TABLE IF NOT EXISTS im_room_lines (msg_key INTEGER PRIMARY KEY, group_id TEXT NOT "
                         "NULL, from_id TEXT NOT NULL, time INTEGER NOT NULL, elems TEXT NOT NULL, sender_cloaked "
                         "INTEGER NOT NULL DEFAULT 0)"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS im_room_lines_group ON im_room_lines (group_id, msg_key)") });
    // Both tables take their keys from nextKey, so the larger maximum counts. Starting from one
    // table alone could hand out a key below one already used in the other. Empty tables give 0.
    m_lastKey = qMax(m_db.value(QStringLiteral("SELECT MAX(msg_key) FROM im_messages"), {}, 0).toULongLong(),
                     m_db.value(QStringLiteral("SELECT MAX(msg_key) FROM im_room_lines"), {}, 0).toULongLong());
    readGroups();
    readRoomLines();
}

// The kept lines of every room, oldest first, their files at the address
// the server listens at now.
void VDevImStore::readRoomLines()
{
    m_roomLines.clear();
    for (const QVariantList& row :
         m_db.rows(QStringLiteral("SELECT msg_key, group_id, from_id, time, elems, sender_cloaked FROM im_room_lines "
                                  "ORDER BY msg_key"))) {
        // A room line has no type or onlyFor column, so the row is completed here: the group id
        // moves to the place of the target, and the empty last value means that the line is for
        // everyone.
        Message msg
            = messageOf({ row.at(0), kGroup, row.at(2), row.at(1), row.at(3), row.at(4), QString() }, m_ownBase);
        msg.room = true;
        msg.senderCloaked = row.at(5).toBool();
        m_roomLines[msg.to].append(msg);
    }
}

// The line and the room's kept lines without the oldest beyond the bound, at once.
bool VDevImStore::keepRoomLine(const Message& msg)
{
    return m_db.transaction([&] {
        // The insert comes first so that the new line counts towards the bound; having the highest
        // key, it is among those the DELETE spares. When the insert fails, nothing is deleted and
        // the result is false.
        return m_db.exec(QStringLiteral("INSERT INTO im_room_lines (msg_key, group_id, from_id, time, elems, "
                                        "sender_cloaked) VALUES (?, ?, ?, ?, ?, ?)"),
                         { qint64(msg.key), msg.to, msg.from, msg.time, keptElems(msg.elems), msg.senderCloaked })
            && m_db.exec(QStringLiteral("DELETE FROM im_room_lines WHERE group_id = ? AND msg_key NOT IN (SELECT "
                                        "msg_key FROM im_room_lines WHERE group_id = ? ORDER BY msg_key DESC LIMIT ?)"),
                         { msg.to, msg.to, kRoomLinesKept });
    });
}

// Rebuilds the listed groups from the database. Room groups are carried over first, because their
// members and whole-group mute have no rows and would be lost with the old hash.
void VDevImStore::readGroups()
{
    QHash<QString, Group> rooms;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        if (it->room)
            rooms.insert(it.key(), it.value());
    }
    m_groups = rooms;
    for (const QVariantList& row : m_db.rows(QStringLiteral("SELECT group_id, name, all_muted FROM im_groups"))) {
        Group& group = m_groups[row.at(0).toString()];
        group.name = row.at(1).toString();
        group.allMuted = row.at(2).toBool();
    }
    for (const QVariantList& row : m_db.rows(QStringLiteral("SELECT group_id, user_id FROM im_members"))) {
        const auto it = m_groups.find(row.at(0).toString());
        if (it != m_groups.end() && !it->room)
            it->members.insert(row.at(1).toString());
    }
    // A mute of a group that is not listed is one of a room group.
    for (const QVariantList& row : m_db.rows(QStringLiteral("SELECT group_id, user_id, until_ms FROM im_mutes"))) {
        const QString groupId = row.at(0).toString();
        auto it = m_groups.find(groupId);
        if (it == m_groups.end()) {
            it = m_groups.insert(groupId, Group());
            it->room = true;
        }
        const qint64 until = row.at(2).toLongLong();
        // The stored 0 becomes an invalid QDateTime, the form setMemberMuted takes for a mute
        // without an end.
        it->muted.insert(row.at(1).toString(),
                         until > 0 ? QDateTime::fromMSecsSinceEpoch(until, Qt::UTC) : QDateTime());
    }
}

// Adds or updates the group's row and adds its members; it removes none, so a replacement has to
// delete the old rows first, as loadGroups does. That caller already has a transaction open, so
// the two transaction() calls nest.
bool VDevImStore::writeGroup(const QString& groupId, const Group& group)
{
    return m_db.transaction([&] {
        m_db.exec(
            QStringLiteral("INSERT INTO im_groups (group_id, name, all_muted) VALUES (?, ?, ?) "
                           "ON CONFLICT (group_id) DO UPDATE SET name = excluded.name, all_muted = excluded.all_muted"),
            { groupId, group.name, group.allMuted });
        for (const QString& member : group.members)
            m_db.exec(QStringLiteral("INSERT OR IGNORE INTO im_members (group_id, user_id) VALUES (?, ?)"),
                      { groupId, member });
        return true;
    });
}

// Replaces all listed groups by those of the file. The file is read and parsed before the first
// DELETE, so an unreadable one changes nothing, while an empty array is valid and clears the
// groups. When an id occurs twice, the later name and mute win and the members add up.
bool VDevImStore::loadGroups(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "devserver: cannot read IM groups from" << path;
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isArray()) {
        qWarning().noquote() << "devserver: IM groups file is no JSON array:" << path;
        return false;
    }
    const bool written = m_db.transaction([&] {
        // Must run before im_groups is emptied, since the subquery reads it. Mutes of room groups
        // have no row there and so survive the load.
        m_db.exec(QStringLiteral("DELETE FROM im_mutes WHERE group_id IN (SELECT group_id FROM im_groups)"));
        for (const char* table : { "im_groups", "im_members" })
            m_db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        for (const QJsonValue& value : doc.array()) {
            const QJsonObject o = value.toObject();
            const QString id = o.value(QStringLiteral("groupId")).toString();
            // An entry that is no object has an empty id and ends here too. Room ids are refused
            // because rooms are not kept in im_groups; those without the "LP" prefix are
            // recognised only if setRoomIds ran before.
            if (!isValidId(id) || isRoomId(id)) {
                qWarning().noquote() << "devserver: skipped an IM group with a bad id";
                continue;
            }
            Group group;
            group.name = o.value(QStringLiteral("name")).toString();
            for (const QJsonValue& member : o.value(QStringLiteral("members")).toArray()) {
                // Going through QVariant accepts numbers as well as strings: both 10002 and
                // "10002" give the id "10002", whereas QJsonValue::toString would turn the number
                // into an empty text.
                const QString userId = member.toVariant().toString();
                if (isValidId(userId))
                    group.members.insert(userId);
            }
            group.allMuted = o.value(QStringLiteral("fullForbid")).toBool()
                || o.value(QStringLiteral("broGroup")).toObject().value(QStringLiteral("isAllForbid")).toBool();
            writeGroup(id, group);
        }
        return true;
    });
    // Runs after a failed write as well, so that memory shows what the database really holds.
    readGroups();
    return written;
}

// Changes how ids are judged from now on; the room flag of groups already in m_groups is not
// touched.
void VDevImStore::setRoomIds(const QSet<QString>& roomIds)
{
    m_roomIds = roomIds;
}

// "LP7" is a room by its prefix, "LP" alone only when it is in the set.
bool VDevImStore::isRoomId(const QString& groupId) const
{
    return (groupId.startsWith(QLatin1String("LP")) && groupId.size() > 2) || m_roomIds.contains(groupId);
}

// Works on a copy of the present group, so earlier members and mutes stay and the given members
// are added to them. The copy replaces the group only when it is a room or its rows were written.
void VDevImStore::addGroup(const QString& groupId, const QString& name, const QStringList& members)
{
    Group group = m_groups.value(groupId);
    group.name = name;
    group.room = isRoomId(groupId);
    for (const QString& member : members) {
        if (isValidId(member))
            group.members.insert(member);
    }
    if (group.room || writeGroup(groupId, group))
        m_groups.insert(groupId, group);
}

// The pointer leads into m_groups, so do not hold it across a call that adds or removes groups.
// Null means an unknown group.
const VDevImStore::Group* VDevImStore::group(const QString& groupId) const
{
    const auto it = m_groups.constFind(groupId);
    return it == m_groups.constEnd() ? nullptr : &it.value();
}

// Adding a present member again succeeds without a change. An unknown group is not created here,
// unlike in roomGroup.
bool VDevImStore::addMember(const QString& groupId, const QString& userId)
{
    const auto it = m_groups.find(groupId);
    if (it == m_groups.end() || !isValidId(userId))
        return false;
    if (!it->room
        && !m_db.exec(QStringLiteral("INSERT OR IGNORE INTO im_members (group_id, user_id) VALUES (?, ?)"),
                      { groupId, userId }))
        return false;
    it->members.insert(userId);
    return true;
}

// Mutes are written for room groups too, which sets them apart from room members and setAllMuted.
// A group not in m_groups is ignored, so a room must be made with roomGroup first. Muting again
// replaces the earlier end.
void VDevImStore::setMemberMuted(const QString& groupId, const QString& userId, bool muted, const QDateTime& until)
{
    const auto it = m_groups.find(groupId);
    if (it == m_groups.end())
        return;
    const bool written = muted
        ? m_db.exec(QStringLiteral("INSERT OR REPLACE INTO im_mutes (group_id, user_id, until_ms) VALUES (?, ?, ?)"),
                    { groupId, userId, until.isValid() ? until.toMSecsSinceEpoch() : 0 })
        : m_db.exec(QStringLiteral("DELETE FROM im_mutes WHERE group_id = ? AND user_id = ?"), { groupId, userId });
    if (!written)
        return;
    if (muted)
        it->muted.insert(userId, until);
    else
        it->muted.remove(userId);
}

// For a room the switch lives in memory alone and is gone after a restart; a listed group changes
// only once its row is updated.
void VDevImStore::setAllMuted(const QString& groupId, bool muted)
{
    const auto it = m_groups.find(groupId);
    if (it == m_groups.end())
        return;
    if (!it->room
        && !m_db.exec(QStringLiteral("UPDATE im_groups SET all_muted = ? WHERE group_id = ?"), { muted, groupId }))
        return;
    it->allMuted = muted;
}

// Finds the room group or makes an empty one. Null means the id is no room's or has characters
// that isValidId refuses. The pointer has the same short life as that of group().
VDevImStore::Group* VDevImStore::roomGroup(const QString& groupId)
{
    if (!isRoomId(groupId) || !isValidId(groupId))
        return nullptr;
    Group& group = m_groups[groupId];
    group.room = true;
    return &group;
}

// False when the user is no member. The view goes in the same transaction as the membership, and
// its hidden_up_to with it, so after joining again the history reaches back to the start of the
// thread. A mute stays in place, so leaving does not lift it.
bool VDevImStore::leaveGroup(const QString& userId, const QString& groupId)
{
    const auto found = m_groups.find(groupId);
    if (found == m_groups.end() || !found->members.contains(userId))
        return false;
    if (!found->room) {
        const bool written = m_db.transaction([&] {
            m_db.exec(QStringLiteral("DELETE FROM im_members WHERE group_id = ? AND user_id = ?"), { groupId, userId });
            return m_db.exec(QStringLiteral("DELETE FROM im_views WHERE user_id = ? AND conv_type = ? AND conv_id = ?"),
                             { userId, kGroup, groupId });
        });
        if (!written)
            return false;
    }
    found->members.remove(userId);
    return true;
}

// Needs no database write, as room members have no rows. The emptied groups stay, with their
// mutes.
void VDevImStore::leaveRooms(const QString& userId)
{
    for (Group& group : m_groups) {
        if (group.room)
            group.members.remove(userId);
    }
}

// Keys are milliseconds times 1024, but at least 2 above the last one. At 1000 ms the first key is
// 1024000 and the next in that millisecond 1024002. A message dated in the past also gets a key
// above the last, so it sorts by when it was stored and not by its time.
quint64 VDevImStore::nextKey(qint64 timeMs)
{
    const qint64 at = timeMs > 0 ? timeMs : QDateTime::currentMSecsSinceEpoch();
    const quint64 now = static_cast<quint64>(at) * 1024;
    m_lastKey = qMax(m_lastKey + 2, now);
    return m_lastKey;
}

// Both directions of a one-to-one talk must give the same thread: "10004" to "10002" and back are
// both "c:10002|10004". The comparison is by text, which is enough for a fixed order. For a group
// the first id does not matter, and the prefixes keep groups and users with equal ids apart.
QString VDevImStore::storageKey(int convType, const QString& a, const QString& b)
{
    if (convType == kGroup)
        return QStringLiteral("g:") + b;
    return QStringLiteral("c:") + qMin(a, b) + QLatin1Char('|') + qMax(a, b);
}

// Lists the conversation and counts the message: with 3 unread, an unread message makes 4 and one
// of the user's own leaves 3. hidden_up_to is left alone, so a removed conversation comes back
// with its newer messages only.
void VDevImStore::book(const QString& userId, int convType, const QString& convId, bool unread)
{
    m_db.exec(
        QStringLiteral("INSERT INTO im_views (user_id, conv_type, conv_id, unread, listed) VALUES (?, ?, ?, ?, 1) "
                       "ON CONFLICT (user_id, conv_type, conv_id) DO UPDATE SET listed = 1, "
                       "unread = unread + excluded.unread"),
        { userId, convType, convId, unread ? 1 : 0 });
}

VDevImStore::View VDevImStore::view(const QString& userId, int convType, const QString& convId) const
{
    View found;
    found.convType = convType;
    found.convId = convId;
    const QList<QVariantList> rows = m_db.rows(
        QStringLiteral("SELECT unread, hidden_up_to, listed FROM im_views WHERE user_id = ? AND conv_type = ? "
                       "AND conv_id = ?"),
        { userId, convType, convId });
    if (!rows.isEmpty()) {
        found.unread = rows.constFirst().at(0).toULongLong();
        found.hiddenUpTo = rows.constFirst().at(1).toULongLong();
        found.listed = rows.constFirst().at(2).toBool();
    }
    return found;
}

// Gives the message its key, writes it and returns it with the elements as passed in, without the
// marker. Key 0 in the result means it was not kept and must not be delivered. The key drawn for
// it is not handed out again, so gaps between keys are normal.
VDevImStore::Message VDevImStore::store(int convType, const QString& from, const QString& to, const QJsonArray& elems,
                                        const StoreOptions& options)
{
    Message msg;
    msg.key = nextKey(options.timeMs);
    msg.convType = convType;
    msg.from = from;
    msg.to = to;
    // The option is in milliseconds, the message time in seconds: 1500 becomes 1.
    msg.time = options.timeMs > 0 ? options.timeMs / 1000 : QDateTime::currentSecsSinceEpoch();
    msg.elems = elems;
    msg.senderCloaked = options.senderCloaked;
    const Group* target = convType == kGroup ? group(to) : nullptr;
    msg.room = target && target->room;
    if (msg.room) {
        if (!keepRoomLine(msg)) {
            msg.key = 0;
            return msg;
        }
        QList<Message>& lines = m_roomLines[to];
        lines.append(msg);
        // The same bound as the DELETE in keepRoomLine, so memory and table hold the same lines.
        while (lines.size() > kRoomLinesKept)
            lines.removeFirst();
        return msg;
    }
    if (options.senderOnly)
        msg.onlyFor = from;
    // The message and every participant's booking, at once.
    const bool written = m_db.transaction([&] {
        m_db.exec(QStringLiteral("INSERT INTO im_messages (msg_key, thread, conv_type, from_id, to_id, time, elems, "
                                 "only_for) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  { qint64(msg.key), storageKey(convType, from, to), convType, from, to, msg.time, keptElems(elems),
                    msg.onlyFor });
        // The target's view is not touched, so the target gets neither a listing nor an unread
        // count that would give the message away.
        if (options.senderOnly) {
            book(from, convType, to, false);
        } else if (convType == kC2C) {
            // Each side's view is named after the other side. In a message to oneself both calls
            // meet the same row, and the from != to test keeps it from counting as unread.
            book(from, kC2C, to, false);
            book(to, kC2C, from, options.unread && from != to);
        } else if (target) {
            for (const QString& member : target->members)
                book(member, kGroup, to, options.unread && member != from);
        }
        return true;
    });
    if (!written)
        msg.key = 0;
    return msg;
}

// Who may be told of a stored message. A message to oneself gives one recipient, as the set merges
// the two ids; a group that is unknown by now gives none.
QSet<QString> VDevImStore::recipients(const Message& msg) const
{
    if (!msg.onlyFor.isEmpty())
        return { msg.onlyFor };
    if (msg.convType == kC2C)
        return { msg.from, msg.to };
    const Group* target = group(msg.to);
    return target ? target->members : QSet<QString>();
}

// For requests without a usable type: the id counts as a group only while the user is a member of
// it, otherwise as a user.
int VDevImStore::resolveType(const QString& userId, const QString& convId, int convType) const
{
    if (convType == kC2C || convType == kGroup)
        return convType;
    const Group* found = group(convId);
    return found && found->members.contains(userId) ? kGroup : kC2C;
}

// One page of the thread as this user sees it, oldest first: above the removal bound, below
// beforeKey (0 starts at the newest) and without messages kept for someone else. Room lines are in
// another table and do not appear.
VDevImStore::Page VDevImStore::history(const QString& userId, int convType, const QString& convId, quint64 beforeKey,
                                       int count) const
{
    Page page;
    const int wanted = qMax(1, count);
    const quint64 hiddenUpTo = view(userId, convType, convId).hiddenUpTo;
    // One more than asked tells whether older ones are left.
    QList<QVariantList> rows = m_db.rows(
        QStringLiteral("SELECT ") + kMessageColumns
            + QStringLiteral(" FROM im_messages WHERE thread = ? AND msg_key > ? AND (? = 0 OR msg_key < ?) "
                             "AND (only_for = '' OR only_for = ?) ORDER BY msg_key DESC LIMIT ?"),
        { storageKey(convType, userId, convId), qint64(hiddenUpTo), qint64(beforeKey), qint64(beforeKey), userId,
          qint64(wanted) + 1 });
    // With 20 wanted, 21 are asked for. If 21 come, older ones are left and the last row, the
    // oldest in this descending order, is dropped; 20 or fewer mean the start has been reached.
    page.complete = rows.size() <= wanted;
    if (!page.complete)
        rows.removeLast();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        page.msgs.append(messageOf(*it, m_ownBase));
    return page;
}

QList<VDevImStore::Conv> VDevImStore::conversations(const QString& userId) const
{
    QList<Conv> convs;
    for (const QVariantList& row :
         m_db.rows(QStringLiteral("SELECT conv_type, conv_id, unread FROM im_views WHERE user_id = ? AND listed = 1"),
                   { userId })) {
        Conv conv;
        conv.convType = row.at(0).toInt();
        conv.convId = row.at(1).toString();
        conv.unread = row.at(2).toULongLong();
        // A page of one is the newest message this user may see, which can differ from the other
        // side's. When none is visible, conv.last stays as constructed and the conversation is
        // still listed.
        const Page newest = history(userId, conv.convType, conv.convId, 0, 1);
        if (!newest.msgs.isEmpty())
            conv.last = newest.msgs.constFirst();
        convs.append(conv);
    }
    return convs;
}

quint64 VDevImStore::unread(const QString& userId, int convType, const QString& convId) const
{
    return view(userId, convType, convId).unread;
}

void VDevImStore::markRead(const QString& userId, int convType, const QString& convId)
{
    m_db.exec(QStringLiteral("UPDATE im_views SET unread = 0 WHERE user_id = ? AND conv_type = ? AND conv_id = ?"),
              { userId, convType, convId });
}

// Hides the conversation for this user alone; the messages stay for the others. It is listed again
// when book() runs for the next message.
void VDevImStore::remove(const QString& userId, int convType, const QString& convId)
{
    const Page newest = history(userId, convType, convId, 0, 1);
    // With nothing visible the old bound is kept. After a removal at key 5000, a second one finds
    // no newer message and writes 5000 again; a 0 here would bring the whole history back.
    const quint64 hiddenUpTo
        = newest.msgs.isEmpty() ? view(userId, convType, convId).hiddenUpTo : newest.msgs.constFirst().key;
    m_db.exec(QStringLiteral("INSERT INTO im_views (user_id, conv_type, conv_id, unread, hidden_up_to, listed) "
                             "VALUES (?, ?, ?, 0, ?, 0) ON CONFLICT (user_id, conv_type, conv_id) DO UPDATE SET "
                             "unread = 0, listed = 0, hidden_up_to = excluded.hidden_up_to"),
              { userId, convType, convId, qint64(hiddenUpTo) });
}

void VDevImStore::setBlocked(const QString& blockerId, const QString& blockedId, bool blocked)
{
    if (blocked)
        m_db.exec(QStringLiteral("INSERT OR IGNORE INTO black_lists (user_id, blocked_id) VALUES (?, ?)"),
                  { blockerId, blockedId });
    else
        m_db.exec(QStringLiteral("DELETE FROM black_lists WHERE user_id = ? AND blocked_id = ?"),
                  { blockerId, blockedId });
}

// Replaces the list in one transaction, so that no half-filled list is left. Repeated ids count
// once, and an empty list unblocks everyone.
void VDevImStore::setBlackList(const QString& blockerId, const QStringList& blocked)
{
    m_db.transaction([&] {
        m_db.exec(QStringLiteral("DELETE FROM black_lists WHERE user_id = ?"), { blockerId });
        for (const QString& id : blocked)
            setBlocked(blockerId, id, true);
        return true;
    });
}

// The direction matters: a row for one user blocking another says nothing about the reverse.
bool VDevImStore::isBlocked(const QString& blockerId, const QString& blockedId) const
{
    return m_db
        .value(QStringLiteral("SELECT 1 FROM black_lists WHERE user_id = ? AND blocked_id = ?"),
               { blockerId, blockedId }, 0)
        .toBool();
}

QStringList VDevImStore::blockedBy(const QString& blockerId) const
{
    QStringList ids;
    for (const QVariantList& row : m_db.rows(
             QStringLiteral("SELECT blocked_id FROM black_lists WHERE user_id = ? ORDER BY blocked_id"), { blockerId }))
        ids << row.at(0).toString();
    return ids;
}

// Messages and views go together, or conversations would stay listed and unread without content.
// m_lastKey is kept, so later messages still get higher keys.
void VDevImStore::clearC2C()
{
    m_db.transaction([&] {
        m_db.exec(QStringLiteral("DELETE FROM im_messages WHERE conv_type = ?"), { kC2C });
        return m_db.exec(QStringLiteral("DELETE FROM im_views WHERE conv_type = ?"), { kC2C });
    });
}

// Holds just the rooms whose switch was set; for a room missing here the caller has to choose the
// default.
QHash<QString, bool> VDevImStore::speakSwitches() const
{
    QHash<QString, bool> switches;
    for (const QVariantList& row : m_db.rows(QStringLiteral("SELECT room_id, speak_on FROM room_speak")))
        switches.insert(row.at(0).toString(), row.at(1).toBool());
    return switches;
}

bool VDevImStore::setSpeakSwitch(const QString& roomId, bool on)
{
    return m_db.exec(QStringLiteral("INSERT OR REPLACE INTO room_speak (room_id, speak_on) VALUES (?, ?)"),
                     { roomId, on });
}
