#include "VDevCouplePages.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

namespace {
void couplePageRoute(VDevServer& server, const char* path, const char* title)
{
    const QByteArray body = QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>")
                            + QByteArray(title) + QByteArrayLiteral("</title></head><body><h1>")
                            + QByteArray(title) + QByteArrayLiteral("</h1></body></html>");
    server.setHttpRoute(QStringLiteral("GET"), QLatin1String(path), [body](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = body;
        return reply;
    });
}
} // namespace

void VDevCouplePages::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    couplePageRoute(server, kSendPage, "牵手成功 · 我的情缘");
    couplePageRoute(server, kRecePage, "牵手成功 · 收到的情缘");
}
