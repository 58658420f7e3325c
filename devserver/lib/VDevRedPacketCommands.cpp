#include "VDevRedPacketCommands.h"

#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevRoomActionCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

QVariantMap redPacketKind(const char* id, bool sendAll, int num, const QString& moral, int value, const char* checked,
                          const QString& contentDesc)
{
    return {{QStringLiteral("id"), QString::fromLatin1(id)},
            {QStringLiteral("sendAll"), sendAll},
            {QStringLiteral("num"), num},
            {QStringLiteral("moral"), moral},
            {QStringLiteral("value"), value},
            {QStringLiteral("checked"), QString::fromLatin1(checked)},
            {QStringLiteral("contentDesc"), contentDesc}};
}

QVariantMap redPacketDelay(const char* id, const QString& name, int seconds)
{
    return {{QStringLiteral("id"), QString::fromLatin1(id)},
            {QStringLiteral("name"), name},
            {QStringLiteral("time"), seconds}};
}

VDevReply redPacketConfig(VDevServer& server, const VDevRequest& request)
{
    const QVariantList kinds{
        redPacketKind("1", false, 10, QStringLiteral("恭喜发财"), 100, "t0", QStringLiteral("蓝钻")),
        redPacketKind("2", false, 30, QStringLiteral("大吉大利"), 520, "t30", QStringLiteral("蓝钻、礼物")),
        redPacketKind("3", true, 100, QStringLiteral("一生一世我爱你"), 1314, "t60", QStringLiteral("蓝钻、礼物、道具"))};
    const QVariantList delays{redPacketDelay("t0", QStringLiteral("立即"), 0),
                              redPacketDelay("t30", QStringLiteral("30秒"), 30),
                              redPacketDelay("t60", QStringLiteral("60秒"), 60)};
    QVariantMap fields{{QStringLiteral("list"), kinds}, {QStringLiteral("timeList"), delays}};
    const QString roomId = server.accounts().roomOfUser(request.userId);
    const QString anchorId = roomId.isEmpty() ? QString() : VDevRoomActionCommands::anchorOf(server, roomId);
    if (const VDevAccounts::User* anchor = server.accounts().findAccount(anchorId)) {
        fields.insert(QStringLiteral("anchor"), anchor->nickname);
        fields.insert(QStringLiteral("anchorId"), anchorId);
    }
    return replyOf(request, fields);
}

} // namespace

void VDevRedPacketCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    VDevServer* s = &server;
    server.setHandler(QStringLiteral("RedPacketCmd.getRedPacketConfig"),
                      [s](const VDevRequest& r) { return redPacketConfig(*s, r); });
}
