// Union requests of the live manager: the notice board, accepting a member and
// the unions the user may go live in.
#include "VLiveMgr.h"

#include "E_LoadImageType.h"
#include "LiveRoomCmd.h"
#include "stUnionChannel.h"
#include "UnionGradeInfo.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "VUnionGradeModel.h"
#include "vUserImageInfoManager.h"

#include <QDebug>

namespace {
using QtPromise::QPromise;

// pcType of the union list: 1 for role 2, 2 for role 1, else 3.
int unionListPcType(int roleType)
{
    if (roleType == 2)
        return 1;
    return roleType == 1 ? 2 : 3;
}

// Builds one channel from a union entry. The familyId comes from the caller because it sits once
// in the reply body, not in each entry. Here the union's name is percent-decoded while the room
// names are taken as sent; compereUnionOf decodes neither.
stUnionChannel unionChannelOf(VProtoBufMessage& entry, const QString& familyId)
{
    stUnionChannel channel;
    channel.unionId = entry.stringValue(QStringLiteral("unionId"));
    channel.unionName = livePercentDecoded(entry.stringValue(QStringLiteral("unionName")));
    channel.familyId = familyId;
    channel.isMember = entry.boolValue(QStringLiteral("isMember"));
    for (const VProtoMsgPtr& room : entry.getMutableRepeatedPtrField(QStringLiteral("rooms"))) {
        channel.rooms.append(stUnionRoom { room->stringValue(QStringLiteral("roomId")),
                                           room->stringValue(QStringLiteral("roomName")),
                                           room->boolValue(QStringLiteral("needPwd")) });
    }
    return channel;
}
// A host's union with its rooms; the rooms' names and password flags go to the room cache.
stUnionChannel compereUnionOf(VProtoBufMessage& entry)
{
    stUnionChannel channel;
    channel.unionId = entry.stringValue(QStringLiteral("unionId"));
    channel.unionName = entry.stringValue(QStringLiteral("unionName"));
    // The -1 fallback keeps an entry without a jobId apart from one whose jobId is 0.
    channel.jobId = int(entry.intValue(QStringLiteral("jobId"), -1));
    for (const VProtoMsgPtr& room : entry.getMutableRepeatedPtrField(QStringLiteral("rooms"))) {
        const stUnionRoom item { room->stringValue(QStringLiteral("roomId")),
                                 room->stringValue(QStringLiteral("roomName")),
                                 room->boolValue(QStringLiteral("needPwd")) };
        channel.rooms.append(item);
        // Only rooms for which the manager returns a record are updated; a null record is skipped,
        // and the room still stays in the channel.
        if (const QSharedPointer<vRoomInfo> info = vRoomInfoManager::getInstance()->getRoomInfo(item.roomId)) {
            info->setNeedPwd(item.needPwd);
            info->setRoomName(item.roomName);
        }
    }
    return channel;
}

// Reads one grade entry and ties it to the avatar store. The userId has to be read first, because
// each image call below uses it as its key.
UnionGradeInfo unionGradeOf(const VProtoBufMessage& entry)
{
    UnionGradeInfo info;
    entry.getString(QStringLiteral("userId"), &info.userId);
    entry.getInt32(QStringLiteral("receivedMoney"), &info.receivedMoney);
    entry.getInt32(QStringLiteral("requireMoney"), &info.requireMoney);
    entry.getInt32(QStringLiteral("level"), &info.level);
    entry.getBool(QStringLiteral("isCurrentAnchor"), &info.isCurrentAnchor);
    info.nickName = livePercentDecoded(entry.stringValue(QStringLiteral("nickName")));
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (entry.hasField(QStringLiteral("headUrl"))) {
        info.headUrl = entry.stringValue(QStringLiteral("headUrl"));
        // The address is registered before the path lookup and the load request below, since those
        // two pass only the user and the image kind.
        images->setImageUrl(info.userId, info.headUrl, E_LoadImage_Avatar);
    }
    entry.getInt32(QStringLiteral("funlevel"), &info.funlevel);
    entry.getInt32(QStringLiteral("livelevel"), &info.livelevel);
    info.headPath = images->getImagePath(info.userId, E_LoadImage_Avatar);
    // The load is started but not waited for, so the grade is returned with whatever path is known
    // now. The empty handler drops a failed load, which therefore does not affect the grade.
    images->requestLoadImage(info.userId, E_LoadImage_Avatar, true).fail([]() {});
    return info;
}
} // namespace

QPromise<QString> VLiveMgr::getBlackboard(const QString& unionId)
{
    // An empty id never reaches the server: the caller gets a promise already rejected with code
    // 0.
    if (unionId.isEmpty()) {
        qInfo() << "getBlackboard unionId empty";
        return QPromise<QString>::reject(KxPromiseError(QStringLiteral("getBlackboard unionId empty"), 0));
    }
    auto request = liveSend(QStringLiteral("UnionCmd.getBlackboard"),
                            [unionId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("unionId"), unionId); });
    const auto read = [](const KxServerResponse& reply) {
        VProtoBufMessage& body = liveVettedOrText(reply);
        // A reply without "data" is a failure, but a present and empty text is a valid notice
        // board and resolves as such. The thrown QString is turned into a rejection by
        // liveSettleByKind.
        if (!body.hasField(QStringLiteral("data")))
            throw QStringLiteral("getBlackboard result no data");
        return body.stringValue(QStringLiteral("data"));
    };
    return liveSettleByKind<QString>(request, this, read,
                                     { QStringLiteral("getBlackboard fail1"), QStringLiteral("getBlackboard fail2 "),
                                       VLiveFailures::Text::AsKx, unionId });
}

// Sends the decision for one applicant, where pass carries accept or refuse in the same command.
// The reply is only checked through checkBoxed; nothing in the manager is updated, so a caller
// that shows the members has to refresh them itself.
QPromise<void> VLiveMgr::confirmUnion(const QString& unionId, const QString& memberId, bool pass)
{
    auto request = liveSend(QStringLiteral("UnionCmd.confirm"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("unionId"), unionId);
        msg.setString(QStringLiteral("memberId"), memberId);
        msg.setBool(QStringLiteral("pass"), pass);
    });
    return liveSettleByKind<void>(request, this, [this](const KxServerResponse& reply) { checkBoxed(reply); },
                                  { QStringLiteral("UnionCmd.confirm fail"), QString(), VLiveFailures::Text::Passed });
}

QPromise<void> VLiveMgr::getUnionChannelInfos()
{
    // Emptied before the request is sent, so readers see no unions until the reply has been read.
    unionChannels.clear();
    const auto read = [this](const KxServerResponse& reply) {
        // For this code the server's message is shown in a box before the reply is vetted; the
        // usual handling then goes on.
        if (reply.code == 244)
            showBox(promiseErrorMessage(reply));
        VProtoBufMessage& body = liveVettedOrText(reply);
        const QString familyId = body.stringValue(QStringLiteral("familyId"));
        for (const VProtoMsgPtr& entry : body.getMutableRepeatedPtrField(QStringLiteral("list")))
            unionChannels.append(unionChannelOf(*entry, familyId));
    };
    // A refusal also empties the list.
    return liveSettleByKind<void>(LiveRoomCmd_getUnionChannelInfos(unionListPcType(roleType)), this, read,
                                  { QStringLiteral("获取公会开播信息失败") })
        .fail([guard = QPointer<VLiveMgr>(this)](const KxPromiseError& e) {
            // The manager may be gone by now, so the member is reached through the guard.
            // Rethrowing keeps the promise rejected for the caller; without it the failure would
            // look like success.
            if (guard)
                guard->unionChannels.clear();
            throw e;
        });
}

// A refused code rejects; an empty reply keeps the list.
void VLiveMgr::onGetCompereUnionRoomInfosReply(const KxServerResponse& reply)
{
    vCheckCode(reply);
    if (!reply.pbMsg) {
        qInfo() << "主持获取公会列表空";
        return;
    }
    // The old list is dropped only once the reply has passed both tests above, so a failed refresh
    // does not lose it.
    unionChannels.clear();
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list")))
        unionChannels.append(compereUnionOf(*entry));
}

// Only a code-1 reply with a body changes the grades.
void VLiveMgr::onGetAnchorsLevelReply(const KxServerResponse& reply, bool flag)
{
    if (reply.code != KxResultCode::Success || !reply.pbMsg)
        return;
    QVector<UnionGradeInfo> grades;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("anchorsLevelList")))
        grades.append(unionGradeOf(*entry));
    // A successful reply with no entries clears the model, and flag plays no part in that case.
    if (grades.isEmpty())
        unionGradeModel->clear();
    else
        unionGradeModel->setGradeList(grades, flag);
}
