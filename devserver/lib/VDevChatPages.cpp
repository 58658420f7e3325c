#include "VDevChatPages.h"

#include "VDevDataPages.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QFile>
#include <QWebChannel>

namespace {
// The client script is a resource of the web channel library: this
// reference keeps that library loaded in the server tool as well.
const QMetaObject* const volatile kChannelModule = &QWebChannel::staticMetaObject;

const char kChatFolder[] = "/h5/h5/csxChatList/";
const char kBannerFolder[] = "/h5/room/";
const char kTestFolder[] = "/h5/test/";
// "H5WebServer" ends in "/h5/"; the client joins "/h5/anchorLevel/..." to it.
const char kAnchorLevelPage[] = "/h5//h5/anchorLevel/index.html";
// The PK score bar's rules (H5 define 42).
const char kPkScoreRulesPage[] = "/h5/pk/scoreRules.html";
// The rains' game over the video area: it asks to be closed after 3 s.
const char kRainGameFolder[] = "/h5/activity/rain/game/";

QByteArray resourceBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page close control with the channel script it needs, in one file.
void routePageClose(VDevModuleRows& rows, const QString& channelScript, const QByteArray& contentType)
{
    rows.http(QStringLiteral("GET"), QLatin1String(VDevDataPages::kPageCloseScript),
              [channelScript, contentType](const VDevHttpRequest&) {
                  VDevHttpReply reply;
                  const QByteArray close = resourceBytes(QStringLiteral(":/devpages/pageclose.js"));
                  const QByteArray channel = resourceBytes(channelScript);
                  reply.status = close.isEmpty() || channel.isEmpty() ? 404 : 200;
                  if (reply.status == 200)
                      reply.body = channel + "\n" + close;
                  reply.contentType = contentType;
                  return reply;
              });
}

void route(VDevModuleRows& rows, const QString& path, const QString& resource, const QByteArray& contentType)
{
    rows.http(QStringLiteral("GET"), path, [resource, contentType](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.body = resourceBytes(resource);
        reply.status = reply.body.isEmpty() ? 404 : 200;
        reply.contentType = contentType;
        return reply;
    });
}
} // namespace

VDevModuleRows VDevChatPages::rows(VDevServer&)
{
    VDevModuleRows rows;
    Q_UNUSED(kChannelModule);
    const QByteArray html = QByteArrayLiteral("text/html; charset=utf-8");
    const QByteArray script = QByteArrayLiteral("application/javascript; charset=utf-8");
    const QString channelScript = QStringLiteral(":/qtwebchannel/qwebchannel.js");
    const QString chat = QLatin1String(kChatFolder);
    route(rows, chat + QStringLiteral("index.html"), QStringLiteral(":/devpages/chatlist.html"), html);
    route(rows, chat + QStringLiteral("chatlist.js"), QStringLiteral(":/devpages/chatlist.js"), script);
    route(rows, chat + QStringLiteral("qwebchannel.js"), channelScript, script);
    const QString banner = QLatin1String(kBannerFolder);
    route(rows, banner + QStringLiteral("banner.html"), QStringLiteral(":/devpages/banner.html"), html);
    route(rows, banner + QStringLiteral("qwebchannel.js"), channelScript, script);
    const QString test = QLatin1String(kTestFolder);
    route(rows, test + QStringLiteral("bridge.html"), QStringLiteral(":/devpages/bridge.html"), html);
    route(rows, test + QStringLiteral("qwebchannel.js"), channelScript, script);
    route(rows, QLatin1String(kAnchorLevelPage), QStringLiteral(":/devpages/anchorlevel.html"), html);
    route(rows, QLatin1String(kPkScoreRulesPage), QStringLiteral(":/devpages/pkscorerules.html"), html);
    const QString rainGame = QLatin1String(kRainGameFolder);
    route(rows, rainGame + QStringLiteral("index.html"), QStringLiteral(":/devpages/raingame.html"), html);
    route(rows, rainGame + QStringLiteral("qwebchannel.js"), channelScript, script);
    routePageClose(rows, channelScript, script);
    return rows;
}
