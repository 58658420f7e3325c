#include "PropCardCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> PropCardCmd_useInvisibleCard(const QString& invisibleCardId)
{
    return buildAndSend(QStringLiteral("PropCardCmd.useInvisibleCard"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("invisibleCardId"), invisibleCardId);
    });
}
