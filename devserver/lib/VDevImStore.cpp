#include "VDevImStore.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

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

bool VDevImStore::isValidId(const QString& id)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_@#.\\-]{1,64}$"));
    return re.match(id).hasMatch();
}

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
    for (const QJsonValue& value : doc.array()) {
        const QJsonObject o = value.toObject();
        const QString id = o.value(QStringLiteral("groupId")).toString();
        if (!isValidId(id) || isRoomId(id)) {
            qWarning().noquote() << "devserver: skipped an IM group with a bad id";
            continue;
        }
        QStringList members;
        for (const QJsonValue& member : o.value(QStringLiteral("members")).toArray())
            members.append(member.toVariant().toString());
        addGroup(id, o.value(QStringLiteral("name")).toString(), members);
        m_groups[id].allMuted = o.value(QStringLiteral("fullForbid")).toBool()
                                || o.value(QStringLiteral("broGroup")).toObject().value(QStringLiteral("isAllForbid")).toBool();
    }
    return true;
}

void VDevImStore::setRoomIds(const QSet<QString>& roomIds)
{
    m_roomIds = roomIds;
}

bool VDevImStore::isRoomId(const QString& groupId) const
{
    return (groupId.startsWith(QLatin1String("LP")) && groupId.size() > 2) || m_roomIds.contains(groupId);
}

void VDevImStore::addGroup(const QString& groupId, const QString& name, const QStringList& members)
{
    Group& group = m_groups[groupId];
    group.name = name;
    group.room = isRoomId(groupId);
    for (const QString& member : members) {
        if (isValidId(member))
            group.members.insert(member);
    }
}

VDevImStore::Group* VDevImStore::group(const QString& groupId)
{
    const auto it = m_groups.find(groupId);
    return it == m_groups.end() ? nullptr : &it.value();
}

const VDevImStore::Group* VDevImStore::group(const QString& groupId) const
{
    const auto it = m_groups.constFind(groupId);
    return it == m_groups.constEnd() ? nullptr : &it.value();
}

VDevImStore::Group* VDevImStore::roomGroup(const QString& groupId)
{
    if (!isRoomId(groupId) || !isValidId(groupId))
        return nullptr;
    Group& group = m_groups[groupId];
    group.room = true;
    return &group;
}

bool VDevImStore::leaveGroup(const QString& userId, const QString& groupId)
{
    Group* found = group(groupId);
    if (!found || !found->members.remove(userId))
        return false;
    if (!found->room) {
        auto views = m_views.find(userId);
        if (views != m_views.end())
            views->remove(viewKey(kGroup, groupId));
    }
    return true;
}

void VDevImStore::leaveRooms(const QString& userId)
{
    for (Group& group : m_groups) {
        if (group.room)
            group.members.remove(userId);
    }
}

quint64 VDevImStore::nextKey(qint64 timeMs)
{
    const qint64 at = timeMs > 0 ? timeMs : QDateTime::currentMSecsSinceEpoch();
    const quint64 now = static_cast<quint64>(at) * 1024;
    m_lastKey = qMax(m_lastKey + 2, now);
    return m_lastKey;
}

QString VDevImStore::storageKey(int convType, const QString& a, const QString& b)
{
    if (convType == kGroup)
        return QStringLiteral("g:") + b;
    return QStringLiteral("c:") + qMin(a, b) + QLatin1Char('|') + qMax(a, b);
}

QString VDevImStore::viewKey(int convType, const QString& convId)
{
    return QString::number(convType) + QLatin1Char(':') + convId;
}

void VDevImStore::book(const QString& userId, int convType, const QString& convId, bool unread)
{
    View& view = m_views[userId][viewKey(convType, convId)];
    view.convType = convType;
    view.convId = convId;
    view.listed = true;
    if (unread)
        ++view.unread;
}

VDevImStore::Message VDevImStore::store(int convType, const QString& from, const QString& to, const QJsonArray& elems,
                                        const StoreOptions& options)
{
    Message msg;
    msg.key = nextKey(options.timeMs);
    msg.convType = convType;
    msg.from = from;
    msg.to = to;
    msg.time = options.timeMs > 0 ? options.timeMs / 1000 : QDateTime::currentSecsSinceEpoch();
    msg.elems = elems;
    const Group* target = convType == kGroup ? group(to) : nullptr;
    msg.room = target && target->room;
    if (msg.room) {
        QList<Message>& lines = m_roomLines[to];
        lines.append(msg);
        while (lines.size() > kRoomLinesKept)
            lines.removeFirst();
        return msg;
    }
    if (options.senderOnly)
        msg.onlyFor = from;
    m_history[storageKey(convType, from, to)].append(msg);
    if (options.senderOnly) {
        book(from, convType, to, false);
    } else if (convType == kC2C) {
        book(from, kC2C, to, false);
        book(to, kC2C, from, options.unread && from != to);
    } else if (target) {
        for (const QString& member : target->members)
            book(member, kGroup, to, options.unread && member != from);
    }
    return msg;
}

QSet<QString> VDevImStore::recipients(const Message& msg) const
{
    if (!msg.onlyFor.isEmpty())
        return {msg.onlyFor};
    if (msg.convType == kC2C)
        return {msg.from, msg.to};
    const Group* target = group(msg.to);
    return target ? target->members : QSet<QString>();
}

int VDevImStore::resolveType(const QString& userId, const QString& convId, int convType) const
{
    if (convType == kC2C || convType == kGroup)
        return convType;
    const Group* found = group(convId);
    return found && found->members.contains(userId) ? kGroup : kC2C;
}

VDevImStore::Page VDevImStore::history(const QString& userId, int convType, const QString& convId,
                                       quint64 beforeKey, int count) const
{
    Page page;
    const QList<Message> all = m_history.value(storageKey(convType, userId, convId));
    const View view = m_views.value(userId).value(viewKey(convType, convId));
    QList<Message> visible;
    for (const Message& msg : all) {
        if (msg.key > view.hiddenUpTo && (beforeKey == 0 || msg.key < beforeKey)
            && (msg.onlyFor.isEmpty() || msg.onlyFor == userId))
            visible.append(msg);
    }
    const int first = qMax(0, visible.size() - qMax(1, count));
    page.msgs = visible.mid(first);
    page.complete = first == 0;
    return page;
}

QList<VDevImStore::Conv> VDevImStore::conversations(const QString& userId) const
{
    QList<Conv> convs;
    const QHash<QString, View> views = m_views.value(userId);
    for (const View& view : views) {
        if (!view.listed)
            continue;
        Conv conv;
        conv.convType = view.convType;
        conv.convId = view.convId;
        conv.unread = view.unread;
        const Page newest = history(userId, view.convType, view.convId, 0, 1);
        if (!newest.msgs.isEmpty())
            conv.last = newest.msgs.constFirst();
        convs.append(conv);
    }
    return convs;
}

quint64 VDevImStore::unread(const QString& userId, int convType, const QString& convId) const
{
    return m_views.value(userId).value(viewKey(convType, convId)).unread;
}

void VDevImStore::markRead(const QString& userId, int convType, const QString& convId)
{
    auto views = m_views.find(userId);
    if (views == m_views.end())
        return;
    auto view = views->find(viewKey(convType, convId));
    if (view != views->end())
        view->unread = 0;
}

void VDevImStore::remove(const QString& userId, int convType, const QString& convId)
{
    const Page newest = history(userId, convType, convId, 0, 1);
    View& view = m_views[userId][viewKey(convType, convId)];
    view.convType = convType;
    view.convId = convId;
    view.listed = false;
    view.unread = 0;
    if (!newest.msgs.isEmpty())
        view.hiddenUpTo = newest.msgs.constFirst().key;
}
