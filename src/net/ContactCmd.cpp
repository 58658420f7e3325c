#include "ContactCmd.h"

#include "VCommandSend.h"

QtPromise::QPromise<KxServerResponse> ContactCmd_getMyGroupInfoForContact()
{
    return buildAndSend(QStringLiteral("ContactCmd.getMyGroupInfoForContact"), SendAs::Command);
}
