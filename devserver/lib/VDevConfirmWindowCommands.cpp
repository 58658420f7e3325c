#include "VDevConfirmWindowCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QObject>
#include <QSet>
#include <QUrl>

namespace {
const char* const kConfirmTag = "devserver confirm windows:";
const QString kConfirmPush = QStringLiteral("BroadcastResult.ShowConfirmWindowsBroadcast");

class ConfirmWindowState : public QObject
{
public:
    using QObject::QObject;

    bool promptOnBind = false;
    bool watching = false;
    QVariantMap promptFields;
    QSet<QString> promptedSessions;
    int refusalCode = 1;
    QString refusalText;
    QList<VDevConfirmWindowCommands::Answer> answers;
};

ConfirmWindowState& confirmStateOf(VDevServer& server)
{
    return serverState<ConfirmWindowState>(server, QStringLiteral("VDevConfirmWindowState"));
}

VDevReply answerConfirmClick(VDevServer& server, const VDevRequest& request)
{
    ConfirmWindowState& state = confirmStateOf(server);
    const int type = requestInt(request, "type");
    state.answers.append({ request.command, request.userId, type, requestText(request, "serverParams") });
    qInfo().noquote() << kConfirmTag << request.command << "type" << type;
    if (state.refusalCode != 1) {
        VDevReply refused;
        refused.code = state.refusalCode;
        refused.text = state.refusalText;
        return refused;
    }
    return replyOf(request, {});
}

// Server thread: the reminder to a weak-password account's freshly bound push connection.
void promptOnBind(VDevServer& server, const QString& sessionId)
{
    ConfirmWindowState& state = confirmStateOf(server);
    const QString userId = server.accounts().userOfSession(sessionId);
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    if (!state.promptOnBind || !user || user->userId != userId || !user->checkSimplePwd
        || state.promptedSessions.contains(sessionId))
        return;
    state.promptedSessions.insert(sessionId);
    const QVariantMap fields
        = state.promptFields.isEmpty() ? VDevConfirmWindowCommands::demoPrompt(userId) : state.promptFields;
    server.sendPush(sessionId, kConfirmPush, fields);
}
} // namespace

VDevModuleRows VDevConfirmWindowCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("ConfirmWindowsCmd.clickOk"), &answerConfirmClick },
               { QStringLiteral("ConfirmWindowsCmd.clickCancel"), &answerConfirmClick } });
    ConfirmWindowState& state = confirmStateOf(server);
    if (state.watching)
        return rows;
    state.watching = true;
    VDevServer* target = &server;
    QObject::connect(&server, &VDevServer::sigPushBound, &state,
                     [target](const QString& sessionId) { promptOnBind(*target, sessionId); });
    return rows;
}

void VDevConfirmWindowCommands::setPromptOnBind(VDevServer& server, bool on)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setPromptOnBind(server, on); });
    confirmStateOf(server).promptOnBind = on;
}

void VDevConfirmWindowCommands::setPromptFields(VDevServer& server, const QVariantMap& fields)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setPromptFields(server, fields); });
    confirmStateOf(server).promptFields = fields;
}

QVariantMap VDevConfirmWindowCommands::demoPrompt(const QString& userId)
{
    const QString content = QStringLiteral("您的密码过于简单，为了保护您的账号资金安全，请尽快修改密码");
    return { { QStringLiteral("type"), 1 },
             { QStringLiteral("title"), QStringLiteral("温馨提示") },
             { QStringLiteral("content"), QString::fromLatin1(QUrl::toPercentEncoding(content)) },
             { QStringLiteral("confirmBtn"), QStringLiteral("立即修改") },
             { QStringLiteral("cancelBtn"), QStringLiteral("暂不修改") },
             { QStringLiteral("serverParams"), QStringLiteral("weakPwd:%1").arg(userId) } };
}

void VDevConfirmWindowCommands::setRefusal(VDevServer& server, int code, const QString& text)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setRefusal(server, code, text); });
    ConfirmWindowState& state = confirmStateOf(server);
    state.refusalCode = code;
    state.refusalText = text;
}

QList<VDevConfirmWindowCommands::Answer> VDevConfirmWindowCommands::answers(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return answers(server); });
    return confirmStateOf(server).answers;
}
