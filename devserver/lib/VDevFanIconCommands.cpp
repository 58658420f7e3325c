#include "VDevFanIconCommands.h"

#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

namespace {
const char kFanIconProperty[] = "cvDevFanIcon";
const char kFanIconCodeProperty[] = "cvDevFanIconCode";

VDevReply answerFanIcon(VDevServer& server, const VDevRequest& request)
{
    const QVariant code = server.serverThread().context()->property(kFanIconCodeProperty);
    if (code.isValid() && code.toInt() != 1)
        return refusalOf(code.toInt(), QStringLiteral("守护团信息暂不可用"));
    const QVariant fields = server.serverThread().context()->property(kFanIconProperty);
    return replyOf(request, fields.isValid() ? fields.toMap() : QVariantMap{{QStringLiteral("iconType"), 1}});
}
} // namespace

VDevModuleRows VDevFanIconCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({{QStringLiteral("FansClubCmd.getFanIconInfo"), &answerFanIcon}});
    return rows;
}

void VDevFanIconCommands::setFanIcon(VDevServer& server, const QVariantMap& fields, int code)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setFanIcon(server, fields, code); });
    server.serverThread().context()->setProperty(kFanIconProperty, fields);
    server.serverThread().context()->setProperty(kFanIconCodeProperty, code);
}
