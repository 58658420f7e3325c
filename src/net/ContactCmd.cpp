#include "ContactCmd.h"

#include "VCommandSend.h"

QtPromise::QPromise<KxServerResponse> ContactCmd_getMyGroupInfoForContact()
{
    return sendEmptyCommand(QStringLiteral("ContactCmd.getMyGroupInfoForContact"));
}
