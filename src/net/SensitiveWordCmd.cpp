#include "SensitiveWordCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> SensitiveWordCmd_checkSensitiveWord(const QString& checkContent, int sourceType)
{
    return buildAndSend(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("checkContent"), checkContent);
                            if (sourceType > 0)
                                msg.setInt32(QStringLiteral("sourceType"), sourceType);
                            msg.setBool(QStringLiteral("fakerChat"), true);
                        });
}

QtPromise::QPromise<KxServerResponse> SensitiveWordCmd_sensitiveWordFilter(const QString& checkContent,
                                                                           const QString& senderId,
                                                                           const QString& receiverId, int sensitiveType,
                                                                           int sourceType)
{
    return buildAndSend(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("checkContent"), checkContent);
                            if (!senderId.isEmpty())
                                msg.setString(QStringLiteral("senderId"), senderId);
                            if (!receiverId.isEmpty())
                                msg.setString(QStringLiteral("receiverId"), receiverId);
                            if (sensitiveType > 0)
                                msg.setInt32(QStringLiteral("sensitiveType"), sensitiveType);
                            if (sourceType > 0)
                                msg.setInt32(QStringLiteral("sourceType"), sourceType);
                            msg.setBool(QStringLiteral("fakerChat"), true);
                        });
}
