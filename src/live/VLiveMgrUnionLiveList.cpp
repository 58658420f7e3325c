// The live queue of a union live room: who is live, who waits, who applies.
#include "VLiveMgr.h"

#include "LiveRoomCmd.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "VLiveRequest.h"
#include "vUserInfoManager.h"

#include <QDebug>

namespace {
QString configured(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}
} // namespace

// Live list, then the applicants, then the room's fans-group name; each step
// sends the next. A refused step ends the chain and keeps what earlier ones stored.
void VLiveMgr::updateLiveRoomLiveList(int withAnchorInfo)
{
    LiveRoomCmd_getLiveRoomLiveList(currentRoomId)
        .then(this,
              [this, withAnchorInfo](const KxServerResponse& reply) {
                  readUnionLiveList(reply, withAnchorInfo != 0);
                  // A reply without a body is passed on unchanged instead of asking for the
                  // applicants. The next step then finds no body either, empties applyLiveList and
                  // still requests the room data.
                  return reply.pbMsg ? LiveRoomCmd_getApplyUnionLiveAnchorList(configured("roomId"))
                                     : QtPromise::QPromise<KxServerResponse>::resolve(reply);
              })
        .then(this,
              [this](const KxServerResponse& reply) {
                  readLiveApplicants(reply);
                  return LiveRoomCmd_getLiveRoomData(currentRoomId);
              })
        .then(this, [this](const KxServerResponse& reply) { readUnionLiveRoomData(reply); })
        .fail([](const KxServerResponse& reply) {
            qInfo() << "获取排播列表失败" << reply.code << promiseErrorMessage(reply);
        })
        .fail([] {}); // a refused step ends the chain
}

void VLiveMgr::readUnionLiveList(const KxServerResponse& reply, bool withAnchorInfo)
{
    // The code is checked before anything is stored, so a refused reply leaves the queue, the live
    // user and roomState as they were.
    vCheckCode(reply);
    if (!reply.pbMsg)
        return;
    VProtoBufMessage& body = *reply.pbMsg;
    liveList = body.getRepeatedString(QStringLiteral("liveList"));
    liveUserId = body.stringValue(QStringLiteral("liveUserId"));
    liveTime = int(body.intValue(QStringLiteral("liveTime")));
    const QString ownId = configured("userId");
    // Being live is tested first: 4 when the own user is live, even if also queued, 3 when only
    // queued, 2 when neither.
    roomState = liveUserId == ownId ? 4 : (liveList.contains(ownId) ? 3 : 2);
    VHeadStampDataMgr::getInstance()->readHeadStampList(liveList, &body);
    if (roomType != 2 || !withAnchorInfo)
        return;
    bool isSelf = false;
    const QString anchorId = getCurrentAnchorId(&isSelf);
    // The user info may arrive after the manager is gone, hence the QPointer. The same callable
    // serves success and failure, so the signal goes out either way while the manager lives.
    const auto shown = [guard = QPointer<VLiveMgr>(this), anchorId, isSelf] {
        if (guard)
            emit guard->sigShowUserInfoEx(anchorId, isSelf);
    };
    vUserInfoManager::getInstance()->requestUserInfo(anchorId, true, false, true).then(shown).fail(shown);
    emit sigUpdateFansGroupData();
}

void VLiveMgr::readLiveApplicants(const KxServerResponse& reply)
{
    vCheckCode(reply);
    // Cleared before the body test, so a reply without a body means no applicants, and listeners
    // are still told.
    applyLiveList.clear();
    if (reply.pbMsg)
        applyLiveList = reply.pbMsg->getRepeatedString(QStringLiteral("datas"));
    emit sigLiveListUpdated();
}

void VLiveMgr::readUnionLiveRoomData(const KxServerResponse& reply)
{
    vCheckCode(reply);
    if (!reply.pbMsg)
        return;
    // A reply without this field keeps the earlier group name.
    if (reply.pbMsg->hasField(QStringLiteral("fansGroupName")))
        fansGroupName = livePercentDecoded(reply.pbMsg->stringValue(QStringLiteral("fansGroupName")));
    emit sigOnlineMemberSort(QString());
}
