#include "VDevChatCardPages.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"

void VDevChatCardPages::install(VDevServer& server)
{
    server.setHttpRoute(QStringLiteral("GET"), QStringLiteral("/res/rules/civility.html"),
                        [](const VDevHttpRequest&) { return htmlResourceReply(QStringLiteral(":/devpages/civility.html")); });
    server.setHttpRoute(QStringLiteral("GET"), QStringLiteral("/h5/safety/antiFraud.html"),
                        [](const VDevHttpRequest&) { return htmlResourceReply(QStringLiteral(":/devpages/antifraud.html")); });
}
