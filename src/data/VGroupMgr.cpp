#include "VGroupMgr.h"

#include "BroGroupCmd.h"
#include "ContactCmd.h"
#include "GroupCmd.h"
#include "KxPromiseError.h"
#include "VGroupWelcomelMgr.h"
#include "VImPort.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VReplySettle.h"
#include "vUserImageInfoManager.h"
#include "vUserListModel.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

template <class T> T* recordWithRoom(QVector<T>& list, const QString& roomId)
{
    const auto found
        = std::find_if(list.begin(), list.end(), [&roomId](const T& entry) { return entry.roomId == roomId; });
    return found == list.end() ? nullptr : &*found;
}

GroupInfo unionGroupFrom(const VProtoBufMessage& msg)
{
    GroupInfo info;
    info.roomId = msg.stringValue(QStringLiteral("roomId"));
    info.roomName = msg.stringValue(QStringLiteral("roomName"));
    info.headUrls = msg.getRepeatedString(QStringLiteral("headUrls"));
    info.unionId = msg.stringValue(QStringLiteral("unionId"));
    return info;
}

BroGroupInfo broGroupFrom(const VProtoBufMessage& msg)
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

VGroupMgr::VGroupMgr()
{
    QDir().mkpath(QStringLiteral("res/animation/"));
}

VGroupMgr::~VGroupMgr() = default;

bool VGroupMgr::isGroupId(const QString& id)
{
    return id.startsWith(QLatin1Char('G'));
}

bool VGroupMgr::getGroupInfo(GroupInfo& info) const
{
    for (const GroupInfo& entry : m_groups) {
        if ((!info.roomId.isEmpty() && info.roomId == entry.roomId)
            || (!info.unionId.isEmpty() && info.unionId == entry.unionId)) {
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

bool VGroupMgr::containsGroup(const QString& id) const
{
    if (isGroupId(id)) {
        GroupInfo group;
        group.roomId = id;
        return getGroupInfo(group);
    }
    BroGroupInfo group;
    group.roomId = id;
    return getBroGroupInfo(group);
}

void VGroupMgr::updateGroup(const GroupInfo& info)
{
    if (GroupInfo* stored = storedGroup(info.roomId)) {
        *stored = info;
        return;
    }
    fetchHeads(info.unionId, info.headUrls);
    m_groups.append(info);
    requestGroupData(info.roomId);
}

void VGroupMgr::updateBroGroup(const BroGroupInfo& info)
{
    if (BroGroupInfo* stored = storedBroGroup(info.roomId)) {
        *stored = info;
        return;
    }
    fetchHeads(info.roomId, info.headUrls);
    m_broGroups.append(info);
    requestGroupData(info.roomId);
}

void VGroupMgr::fetchHeads(const QString& key, const QStringList& urls) const
{
    for (const QString& url : urls) {
        QString full = url;
        vUserImageInfoManager::completeUrl(full);
        const QString path = vUserImageInfoManager::getUnionLogoPath(key, url);
        if (path.isEmpty() || QFileInfo::exists(path))
            continue;
        vUserImageInfoManager::downloadImageFile(path, full, true).fail([] {});
    }
}

void VGroupMgr::addToConversationList(const QString& id) const
{
    if (vUserListModel* model = VLiveSession::im().getGroupListModel())
        model->addUser(id);
}

GroupInfo* VGroupMgr::storedGroup(const QString& roomId)
{
    return recordWithRoom(m_groups, roomId);
}

GroupInfo* VGroupMgr::storedUnion(const QString& unionId)
{
    const auto found = std::find_if(m_groups.begin(), m_groups.end(),
                                    [&unionId](const GroupInfo& entry) { return entry.unionId == unionId; });
    return found == m_groups.end() ? nullptr : &*found;
}

BroGroupInfo* VGroupMgr::storedBroGroup(const QString& roomId)
{
    return recordWithRoom(m_broGroups, roomId);
}

void VGroupMgr::setRetryPauseMs(int ms)
{
    m_retryPauseMs = ms;
}

// Every call empties both lists and sends; lookups fail until a reply is
// read. Each failure asks again after a short fixed pause (at once would
// hammer a failing server), without a log line.
void VGroupMgr::requestMyGroups()
{
    m_groups.clear();
    m_broGroups.clear();
    const QPointer<VGroupMgr> self(this);
    ContactCmd_getMyGroupInfoForContact()
        .then(this,
              [self](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  if (reply.pbMsg)
                      self->readMyGroups(*reply.pbMsg);
              })
        .fail(this, [this] { QTimer::singleShot(m_retryPauseMs, this, &VGroupMgr::retryMyGroups); });
}

void VGroupMgr::retryMyGroups()
{
    ++m_retriesSent;
    requestMyGroups();
}

void VGroupMgr::readMyGroups(VProtoBufMessage& reply)
{
    for (const VProtoMsgPtr& entry : reply.getMutableRepeatedPtrField(QStringLiteral("groups"))) {
        if (!entry)
            continue;
        const QString roomId = entry->stringValue(QStringLiteral("roomId"));
        if (isGroupId(roomId))
            updateGroup(unionGroupFrom(*entry));
        else
            updateBroGroup(broGroupFrom(*entry));
        addToConversationList(roomId);
    }
}

void VGroupMgr::requestGroupData(const QString& id)
{
    if (isGroupId(id)) {
        GroupInfo group;
        group.roomId = id;
        if (getGroupInfo(group))
            requestUnionData(group);
    } else {
        BroGroupInfo group;
        group.roomId = id;
        getBroGroupInfo(group);
        requestBroData(group);
    }
    emit signalUpdate(id);
}

void VGroupMgr::onGroupReply(const QtPromise::QPromise<KxServerResponse>& request, const QString& logName,
                             std::function<void(VGroupMgr&, VProtoBufMessage&)> read)
{
    const QPointer<VGroupMgr> self(this);
    request
        .then(this,
              [self, read](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  if (!reply.pbMsg)
                      throw QStringLiteral("ProtoMessage为空，status = %1!").arg(reply.code);
                  read(*self, *reply.pbMsg);
              })
        .fail([logName](const KxPromiseError& error) {
            qInfo().noquote() << logName + QStringLiteral(" fail") << error.message() << error.code();
        })
        .fail([logName](const QString& text) { qInfo().noquote() << logName + QStringLiteral("失败: ") + text; })
        .fail([] {});
}

void VGroupMgr::requestUnionData(const GroupInfo& group)
{
    const QString roomId = group.roomId;
    const QString unionId = group.unionId;
    onGroupReply(GroupCmd_getGroupPage(unionId, roomId), QStringLiteral("GroupCmd_getGroupPage"),
                 [roomId](VGroupMgr& self, VProtoBufMessage& reply) { self.readGroupPage(roomId, reply); });
    onGroupReply(GroupCmd_getGroupInfo(unionId, roomId), QStringLiteral("GroupCmd_getGroupInfo"),
                 [roomId](VGroupMgr& self, VProtoBufMessage& reply) { self.readGroupInfo(roomId, reply); });
    onGroupReply(GroupCmd_getUnionLiveingList(unionId, 1), QStringLiteral("GroupCmd_getUnionLiveingList"),
                 [unionId](VGroupMgr& self, VProtoBufMessage& reply) { self.readLiveList(unionId, reply); });
}

void VGroupMgr::requestBroData(const BroGroupInfo& group)
{
    const QString roomId = group.roomId;
    onGroupReply(BroGroupCmd_getBroGroupChatPage(roomId), QStringLiteral("BroGroupCmd_getBroGroupChatPage"),
                 [roomId](VGroupMgr& self, VProtoBufMessage& reply) { self.readChatPage(roomId, reply); });
    onGroupReply(BroGroupCmd_getInRoomMemberList(roomId), QStringLiteral("BroGroupCmd_getInRoomMemberList"),
                 [roomId](VGroupMgr& self, VProtoBufMessage& reply) { self.readInRoomMembers(roomId, reply); });
    onGroupReply(BroGroupCmd_getBroGroupMemberList(roomId), QStringLiteral("BroGroupCmd_getBroGroupMemberList"),
                 [roomId](VGroupMgr& self, VProtoBufMessage& reply) { self.readMemberList(roomId, reply); });
}

void VGroupMgr::reloadForHeads(const QString& roomId, int urlCount, int memberCount)
{
    if (urlCount == memberCount || urlCount >= 4)
        return;
    const QPair<int, int> counts(urlCount, memberCount);
    const auto done = m_headReloadPairs.constFind(roomId);
    if (done != m_headReloadPairs.cend() && *done == counts)
        return;
    m_headReloadPairs.insert(roomId, counts);
    requestMyGroups();
}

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

QString VGroupMgr::percentDecode(const QString& text) const
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8(), '%'));
}
