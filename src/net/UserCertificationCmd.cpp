#include "UserCertificationCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> UserCertificationCmd_getUserCertification()
{
    return buildAndSend(QStringLiteral("UserCertificationCmd.getUserCertification"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse>
UserCertificationCmd_postUserCertification(const QString& idCard, const QString& realName, const QString& imageUrl1,
                                           const QString& imageUrl2, int rewardType)
{
    return buildAndSend(QStringLiteral("UserCertificationCmd.postUserCertification"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("idCard"), idCard);
                            msg.setString(QStringLiteral("realName"), realName);
                            msg.setString(QStringLiteral("imageUrl1"), imageUrl1);
                            msg.setString(QStringLiteral("imageUrl2"), imageUrl2);
                            msg.setInt32(QStringLiteral("rewardType"), rewardType);
                        });
}
