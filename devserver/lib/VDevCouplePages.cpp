/*
 * Serves two fixed HTML pages whose bytes are built once, when the routes are made, so that a
 * request only copies them into a reply.
 */
#include "VDevCouplePages.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

namespace {
void couplePageRoute(VDevModuleRows& rows, const char* path, const char* title)
{
    const QByteArray body = QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>")
        + QByteArray(title) + QByteArrayLiteral("</title></head><body><h1>") + QByteArray(title)
        + QByteArrayLiteral("</h1></body></html>");
    // The handler holds its own copy of body, because it runs after this function has returned and
    // its locals are gone.
    rows.http(QStringLiteral("GET"), QLatin1String(path), [body](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = body;
        return reply;
    });
}
} // namespace

VDevModuleRows VDevCouplePages::rows(VDevServer&)
{
    VDevModuleRows rows;
    couplePageRoute(rows, kSendPage, "牵手成功 · 我的情缘");
    couplePageRoute(rows, kRecePage, "牵手成功 · 收到的情缘");
    return rows;
}
