// The room's mic list, reloaded as a whole, and the open-mic state.
#include "VLiveMgr.h"

#include "VHeadStampDataMgr.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"

#include <QDebug>

namespace {
// Entries with this status go to the front of micUserIds and are the only ones that decide whether
// the mic is shown as video.
constexpr int kOnMicStatus = 2;
constexpr int kAudioMicType = 1;

MicListEntry micEntryOf(const VProtoBufMessage& element)
{
    MicListEntry entry;
    entry.userId = element.stringValue(QStringLiteral("userId"));
    entry.status = int(element.intValue(QStringLiteral("status")));
    entry.micTime = int(element.intValue(QStringLiteral("micTime")));
    entry.micType = int(element.intValue(QStringLiteral("micType")));
    entry.anchorForbidMic = element.boolValue(QStringLiteral("anchorForbidMic"));
    entry.isWarriorCloak = element.boolValue(QStringLiteral("isWarriorCloak"), true);
    return entry;
}
} // namespace

// A playback room has no live mic: nothing is sent while playback is set,
// which covers the room data load of a playback entry.
void VLiveMgr::updateLiveRoomMicList()
{
    if (playback)
        return;
    // Copied at the time of sending, so readMicList can compare it with the room that is current
    // when the reply arrives.
    const QString roomId = currentRoomId;
    getLiveRoomMicList(roomId)
        .then(this, [this, roomId](const KxServerResponse& reply) { readMicList(roomId, reply); })
        .fail(this, [this](const KxPromiseError& error) { onGetLiveRoomMicListFail(error); })
        .fail([](const QString& text) { qInfo().noquote() << text; })
        .fail([] {});
}

void VLiveMgr::readMicList(const QString& roomId, const KxServerResponse& reply)
{
    vCheckCode(reply);
    if (!reply.pbMsg)
        throw QStringLiteral("ProtoMessage is null, state = %1").arg(reply.code);
    // The list of a room the user has moved on from is dropped.
    if (roomId != currentRoomId)
        return;
    // Cleared only after the code, message and room checks, so a failed or outdated reply leaves
    // the previous list in place.
    micUserIds.clear();
    bool video = false;
    for (const VProtoMsgPtr& element : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
        const MicListEntry entry = micEntryOf(*element);
        if (entry.status == kOnMicStatus) {
            // Prepending puts users on the mic before those waiting and reverses their own order:
            // A on, C waiting, B on gives B, A, C. Waiting users keep the reply's order.
            micUserIds.prepend(entry);
            // One user on the mic with a type other than 1 is enough for video; later audio
            // entries do not reset it.
            video = video || entry.micType != kAudioMicType;
        } else {
            micUserIds.append(entry);
        }
        VHeadStampDataMgr::getInstance()->readHeadStamp(entry.userId, element.data());
    }
    connectMicVideo = video;
    // Sent on every reload, also when the state did not change. The list signal comes last, when
    // micUserIds and connectMicVideo are both up to date.
    if (video)
        emit sigShowConnectMicVideo();
    else
        emit sigHideConnectMicVideo();
    qDebug() << "麦序列表刷新成功";
    emit sigMicListUpdated();
}

void VLiveMgr::onGetLiveRoomMicListFail(const KxPromiseError& error)
{
    qDebug().noquote() << "麦序列表刷新失败" << error.message() << error.code();
}

QtPromise::QPromise<bool> VLiveMgr::getLiveRoomIsOpenMic(const QString& roomId)
{
    auto request = liveSend(QStringLiteral("LiveRoomCmd.getLiveRoomIsOpenMic"),
                            [roomId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
    // Resolves with the reply's "flag" and stores nothing in the manager.
    return liveSettleByKind<bool>(
        request, this,
        [](const KxServerResponse& reply) { return liveVettedOrText(reply).boolValue(QStringLiteral("flag")); }, {});
}
