/*
 * Keeps the user's two kinds of group records in separate vectors and answers lookups from them.
 * requestMyGroups sends the contact request, sorts the groups of the reply into the vectors by the
 * first letter of their room id, and then emits sigGroupsUpdated. Updates merge by room id, and no
 * method here removes a record.
 */
#include "VGroupMgr.h"

#include "ContactCmd.h"
#include "VInstanceOwner.h"
#include "VGroupWelcomelMgr.h"
#include "VReplySettle.h"

#include <QPointer>

#include <algorithm>

namespace {

// Entries match on the room id alone. A replaced record keeps its position, so the list stays in
// order of first arrival.
template<class T>
void replaceOrAppend(QVector<T>& list, const T& info)
{
    const auto found =
        std::find_if(list.begin(), list.end(), [&info](const T& entry) { return entry.roomId == info.roomId; });
    if (found == list.end())
        list.append(info);
    else
        *found = info;
}

GroupInfo readGroup(const VProtoBufMessage& msg)
{
    GroupInfo info;
    info.roomId = msg.stringValue(QStringLiteral("roomId"));
    info.roomName = msg.stringValue(QStringLiteral("roomName"));
    info.headUrls = msg.getRepeatedString(QStringLiteral("headUrls"));
    info.unionId = msg.stringValue(QStringLiteral("unionId"));
    return info;
}

BroGroupInfo readBroGroup(const VProtoBufMessage& msg)
{
    BroGroupInfo info;
    info.roomId = msg.stringValue(QStringLiteral("roomId"));
    info.roomName = msg.stringValue(QStringLiteral("roomName"));
    info.nameplate = msg.stringValue(QStringLiteral("nameplate"));
    info.headUrls = msg.getRepeatedString(QStringLiteral("headUrls"));
    return info;
}

} // namespace

VGroupMgr* VGroupMgr::getInstance()
{
    return VInstanceOwner::instance<VGroupMgr>();
}

VGroupMgr::VGroupMgr() = default;

VGroupMgr::~VGroupMgr() = default;

bool VGroupMgr::isGroupId(const QString& id)
{
    return id.startsWith(QLatin1Char('G'));
}

// The first letter picks the list: G12 is looked up among the union groups, 12 among the brothers
// groups. The getters take a record as their query, so one is made with just the room id set.
bool VGroupMgr::containsGroup(const QString& id) const
{
    if (isGroupId(id)) {
        GroupInfo info;
        info.roomId = id;
        return getGroupInfo(info);
    }
    BroGroupInfo info;
    info.roomId = id;
    return getBroGroupInfo(info);
}

// Only the exact values 1, 2, 4 and 8 have an icon; a sum such as 3 reaches the default and gives
// an empty string.
QString VGroupMgr::getRoleIcon(const int& memberType, const bool& asPath)
{
    QString name;
    switch (memberType) {
    case 1:
        name = QStringLiteral("brogrouper");
        break;
    case 2:
        name = QStringLiteral("brogrouper_vice");
        break;
    case 4:
        name = QStringLiteral("sorvick");
        break;
    case 8:
        name = QStringLiteral("brogroup_user");
        break;
    default:
        return QString();
    }
    const QString path = QStringLiteral(":/BroGroup/BroGroup/%1.png").arg(name);
    return asPath ? path : QStringLiteral("<img src=\"%1\" style=\"vertical-align: top;\">").arg(path);
}

QString VGroupMgr::getRandomWelcome()
{
    return VGroupWelcomelMgr::getInstance()->getRandWelcome();
}

void VGroupMgr::updateGroup(const GroupInfo& info)
{
    replaceOrAppend(m_groups, info);
}

void VGroupMgr::updateBroGroup(const BroGroupInfo& info)
{
    replaceOrAppend(m_broGroups, info);
}

bool VGroupMgr::getGroupInfo(GroupInfo& info) const
{
    for (const GroupInfo& entry : m_groups) {
        // Empty ids never match, otherwise a query without a union id would hit the first record
        // that has none either. With both ids set, one match is enough and the earliest record
        // wins.
        if ((!info.roomId.isEmpty() && info.roomId == entry.roomId)
            || (!info.unionId.isEmpty() && info.unionId == entry.unionId)) {
            // The query record is overwritten whole on a match and left untouched when none is
            // found.
            info = entry;
            return true;
        }
    }
    return false;
}

bool VGroupMgr::getBroGroupInfo(BroGroupInfo& info) const
{
    for (const BroGroupInfo& entry : m_broGroups) {
        if (!info.roomId.isEmpty() && info.roomId == entry.roomId) {
            info = entry;
            return true;
        }
    }
    return false;
}

QtPromise::QPromise<void> VGroupMgr::requestMyGroups()
{
    // The reply may arrive after the manager is gone; the guarded pointer is null by then and the
    // handler returns at once.
    QPointer<VGroupMgr> self(this);
    auto request = ContactCmd_getMyGroupInfoForContact();
    return vSettleReply(request, QStringLiteral("getMyGroupInfoForContact"), [self](const KxServerResponse& reply) {
        if (!self || !reply.pbMsg)
            return;
        for (const VProtoMsgPtr& group : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("groups"))) {
            const QString roomId = group->stringValue(QStringLiteral("roomId"));
            if (isGroupId(roomId))
                self->updateGroup(readGroup(*group));
            else
                self->updateBroGroup(readBroGroup(*group));
        }
        // Emitted once after the loop, so listeners find the whole reply applied. A reply without
        // a message body returns earlier and sends no signal.
        emit self->sigGroupsUpdated();
    });
}
