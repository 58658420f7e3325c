#include "VDevFriendChatCommands.h"

#include "VDevAccounts.h"
#include "VDevAnswers.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QVariantList>

namespace {
const char kChatInfoCodeProperty[] = "cvDevChatInfoCode";

// Unknown ids are left out, as for users the platform does not have.
VDevReply answerChatInfo(VDevServer& server, const VDevRequest& request)
{
    const QVariant code = server.serverThread().context()->property(kChatInfoCodeProperty);
    if (code.isValid() && code.toInt() != 1)
        return refusalOf(code.toInt(), QStringLiteral("聊天信息暂不可用"));
    QVariantList infoList;
    for (const QString& userId : requestTexts(request, "userIds")) {
        if (!server.accounts().findAccount(userId))
            continue;
        const QVariantMap entry = VDevUserDataCommands::userEntry(server, userId);
        QString bubble = VDevUserDataCommands::bubbleInUse(server, userId);
        if (bubble == QLatin1String("0"))
            bubble.clear();
        infoList.append(QVariantMap{{QStringLiteral("userId"), userId},
                                    {QStringLiteral("useBubbleId"), bubble},
                                    {QStringLiteral("headUrl"), entry.value(QStringLiteral("thirdIconurl"))},
                                    {QStringLiteral("headFrameId"), entry.value(QStringLiteral("headFrameId"))}});
    }
    return replyOf(request, {{QStringLiteral("infoList"), infoList}});
}
// The caller is the session's user; a group send names no target.
VDevReply answerCanSend(VDevServer& server, const VDevRequest& request)
{
    if (VDevUserDataCommands::userRecord(server, request.userId).value(QStringLiteral("chatSafeMode")).toBool())
        return refusalOf(VDevFriendChatCommands::kChatSafeMode, QStringLiteral("你已开启安全聊天模式"));
    const QString refusal = VDevUserDataCommands::userRecord(server, requestText(request, "targetId"))
                                .value(QStringLiteral("chatRefusal"))
                                .toString();
    if (!refusal.isEmpty())
        return refusalOf(VDevFriendChatCommands::kChatRefused, refusal);
    return replyOf(request, {});
}
} // namespace

void VDevFriendChatCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    installAnswers(server, {{QStringLiteral("UserDetailCmd.getUserChatInfo"), &answerChatInfo},
                            {QStringLiteral("MyCmd.canSendMsg"), &answerCanSend}});
}

void VDevFriendChatCommands::setChatInfoCode(VDevServer& server, int code)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setChatInfoCode(server, code); });
    server.serverThread().context()->setProperty(kChatInfoCodeProperty, code);
}
