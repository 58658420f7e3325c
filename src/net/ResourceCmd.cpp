#include "ResourceCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> ResourceCmd_createLogoUploadInfo(int type, const QString& target)
{
    return buildAndSend(QStringLiteral("ResourceCmd.createLogoUploadInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setInt32(QStringLiteral("type"), type);
                            msg.setString(QStringLiteral("target"), target);
                        });
}

QtPromise::QPromise<KxServerResponse> ResourceCmd_getAuthorityGiftList()
{
    return buildAndSend(QStringLiteral("ResourceCmd.getAuthorityGiftList"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> ResourceCmd_reportNewRoomLogoUrl(const QString& userId, const QString& newUrl)
{
    return buildAndSend(QStringLiteral("ResourceCmd.reportNewRoomLogoUrl"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("userId"), userId);
                            msg.setString(QStringLiteral("newUrl"), newUrl);
                        });
}
