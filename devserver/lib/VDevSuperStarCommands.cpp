/*
 * Answers an anchor's star value from a hash of overrides, falling back to a demo value computed
 * from the id. The command handler and the public functions read through currentStarValue, so they
 * agree on that fallback. The public functions that touch the hash first move to the server's
 * thread by calling themselves there.
 */
#include "VDevSuperStarCommands.h"

#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QHash>
#include <QVariantMap>

namespace {

// The star values set or added so far, by anchor.
QHash<QString, qint64>& starValuesOf(VDevServer& server)
{
    return serverValue<QHash<QString, qint64>>(server, QStringLiteral("VDevStarValues"));
}

qint64 currentStarValue(VDevServer& server, const QString& anchorId)
{
    // contains() tells a stored 0 from a missing entry, so setting 0 does not bring the demo value
    // back.
    const QHash<QString, qint64>& values = starValuesOf(server);
    return values.contains(anchorId) ? values.value(anchorId) : VDevSuperStarCommands::demoValue(anchorId);
}

VDevReply answerStarValue(VDevServer& server, const VDevRequest& request)
{
    return replyOf(request, { { QStringLiteral("data"), currentStarValue(server, requestText(request, "anchorId")) } });
}

} // namespace

VDevModuleRows VDevSuperStarCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("ActivityCmd.getSupserStarValue"), &answerStarValue } });
    return rows;
}

qint64 VDevSuperStarCommands::starValue(VDevServer& server, const QString& anchorId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return starValue(server, anchorId); });
    return currentStarValue(server, anchorId);
}

void VDevSuperStarCommands::setStarValue(VDevServer& server, const QString& anchorId, qint64 value)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setStarValue(server, anchorId, value); });
    starValuesOf(server).insert(anchorId, value);
}

qint64 VDevSuperStarCommands::addStarValue(VDevServer& server, const QString& anchorId, qint64 added)
{
    // The read, the addition and the write run in one go on the server's thread, so another add
    // cannot slip in between. The first add starts from the demo value: 50 added to an id ending
    // in 1 stores 2050.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return addStarValue(server, anchorId, added); });
    const qint64 value = currentStarValue(server, anchorId) + added;
    setStarValue(server, anchorId, value);
    return value;
}

qint64 VDevSuperStarCommands::demoValue(const QString& anchorId)
{
    static const qint64 kDemoValues[] = { 1999, 2000, 99999, 1522000 };
    if (anchorId.isEmpty() || !anchorId.back().isDigit())
        return 0;
    // "10086" ends in 6, and 6 % 4 = 2 picks 99999. The digit test above keeps digitValue() from
    // returning -1 as an index.
    return kDemoValues[anchorId.back().digitValue() % 4];
}
