#include "VDevChatCardPages.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"

VDevModuleRows VDevChatCardPages::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.http(QStringLiteral("GET"), QStringLiteral("/res/rules/civility.html"),
              [](const VDevHttpRequest&) { return htmlResourceReply(QStringLiteral(":/devpages/civility.html")); });
    rows.http(QStringLiteral("GET"), QStringLiteral("/h5/safety/antiFraud.html"),
              [](const VDevHttpRequest&) { return htmlResourceReply(QStringLiteral(":/devpages/antifraud.html")); });
    return rows;
}
