#include "FriendCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> FriendCmd_getCloseFriendPageList(int index, int size)
{
    const QString command = QStringLiteral("FriendCmd.getCloseFriendPageList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("index"), index);
    msg.setInt32(QStringLiteral("size"), size);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> FriendCmd_getFriendPageList(int index, int size)
{
    const QString command = QStringLiteral("FriendCmd.getFriendPageList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("index"), index);
    msg.setInt32(QStringLiteral("size"), size);
    return sendCommand(msg, command);
}
