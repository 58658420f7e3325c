// Union requests of the live manager: the notice board, accepting a member and
// the unions the user may go live in.
#include "VLiveMgr.h"

#include "LiveRoomCmd.h"
#include "VLiveRequest.h"
#include "stUnionChannel.h"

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

stUnionChannel unionChannelOf(VProtoBufMessage& entry, const QString& familyId)
{
    stUnionChannel channel;
    channel.unionId = entry.stringValue(QStringLiteral("unionId"));
    channel.unionName = livePercentDecoded(entry.stringValue(QStringLiteral("unionName")));
    channel.familyId = familyId;
    channel.isMember = entry.boolValue(QStringLiteral("isMember"));
    for (const VProtoMsgPtr& room : entry.getMutableRepeatedPtrField(QStringLiteral("rooms"))) {
        channel.rooms.append(stUnionRoom{room->stringValue(QStringLiteral("roomId")),
                                         room->stringValue(QStringLiteral("roomName")),
                                         room->boolValue(QStringLiteral("needPwd"))});
    }
    return channel;
}
} // namespace

QPromise<QString> VLiveMgr::getBlackboard(const QString& unionId)
{
    if (unionId.isEmpty()) {
        qInfo() << "getBlackboard unionId empty";
        return QPromise<QString>::reject(KxPromiseError(QStringLiteral("getBlackboard unionId empty"), 0));
    }
    auto request = liveSend(QStringLiteral("UnionCmd.getBlackboard"),
                            [unionId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("unionId"), unionId); });
    return request
        .then(this, [](const KxServerResponse& reply) {
            VProtoBufMessage& body = liveVetted(reply);
            if (!body.hasField(QStringLiteral("data")))
                throw KxPromiseError(QStringLiteral("getBlackboard result no data"), 0);
            return body.stringValue(QStringLiteral("data"));
        })
        .fail([unionId](const KxPromiseError& e) -> QString {
            qInfo() << "getBlackboard fail1" << e.message() << e.code() << unionId;
            throw e;
        })
        .fail([unionId]() -> QString {
            const KxPromiseError e = vCurrentFailure();
            qInfo() << "getBlackboard fail2" << e.message() << unionId;
            throw e;
        });
}

QPromise<void> VLiveMgr::confirmUnion(const QString& unionId, const QString& memberId, bool pass)
{
    auto request = liveSend(QStringLiteral("UnionCmd.confirm"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("unionId"), unionId);
        msg.setString(QStringLiteral("memberId"), memberId);
        msg.setBool(QStringLiteral("pass"), pass);
    });
    return liveSettle<void>(request, this, QStringLiteral("UnionCmd.confirm fail"),
                            [this](const KxServerResponse& reply) { checkBoxed(reply); });
}

QPromise<void> VLiveMgr::getUnionChannelInfos()
{
    unionChannels.clear();
    return LiveRoomCmd_getUnionChannelInfos(unionListPcType(roleType))
        .then(this,
              [this](const KxServerResponse& reply) {
                  if (reply.code == 244)
                      showBox(promiseErrorMessage(reply));
                  VProtoBufMessage& body = liveVetted(reply);
                  const QString familyId = body.stringValue(QStringLiteral("familyId"));
                  for (const VProtoMsgPtr& entry : body.getMutableRepeatedPtrField(QStringLiteral("list")))
                      unionChannels.append(unionChannelOf(*entry, familyId));
              })
        .fail([guard = QPointer<VLiveMgr>(this)]() {
            const KxPromiseError e = vCurrentFailure();
            qInfo() << "获取公会开播信息失败" << e.message() << e.code();
            if (guard)
                guard->unionChannels.clear();
            throw e;
        });
}
