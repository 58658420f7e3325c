#include "VDevHallPage.h"

#include "VDevServer.h"

namespace {
const char* const kHallHtml = R"(<!DOCTYPE html>
<html lang="zh"><head><meta charset="utf-8"><title>大厅</title>
<style>body{margin:0;font-family:sans-serif;background:#F4F6FA}header{padding:24px;background:linear-gradient(90deg,#02FFD0,#58B5EB);color:#fff;font-size:22px}
main{display:flex;flex-wrap:wrap;gap:16px;padding:24px}.room{width:220px;height:140px;border-radius:8px;background:#fff;box-shadow:0 1px 4px rgba(0,0,0,.1);padding:12px}</style>
</head><body><header>Corvale直播 大厅</header>
<main><div class="room">演示主播的直播间</div><div class="room">推荐直播间</div><div class="room">热门直播间</div></main>
</body></html>
)";
} // namespace

void VDevHallPage::install(VDevServer& server)
{
    server.setHttpRoute(QStringLiteral("GET"), QStringLiteral("/h5/hall.html"), [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
        reply.body = QByteArray(kHallHtml);
        return reply;
    });
}
