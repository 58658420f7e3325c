/*
 * Sends room, union, channel and live-user requests and copies the replies into the manager's
 * rooms, members and users. A full member load first asks for the online count, then fetches pages
 * one after another, carrying the collected user ids down the promise chain to the caller. A
 * refused count or member reply rejects that promise, whereas refusals on the union, channel and
 * live-user paths are dropped or only logged. The request methods deal with guards and ordering,
 * and the read methods they call do the parsing and storing.
 */
#include "vRoomInfoManager.h"

#include "ChannelCmd.h"
#include "KxPromiseError.h"
#include "LiveRoomCmd.h"
#include "RoomCmd.h"
#include "UnionCmd.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "VLiveSession.h"
#include "vRoomInfo.h"
#include "vRoomUserInfo.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

namespace {

constexpr int kChannelListType = 32;
constexpr int kOnlinesType = 4;

QString configuredRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

// Rounds up to whole pages: a count equal to kMemberPageSize gives 1, one more gives 2. Dividing
// first avoids the overflow that adding to a count near INT_MAX would cause.
int pageCount(int count)
{
    if (count <= 0)
        return 0;
    return count / vRoomInfoManager::kMemberPageSize + (count % vRoomInfoManager::kMemberPageSize ? 1 : 0);
}

// A refusal rejects with the reply's own text and code.
void checkRoomReply(const KxServerResponse& reply)
{
    // Thrown inside a promise handler, this becomes a rejection, so the handlers chained after it
    // are skipped and no further page is requested.
    if (reply.code != KxResultCode::Success)
        throw KxPromiseError(reply.text, reply.code);
}

QtPromise::QPromise<QStringList> resolvedIds(const QStringList& ids = {})
{
    return QtPromise::QPromise<QStringList>::resolve(ids);
}

} // namespace

// Fetches count members after the first start ones and resolves with their ids in reply order. The
// pages run in sequence, so a failed page rejects the whole promise, though members read from
// earlier pages stay stored.
QtPromise::QPromise<QStringList> vRoomInfoManager::requestRoomMembers(const QString& roomId, int start, int count)
{
    // An already resolved empty list seeds the chain, so a count of zero or less resolves with no
    // ids and sends nothing.
    auto chain = resolvedIds();
    const int pages = pageCount(count);
    for (int page = 0; page < pages; ++page) {
        // Positions count from 1: with start 0 the first page begins at 1 and the second at
        // kMemberPageSize + 1.
        const int first = start + kMemberPageSize * page + 1;
        chain = chain.then(this, [this, roomId, first](const QStringList& ids) {
            // Returning the inner promise makes the next page wait until this reply has been read;
            // ids holds what the earlier pages collected.
            return RoomCmd_getOnlineMembers(roomId, first, first + kMemberPageSize)
                .then(this, [this, roomId, ids](const KxServerResponse& reply) {
                    return readMemberPage(roomId, reply, ids);
                });
        });
    }
    qInfo() << "开始获取房间成员" << roomId << start << count;
    return chain;
}

// Takes ids by value, appends this page's users and returns the longer list for the next page. Ids
// are not checked for duplicates, so a member reported on two pages appears twice.
QStringList vRoomInfoManager::readMemberPage(const QString& roomId, const KxServerResponse& reply, QStringList ids)
{
    checkRoomReply(reply);
    if (!reply.pbMsg)
        return ids;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("members"))) {
        if (!entry)
            continue;
        const QString userId = entry->stringValue(QStringLiteral("memberId"));
        users->addMemberInfo(entry);
        // Looked up after addMemberInfo so that it sees whatever that call stored; a user still
        // unknown is skipped.
        if (const auto user = users->getUserInfo(userId))
            user->setHeadFrameId(entry);
        addOnlineUser(roomId, userId);
        // The same order holds here: addOnlineUser comes first, then the member record is fetched
        // and filled. A reply without jobId gives 30, the value a new vRoomUserInfo starts with.
        if (const auto member = getRoomUserInfo(roomId, userId)) {
            member->jobId = int(entry->intValue(QStringLiteral("jobId"), 30));
            member->score = entry->intValue(QStringLiteral("score"), 0);
        }
        ids << userId;
        VHeadStampDataMgr::getInstance()->readHeadStamp(userId, entry.data());
    }
    return ids;
}

// Continues a list that has already been started: with 40 known users the next request begins at
// position 41. An empty list resolves at once, unlike in refreshOnlineUsers, which then loads from
// position 1.
QtPromise::QPromise<QStringList> vRoomInfoManager::fetchMoreMembers(const QString& roomId, int increase)
{
    if (roomId.isEmpty() || increase <= 0)
        return resolvedIds();
    const QVector<QString> ids = getOnlineUserIds(roomId);
    if (ids.isEmpty())
        return resolvedIds();
    return requestRoomMembers(roomId, ids.size(), qMin(increase, kMaxMemberIncrease));
}

QtPromise::QPromise<QStringList> vRoomInfoManager::refreshOnlineUsers(const QString& roomId, int count)
{
    if (roomId.isEmpty() || count <= 0)
        return resolvedIds();
    return requestRoomMembers(roomId, getOnlineUserIds(roomId).size(), qMin(count, kMaxMemberIncrease));
}

// Loads the member list from the start, sized by the online count the server reports. The promise
// resolves with the ids of all pages, or with none when that count is zero.
QtPromise::QPromise<QStringList> vRoomInfoManager::requestOnlines(const QString& roomId, bool clearFirst)
{
    if (roomId.isEmpty()) {
        qInfo() << "请求更新房间成员列表错误，roomId为空";
        return resolvedIds();
    }
    return RoomCmd_getOnlines(roomId, kOnlinesType)
        .then(this, [this, roomId](const KxServerResponse& reply) { return readOnlineCount(roomId, reply); })
        .then(this, [this, roomId, clearFirst](int online) {
            // This test comes before the clear, so a count of zero leaves the present list as it
            // is.
            if (online <= 0)
                return resolvedIds();
            // Clearing waits for a good count reply; if that request is refused, the old members
            // are still there.
            if (clearFirst)
                clearRoomMembers(roomId);
            return requestRoomMembers(roomId, 0, online);
        });
}

int vRoomInfoManager::readOnlineCount(const QString& roomId, const KxServerResponse& reply)
{
    checkRoomReply(reply);
    if (!reply.pbMsg) {
        qInfo() << "房间成员列表空";
        return 0;
    }
    QVector<int> datas;
    reply.pbMsg->getRepeatedInt32(QStringLiteral("datas"), datas);
    if (datas.isEmpty())
        return 0;
    // The first number in datas is the online count; it is stored in the room if the room is known
    // and returned to size the paging.
    const int online = datas.first();
    if (const auto room = getRoomInfo(roomId))
        room->setOnlineCount(online);
    return online;
}

void vRoomInfoManager::requestUnionCuteInfo(const QString& unionId)
{
    if (unionId.isEmpty())
        return;
    // This then has no context object, so the QPointer keeps a late reply from reaching a
    // destroyed manager.
    const QPointer<vRoomInfoManager> self(this);
    UnionCmd_getUnionCuteInfo(unionId).then([self, unionId](const KxServerResponse& reply) {
        if (self)
            self->readUnionCuteInfo(unionId, reply);
    });
}

void vRoomInfoManager::readUnionCuteInfo(const QString& unionId, const KxServerResponse& reply)
{
    if (reply.code != KxResultCode::Success) {
        qInfo() << "获取公会id靓号失败" << unionId << reply.code << reply.text;
        return;
    }
    if (!reply.pbMsg)
        return;
    const QString cuteNumber = reply.pbMsg->stringValue(QStringLiteral("cuteNumber"));
    const QString type = reply.pbMsg->stringValue(QStringLiteral("type"));
    const QString icon = reply.pbMsg->stringValue(QStringLiteral("icon"));
    m_unionCuteNumbers.insert(unionId, cuteNumber);
    vUserImageInfoManager::getInstance()->setImageUrl(unionId, icon, E_LoadImage_CuteIcon);
    // Emitted after both the number and the icon URL are stored, so a directly connected slot can
    // read them at once.
    emit sigUnionCuteInfoUpdate(unionId);
    qInfo() << "设置公会靓号" << unionId << cuteNumber << type << icon;
}

// One flag covers all unions: while a request is running, a call for any union resolves at once
// without sending. A resolved promise therefore does not prove that the list was loaded.
QtPromise::QPromise<void> vRoomInfoManager::requestChannelList(const QString& unionId)
{
    if (unionId.isEmpty() || !m_channelListGate)
        return QtPromise::QPromise<void>::resolve();
    m_channelListGate = false;
    return ChannelCmd_getFunUnionChannelList(unionId, kChannelListType, 0)
        .then(
            this, [this, unionId](const KxServerResponse& reply) { readChannelList(unionId, reply); },
            [unionId] { qInfo().noquote() << QStringLiteral("请求频道列表失败===>%1 unknown error").arg(unionId); })
        .finally([self = QPointer<vRoomInfoManager>(this)] {
            if (self)
                self->m_channelListGate = true;
        })
        .fail([] {}); // only a manager gone meanwhile
}

void vRoomInfoManager::readChannelList(const QString& unionId, const KxServerResponse& reply)
{
    if (reply.code != KxResultCode::Success) {
        qInfo().noquote()
            << QStringLiteral("请求频道列表失败===>%1 %2 %3").arg(unionId, QString::number(reply.code), reply.text);
        return;
    }
    if (!reply.pbMsg)
        return;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("channelInfo"))) {
        if (entry)
            readChannel(*entry);
    }
}

// Updates a room the manager already has and ignores unknown ones. Fields absent from the entry
// keep their present value, so a partial entry does not reset the rest.
void vRoomInfoManager::readChannel(const VProtoBufMessage& entry)
{
    const QString roomId = entry.stringValue(QStringLiteral("roomId"));
    const auto room = getRoomInfo(roomId);
    if (!room)
        return;
    if (entry.hasField(QStringLiteral("roomName")))
        room->setRoomName(QUrl::fromPercentEncoding(entry.stringValue(QStringLiteral("roomName")).toUtf8()));
    if (entry.hasField(QStringLiteral("online")))
        room->setOnlineCount(int(entry.intValue(QStringLiteral("online"))));
    if (entry.hasField(QStringLiteral("needPwd")))
        room->setNeedPwd(entry.boolValue(QStringLiteral("needPwd")));
    if (entry.hasField(QStringLiteral("vistorChannel")))
        room->setVistorChannel(entry.boolValue(QStringLiteral("vistorChannel")));
    if (entry.hasField(QStringLiteral("open")))
        room->setOpen(entry.boolValue(QStringLiteral("open")));
    if (entry.hasField(QStringLiteral("anchorHeadUrl")))
        room->setAnchorHeadUrl(entry.stringValue(QStringLiteral("anchorHeadUrl")));
    addOnlineUser(roomId, QString());
}

QtPromise::QPromise<void> vRoomInfoManager::requestRoomLiveUser()
{
    const QString roomId = configuredRoomId();
    if (VLiveSession::getInstance()->roomType != 2 || roomId.isEmpty())
        return QtPromise::QPromise<void>::resolve();
    return LiveRoomCmd_getLiveRoomLiveList(roomId)
        .timeout(m_liveUserTimeoutMs, QtPromise::QPromiseTimeoutException())
        .then(this, [this, roomId](const KxServerResponse& reply) { readLiveUser(roomId, reply); })
        .fail([] {}); // a late or lost answer only skips this check
}

// Checks the room type and configured room again, because either may have changed while the
// request was under way; an answer for a room already left is dropped.
void vRoomInfoManager::readLiveUser(const QString& roomId, const KxServerResponse& reply)
{
    VLiveSession* live = VLiveSession::getInstance();
    if (reply.code != KxResultCode::Success || !reply.pbMsg || live->roomType != 2 || configuredRoomId() != roomId)
        return;
    const QString liveUserId = reply.pbMsg->stringValue(QStringLiteral("liveUserId"));
    const QString current = live->getCurrentRoomId();
    qInfo() << "delay request anchor id" << current << liveUserId;
    // An unchanged id does nothing, so repeated checks do not process the same broadcast again.
    if (current != liveUserId)
        live->processUpLiveBroadcast(liveUserId);
}
