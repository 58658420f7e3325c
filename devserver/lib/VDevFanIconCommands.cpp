/*
 * Answers the fan-icon command from one FanIconAnswer per server. setFanIcon() replaces that
 * answer on the server thread, and later requests get it until the next call.
 */
#include "VDevFanIconCommands.h"

#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QObject>

namespace {
// The answer a test set; the demo icon until then.
class FanIconAnswer : public QObject
{
public:
    using QObject::QObject;

    // Tells an empty map chosen by a test from no choice at all: the first is answered without
    // fields, the second with the default icon.
    bool set = false;
    QVariantMap fields;
    int code = 1;
};

FanIconAnswer& fanIconAnswerOf(VDevServer& server)
{
    return serverState<FanIconAnswer>(server, QStringLiteral("VDevFanIconAnswer"));
}

VDevReply answerFanIcon(VDevServer& server, const VDevRequest& request)
{
    const FanIconAnswer& answer = fanIconAnswerOf(server);
    // A code other than 1 turns the reply into a refusal, and the stored fields are then not sent.
    if (answer.code != 1)
        return refusalOf(answer.code, QStringLiteral("守护团信息暂不可用"));
    return replyOf(request, answer.set ? answer.fields : QVariantMap { { QStringLiteral("iconType"), 1 } });
}
} // namespace

VDevModuleRows VDevFanIconCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("FansClubCmd.getFanIconInfo"), &answerFanIcon } });
    return rows;
}

void VDevFanIconCommands::setFanIcon(VDevServer& server, const QVariantMap& fields, int code)
{
    // Runs itself again on the server thread, where answerFanIcon() reads the same object, so that
    // no request sees fields of one call with the code of another.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setFanIcon(server, fields, code); });
    FanIconAnswer& answer = fanIconAnswerOf(server);
    answer.set = true;
    answer.fields = fields;
    answer.code = code;
}
