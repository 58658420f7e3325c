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
} // namespace

void VDevFriendChatCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    installAnswers(server, {{QStringLiteral("UserDetailCmd.getUserChatInfo"), &answerChatInfo}});
}

void VDevFriendChatCommands::setChatInfoCode(VDevServer& server, int code)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setChatInfoCode(server, code); });
    server.serverThread().context()->setProperty(kChatInfoCodeProperty, code);
}
