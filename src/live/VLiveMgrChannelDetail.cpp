// Whether the user may enter a union's channel room: the user's job in the
// union, then the channel's own rules.
#include "VLiveMgr.h"

#include "stChannelDetail.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"

#include <QDebug>

namespace {

using QtPromise::QPromise;

// 2 closed to the user, 3 password asked, 1 open; 0 when the room is no
// channel of the union.
int channelEntryResult(VProtoBufMessage& list, const QString& roomId)
{
    for (const VProtoMsgPtr& channel : list.getMutableRepeatedPtrField(QStringLiteral("channels"))) {
        if (channel->stringValue(QStringLiteral("roomId")) != roomId)
            continue;
        const bool needPwd = channel->boolValue(QStringLiteral("needPwd"));
        const bool open = channel->boolValue(QStringLiteral("open"));
        const int jobId = channel->hasField(QStringLiteral("jobId"))
            ? static_cast<int>(channel->intValue(QStringLiteral("jobId")))
            : -1;
        if (!open && (jobId == 30 || jobId == 1000))
            return 2;
        if (needPwd && jobId > 8)
            return 3;
        return 1;
    }
    return 0;
}

} // namespace

// Never rejects: without an answer the room is "not a channel of the union".
QPromise<stChannelDetail> VLiveMgr::getChannelDetail(const QString& unionId, const QString& roomId)
{
    if (unionId.isEmpty() || isWhiteHorse)
        return QPromise<stChannelDetail>::resolve(stChannelDetail { roomId, unionId, 1, isWhiteHorse ? 0 : -1 });
    const stChannelDetail unknown { roomId, unionId, 0, -1 };
    const VLiveFill unionField
        = [unionId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("unionId"), unionId); };
    const VLiveFill listFields = [unionId](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("unionId"), unionId);
        msg.setInt32(QStringLiteral("type"), 32);
    };
    auto jobId = std::make_shared<int>(-1);
    return liveSend(QStringLiteral("UnionCmd.getUnionInfo"), unionField)
        .then([jobId](const KxServerResponse& reply) {
            if (reply.code == 1 && reply.pbMsg && reply.pbMsg->hasField(QStringLiteral("myJobId")))
                *jobId = static_cast<int>(reply.pbMsg->intValue(QStringLiteral("myJobId")));
        })
        .then([listFields] { return liveSend(QStringLiteral("ChannelCmd.getChannelList"), listFields); })
        .then([roomId, unionId, jobId](const KxServerResponse& reply) {
            if (reply.code != 1)
                qInfo() << "getChannelList fail" << reply.code;
            VProtoBufMessage& list = liveVettedOrText(reply);
            return stChannelDetail { roomId, unionId, channelEntryResult(list, roomId), *jobId };
        })
        .fail([unknown](const KxPromiseError& e) {
            qInfo() << "getChannelList fail1" << e.message() << e.code();
            return unknown;
        })
        .fail([unknown](const QString& text) {
            qInfo() << "getChannelList fail2" << text;
            return unknown;
        })
        .fail([unknown] { return unknown; });
}
