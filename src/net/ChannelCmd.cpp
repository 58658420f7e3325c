#include "ChannelCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> ChannelCmd_getChannelDetail(const QString& unionId, const QString& roomId)
{
    return buildAndSend(QStringLiteral("ChannelCmd.getChannelDetail"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("unionId"), unionId);
        msg.setString(QStringLiteral("roomId"), roomId);
    });
}

QtPromise::QPromise<KxServerResponse> ChannelCmd_getFunUnionChannelList(const QString& unionId, int type, int top)
{
    return buildAndSend(QStringLiteral("ChannelCmd.getFunUnionChannelList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("unionId"), unionId);
                            msg.setInt32(QStringLiteral("type"), type);
                            msg.setInt32(QStringLiteral("top"), top);
                        });
}

QtPromise::QPromise<KxServerResponse> ChannelCmd_modifyChannel(const QString& unionId, const QString& roomId,
                                                               const QStringList& keys, const QStringList& values)
{
    return buildAndSend(QStringLiteral("ChannelCmd.modifyChannel"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("unionId"), unionId);
        msg.setString(QStringLiteral("roomId"), roomId);
        for (const QString& key : keys)
            msg.addString(QStringLiteral("keys"), key);
        for (const QString& value : values)
            msg.addString(QStringLiteral("values"), value);
    });
}
