#include "VDevSuperStarCommands.h"

#include "VDevAnswers.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QVariantMap>

namespace {

const char kStarValueProperty[] = "cvDevStarValues";

VDevReply answerStarValue(VDevServer& server, const VDevRequest& request)
{
    const QString anchorId = requestText(request, "anchorId");
    const QVariantMap values = server.serverThread().context()->property(kStarValueProperty).toMap();
    const qint64 value = values.contains(anchorId) ? values.value(anchorId).toLongLong()
                                                   : VDevSuperStarCommands::demoValue(anchorId);
    return replyOf(request, {{QStringLiteral("starValue"), value}});
}

} // namespace

void VDevSuperStarCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    installAnswers(server, {{QStringLiteral("ActivityCmd.getSupserStarValue"), &answerStarValue}});
}

void VDevSuperStarCommands::setStarValue(VDevServer& server, const QString& anchorId, qint64 value)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setStarValue(server, anchorId, value); });
    QVariantMap values = server.serverThread().context()->property(kStarValueProperty).toMap();
    values.insert(anchorId, value);
    server.serverThread().context()->setProperty(kStarValueProperty, values);
}

qint64 VDevSuperStarCommands::demoValue(const QString& anchorId)
{
    if (anchorId.isEmpty() || !anchorId.back().isDigit())
        return 0;
    return 1314 * (anchorId.back().digitValue() + 1);
}
