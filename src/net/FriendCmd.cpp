#include "FriendCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> FriendCmd_getCloseFriendPageList(int index, int size)
{
    return buildAndSend(QStringLiteral("FriendCmd.getCloseFriendPageList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setInt32(QStringLiteral("index"), index);
                            msg.setInt32(QStringLiteral("size"), size);
                        });
}

QtPromise::QPromise<KxServerResponse> FriendCmd_getFriendPageList(int index, int size)
{
    return buildAndSend(QStringLiteral("FriendCmd.getFriendPageList"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setInt32(QStringLiteral("index"), index);
        msg.setInt32(QStringLiteral("size"), size);
    });
}
