#include "BroGroupCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> BroGroupCmd_agreeJoinBroGroup(const QString& uuid, const QString& broGroupId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.agreeJoinBroGroup"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("uuid"), uuid);
        msg.setString(QStringLiteral("broGroupId"), broGroupId);
    });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupBaseData()
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getBroGroupBaseData"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupChatMemberList(const QString& broGroupId,
                                                                            const QStringList& userIdList)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getBroGroupChatMemberList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("broGroupId"), broGroupId);
                            msg.addString(QStringLiteral("userIdList"), userIdList);
                        });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupChatPage(const QString& broGroupId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getBroGroupChatPage"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("broGroupId"), broGroupId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupContributingList(const QString& broGroupId, int level)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getBroGroupContributingList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("broGroupId"), broGroupId);
                            msg.setInt32(QStringLiteral("level"), level);
                        });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupInvitation(const QString& uuid, const QString& broGroupId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getBroGroupInvitation"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("uuid"), uuid);
                            msg.setString(QStringLiteral("broGroupId"), broGroupId);
                        });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupMemberList(const QString& broGroupId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getBroGroupMemberList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("broGroupId"), broGroupId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupRedPacketText()
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getBroGroupRedPacketText"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getEnvelopeSendLog()
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getEnvelopeSendLog"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getFriendList(const QString& broGroupId, const QString& /*userId*/)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getFriendList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("broGroupId"), broGroupId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getInRoomMemberList(const QString& broGroupId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getInRoomMemberList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("broGroupId"), broGroupId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getMyBroGroupInfo(const QString& broGroupId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getMyBroGroupInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("broGroupId"), broGroupId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getOnlineBroGroupList(const QString& roomId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getOnlineBroGroupList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getOnlineMemberList(const QString& broGroupId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getOnlineMemberList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("broGroupId"), broGroupId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeDetail(const QString& redEnvelopeId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getRedEnvelopeDetail"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("redEnvelopeId"), redEnvelopeId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeInfo(const QString& redEnvelopeId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getRedEnvelopeInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("redEnvelopeId"), redEnvelopeId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeReceiveLog()
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getRedEnvelopeReceiveLog"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeStatus(const QString& redEnvelopeId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getRedEnvelopeStatus"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.addString(QStringLiteral("redEnvelopeId"), redEnvelopeId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeTypeList()
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getRedEnvelopeTypeList"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getUsedRedEnvelopeType()
{
    return buildAndSend(QStringLiteral("BroGroupCmd.getUsedRedEnvelopeType"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_inviteFriendJoinGroup(const QString& broGroupId,
                                                                        const QString& friendId, int memberType)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.inviteFriendJoinGroup"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("broGroupId"), broGroupId);
                            msg.setString(QStringLiteral("friendId"), friendId);
                            msg.setInt32(QStringLiteral("memberType"), memberType);
                        });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_openRedEnvelope(const QString& redEnvelopeId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.openRedEnvelope"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("redEnvelopeId"), redEnvelopeId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_sendBroGroupGreeting(const QString& broGroupId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.sendBroGroupGreeting"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("broGroupId"), broGroupId); });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_sendRedEnvelope(const QString& broGroupId, const QString& moral,
                                                                  const QString& bagId, int moneyAmount, int count)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.sendRedEnvelope"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("broGroupId"), broGroupId);
        msg.setString(QStringLiteral("moral"), moral);
        msg.setString(QStringLiteral("bagId"), bagId);
        msg.setInt32(QStringLiteral("moneyAmount"), moneyAmount);
        msg.setInt32(QStringLiteral("count"), count);
    });
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_summonBro(const QString& roomId)
{
    return buildAndSend(QStringLiteral("BroGroupCmd.summonBro"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}
