#include "VDevReportPages.h"

#include "VDevHttpReply.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QWebChannel>

namespace {
// Keeps the web channel library (holder of the client script) loaded.
const QMetaObject* const volatile kReportChannelModule = &QWebChannel::staticMetaObject;

const char kReportFolder[] = "/h5/report/";
} // namespace

void VDevReportPages::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    Q_UNUSED(kReportChannelModule);
    const QString folder = QLatin1String(kReportFolder);
    server.setHttpRoute(QStringLiteral("GET"), folder + QStringLiteral("rules.html"), [](const VDevHttpRequest&) {
        return htmlResourceReply(QStringLiteral(":/devpages/reportrules.html"));
    });
    server.setHttpRoute(QStringLiteral("GET"), folder + QStringLiteral("qwebchannel.js"), [](const VDevHttpRequest&) {
        return resourceHttpReply(QStringLiteral(":/qtwebchannel/qwebchannel.js"),
                                 QByteArrayLiteral("application/javascript; charset=utf-8"));
    });
}
