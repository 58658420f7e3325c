#include "BroGroupCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> BroGroupCmd_agreeJoinBroGroup(const QString& uuid,
                                                                    const QString& broGroupId)
{
    const QString command = QStringLiteral("BroGroupCmd.agreeJoinBroGroup");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("uuid"), uuid);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupBaseData()
{
    return sendEmptyCommand(QStringLiteral("BroGroupCmd.getBroGroupBaseData"));
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupChatMemberList(const QString& broGroupId,
                                                                            const QStringList& userIdList)
{
    const QString command = QStringLiteral("BroGroupCmd.getBroGroupChatMemberList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    msg.addString(QStringLiteral("userIdList"), userIdList);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupChatPage(const QString& broGroupId)
{
    const QString command = QStringLiteral("BroGroupCmd.getBroGroupChatPage");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupContributingList(const QString& broGroupId,
                                                                              int level)
{
    const QString command = QStringLiteral("BroGroupCmd.getBroGroupContributingList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    msg.setInt32(QStringLiteral("level"), level);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupInvitation(const QString& uuid,
                                                                        const QString& broGroupId)
{
    const QString command = QStringLiteral("BroGroupCmd.getBroGroupInvitation");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("uuid"), uuid);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupMemberList(const QString& broGroupId)
{
    const QString command = QStringLiteral("BroGroupCmd.getBroGroupMemberList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupRedPacketText()
{
    return sendEmptyCommand(QStringLiteral("BroGroupCmd.getBroGroupRedPacketText"));
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getEnvelopeSendLog()
{
    return sendEmptyCommand(QStringLiteral("BroGroupCmd.getEnvelopeSendLog"));
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getFriendList(const QString& broGroupId,
                                                                const QString& /*userId*/)
{
    const QString command = QStringLiteral("BroGroupCmd.getFriendList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getInRoomMemberList(const QString& broGroupId)
{
    const QString command = QStringLiteral("BroGroupCmd.getInRoomMemberList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getMyBroGroupInfo(const QString& broGroupId)
{
    const QString command = QStringLiteral("BroGroupCmd.getMyBroGroupInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getOnlineBroGroupList(const QString& roomId)
{
    const QString command = QStringLiteral("BroGroupCmd.getOnlineBroGroupList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getOnlineMemberList(const QString& broGroupId)
{
    const QString command = QStringLiteral("BroGroupCmd.getOnlineMemberList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeDetail(const QString& redEnvelopeId)
{
    const QString command = QStringLiteral("BroGroupCmd.getRedEnvelopeDetail");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("redEnvelopeId"), redEnvelopeId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeInfo(const QString& redEnvelopeId)
{
    const QString command = QStringLiteral("BroGroupCmd.getRedEnvelopeInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("redEnvelopeId"), redEnvelopeId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeReceiveLog()
{
    return sendEmptyCommand(QStringLiteral("BroGroupCmd.getRedEnvelopeReceiveLog"));
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeStatus(const QString& redEnvelopeId)
{
    const QString command = QStringLiteral("BroGroupCmd.getRedEnvelopeStatus");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.addString(QStringLiteral("redEnvelopeId"), redEnvelopeId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeTypeList()
{
    return sendEmptyCommand(QStringLiteral("BroGroupCmd.getRedEnvelopeTypeList"));
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_getUsedRedEnvelopeType()
{
    return sendEmptyCommand(QStringLiteral("BroGroupCmd.getUsedRedEnvelopeType"));
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_inviteFriendJoinGroup(const QString& broGroupId,
                                                                        const QString& friendId,
                                                                        int memberType)
{
    const QString command = QStringLiteral("BroGroupCmd.inviteFriendJoinGroup");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    msg.setString(QStringLiteral("friendId"), friendId);
    msg.setInt32(QStringLiteral("memberType"), memberType);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_openRedEnvelope(const QString& redEnvelopeId)
{
    const QString command = QStringLiteral("BroGroupCmd.openRedEnvelope");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("redEnvelopeId"), redEnvelopeId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_sendBroGroupGreeting(const QString& broGroupId)
{
    const QString command = QStringLiteral("BroGroupCmd.sendBroGroupGreeting");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_sendRedEnvelope(const QString& broGroupId,
                                                                  const QString& moral, const QString& bagId,
                                                                  int moneyAmount, int count)
{
    const QString command = QStringLiteral("BroGroupCmd.sendRedEnvelope");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("broGroupId"), broGroupId);
    msg.setString(QStringLiteral("moral"), moral);
    msg.setString(QStringLiteral("bagId"), bagId);
    msg.setInt32(QStringLiteral("moneyAmount"), moneyAmount);
    msg.setInt32(QStringLiteral("count"), count);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> BroGroupCmd_summonBro(const QString& roomId)
{
    const QString command = QStringLiteral("BroGroupCmd.summonBro");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}
