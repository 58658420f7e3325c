#include "VDevSuperStarCommands.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QVariantMap>

namespace {

const char kStarValueProperty[] = "cvDevStarValues";

qint64 currentStarValue(VDevServer& server, const QString& anchorId)
{
    const QVariantMap values = server.serverThread().context()->property(kStarValueProperty).toMap();
    return values.contains(anchorId) ? values.value(anchorId).toLongLong() : VDevSuperStarCommands::demoValue(anchorId);
}

VDevReply answerStarValue(VDevServer& server, const VDevRequest& request)
{
    return replyOf(request, {{QStringLiteral("data"), currentStarValue(server, requestText(request, "anchorId"))}});
}

} // namespace

VDevModuleRows VDevSuperStarCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({{QStringLiteral("ActivityCmd.getSupserStarValue"), &answerStarValue}});
    return rows;
}

void VDevSuperStarCommands::setStarValue(VDevServer& server, const QString& anchorId, qint64 value)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setStarValue(server, anchorId, value); });
    QVariantMap values = server.serverThread().context()->property(kStarValueProperty).toMap();
    values.insert(anchorId, value);
    server.serverThread().context()->setProperty(kStarValueProperty, values);
}

qint64 VDevSuperStarCommands::addStarValue(VDevServer& server, const QString& anchorId, qint64 added)
{
    const qint64 value = currentStarValue(server, anchorId) + added;
    setStarValue(server, anchorId, value);
    return value;
}

qint64 VDevSuperStarCommands::demoValue(const QString& anchorId)
{
    static const qint64 kDemoValues[] = {1999, 2000, 99999, 1522000};
    if (anchorId.isEmpty() || !anchorId.back().isDigit())
        return 0;
    return kDemoValues[anchorId.back().digitValue() % 4];
}
