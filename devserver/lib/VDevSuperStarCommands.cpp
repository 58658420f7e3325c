#include "VDevSuperStarCommands.h"

#include "VDevAnswers.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"

#include <QVariantMap>

namespace {

const char kStarValueProperty[] = "cvDevStarValues";

VDevReply answerStarValue(VDevServer& server, const VDevRequest& request)
{
    const QString anchorId = requestText(request, "anchorId");
    const QVariantMap values = server.property(kStarValueProperty).toMap();
    const qint64 value = values.contains(anchorId) ? values.value(anchorId).toLongLong()
                                                   : VDevSuperStarCommands::demoValue(anchorId);
    return replyOf(request, {{QStringLiteral("starValue"), value}});
}

} // namespace

void VDevSuperStarCommands::install(VDevServer& server)
{
    installAnswers(server, {{QStringLiteral("ActivityCmd.getSupserStarValue"), &answerStarValue}});
}

void VDevSuperStarCommands::setStarValue(VDevServer& server, const QString& anchorId, qint64 value)
{
    QVariantMap values = server.property(kStarValueProperty).toMap();
    values.insert(anchorId, value);
    server.setProperty(kStarValueProperty, values);
}

qint64 VDevSuperStarCommands::demoValue(const QString& anchorId)
{
    if (anchorId.isEmpty() || !anchorId.back().isDigit())
        return 0;
    return 1314 * (anchorId.back().digitValue() + 1);
}
