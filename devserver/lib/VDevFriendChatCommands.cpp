#include "VDevFriendChatCommands.h"
#include "VDevSafeChatCommands.h"

#include "VDevAccounts.h"
#include "VDevContactCommands.h"
#include "VDevDataTables.h"
#include "VDevImServer.h"
#include "VDevPhoneCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QVariantList>

namespace {
// The code the chat infos answer with; 1 answers them.
int& chatInfoCode(VDevServer& server)
{
    return serverValue<int>(server, QStringLiteral("VDevChatInfoCode"), 1);
}

// Unknown ids are left out, as for users the platform does not have.
VDevReply answerChatInfo(VDevServer& server, const VDevRequest& request)
{
    const int code = chatInfoCode(server);
    if (code != 1)
        return refusalOf(code, QStringLiteral("聊天信息暂不可用"));
    QVariantList infoList;
    for (const QString& userId : requestTexts(request, "userIds")) {
        if (!server.accounts().findAccount(userId))
            continue;
        const QVariantMap entry = VDevUserDataCommands::userEntry(server, userId);
        QString bubble = VDevUserDataCommands::bubbleInUse(server, userId);
        if (bubble == QLatin1String("0"))
            bubble.clear();
        infoList.append(QVariantMap { { QStringLiteral("userId"), userId },
                                      { QStringLiteral("useBubbleId"), bubble },
                                      { QStringLiteral("headUrl"), entry.value(QStringLiteral("thirdIconurl")) },
                                      { QStringLiteral("headFrameId"), entry.value(QStringLiteral("headFrameId")) } });
    }
    return replyOf(request, { { QStringLiteral("infoList"), infoList } });
}
// The caller is the session's user; a group send names no target.
VDevReply answerCanSend(VDevServer& server, const VDevRequest& request)
{
    QString text;
    const int code
        = VDevFriendChatCommands::sendRefusal(server, request.userId, requestText(request, "targetId"), text);
    return code != 0 ? refusalOf(code, text) : replyOf(request, {});
}

// A group answers for its members; a user for what it takes from strangers.
VDevReply answerStrangerMsg(VDevServer& server, const VDevRequest& request)
{
    const QString id = requestText(request, "strangerId");
    bool can = false;
    if (server.im().groupMembers(id).contains(request.userId))
        can = true;
    else if (server.accounts().findAccount(id))
        can = VDevFriendChatCommands::takesMessagesFrom(server, id, request.userId);
    return replyOf(request, { { QStringLiteral("canSendMsg"), can } });
}
} // namespace

int VDevFriendChatCommands::sendRefusal(VDevServer& server, const QString& userId, const QString& targetId,
                                        QString& text)
{
    if (VDevSafeChatCommands::isInChatSafeMode(server, userId)) {
        text = VDevSafeChatCommands::safeModeText();
        return kChatSafeMode;
    }
    if (VDevPhoneCommands::needsPhone(server, userId, VDevPhoneCommands::kPrivateChatDefine)) {
        text = QStringLiteral("请先绑定手机号");
        return kPhoneRequired;
    }
    if (targetId.isEmpty())
        return 0;
    text = VDevUserDataCommands::userRecord(server, targetId).value(QStringLiteral("chatRefusal")).toString();
    return text.isEmpty() ? 0 : kChatRefused;
}

bool VDevFriendChatCommands::takesMessagesFrom(VDevServer& server, const QString& targetId, const QString& userId)
{
    if (!VDevUserDataCommands::userRecord(server, targetId).value(QStringLiteral("noStrangerMsg")).toBool())
        return true;
    return VDevContactCommands::friendsOf(server, targetId).contains(userId);
}

VDevModuleRows VDevFriendChatCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("UserDetailCmd.getUserChatInfo"), &answerChatInfo },
               { QStringLiteral("MyCmd.canSendMsg"), &answerCanSend },
               { QStringLiteral("MyCmd.addStrangerMsg"), &answerStrangerMsg } });
    return rows;
}

void VDevFriendChatCommands::setChatInfoCode(VDevServer& server, int code)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setChatInfoCode(server, code); });
    chatInfoCode(server) = code;
}
