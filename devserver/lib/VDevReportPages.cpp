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

VDevModuleRows VDevReportPages::rows(VDevServer&)
{
    VDevModuleRows rows;
    Q_UNUSED(kReportChannelModule);
    const QString folder = QLatin1String(kReportFolder);
    rows.http(QStringLiteral("GET"), folder + QStringLiteral("rules.html"),
              [](const VDevHttpRequest&) { return htmlResourceReply(QStringLiteral(":/devpages/reportrules.html")); });
    rows.http(QStringLiteral("GET"), folder + QStringLiteral("qwebchannel.js"), [](const VDevHttpRequest&) {
        return resourceHttpReply(QStringLiteral(":/qtwebchannel/qwebchannel.js"),
                                 QByteArrayLiteral("application/javascript; charset=utf-8"));
    });
    return rows;
}
