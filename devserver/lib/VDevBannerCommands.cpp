#include "VDevBannerCommands.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevJsonFields.h"
#include "VDevReplyOf.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QVariantList>

namespace {

// Tips per user and angels per room; a child of the server thread's context
// so that it lives as long.
class BannerState : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, QMap<int, int>> tips;
    QHash<QString, QVariantMap> angels;
};

BannerState* bannerStateOf(VDevServer& server)
{
    return &serverState<BannerState>(server, QStringLiteral("VDevBannerState"));
}

QMap<int, int>& bannerTipsOf(VDevServer& server, const QString& userId)
{
    BannerState* state = bannerStateOf(server);
    auto it = state->tips.find(userId);
    if (it == state->tips.end())
        it = state->tips.insert(userId, VDevBannerCommands::demoTips());
    return it.value();
}

QVariantMap& bannerAngelOf(VDevServer& server, const QString& roomId)
{
    BannerState* state = bannerStateOf(server);
    auto it = state->angels.find(roomId);
    if (it == state->angels.end()) {
        const QJsonObject room = VDevRoomCommands::roomRecord(server, roomId);
        QVariantMap angel = jsonFields(room.value(QStringLiteral("angel")).toObject());
        if (!angel.isEmpty())
            angel.insert(QStringLiteral("roomId"), roomId);
        it = state->angels.insert(roomId, angel);
    }
    return it.value();
}

VDevReply bannerTipReply(VDevServer& server, const VDevRequest& request)
{
    QVariantList list;
    const QMap<int, int> tips = bannerTipsOf(server, request.userId);
    for (auto it = tips.cbegin(); it != tips.cend(); ++it)
        list << QVariantMap{{QStringLiteral("id"), it.key()}, {QStringLiteral("tipNum"), it.value()}};
    return replyOf(request, {{QStringLiteral("list"), list}});
}

VDevHttpReply bannerAngelPage()
{
    QFile file(QStringLiteral(":/devpages/activity.html"));
    VDevHttpReply reply;
    reply.body = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    reply.status = reply.body.isEmpty() ? 404 : 200;
    reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    return reply;
}

} // namespace

QMap<int, int> VDevBannerCommands::demoTips()
{
    return {{1, 2}, {3, 0}, {7, 1}};
}

void VDevBannerCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    VDevServer* target = &server;
    server.setHandler(QStringLiteral("ActivityCmd.getActivityBannerTip"),
                      [target](const VDevRequest& request) { return bannerTipReply(*target, request); });
    server.setHttpRoute(QStringLiteral("GET"), QStringLiteral("/h5/") + QLatin1String(kAngelRankPage),
                        [](const VDevHttpRequest&) { return bannerAngelPage(); });
}

QMap<int, int> VDevBannerCommands::bannerTips(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return bannerTips(server, userId); });
    return bannerTipsOf(server, userId);
}

void VDevBannerCommands::setBannerTip(VDevServer& server, const QString& userId, int bannerId, int tipNum)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setBannerTip(server, userId, bannerId, tipNum); });
    bannerTipsOf(server, userId).insert(bannerId, tipNum);
    server.sendUserPush(userId, QStringLiteral("ActivityResult.BannerTip"),
                        {{QStringLiteral("id"), bannerId}, {QStringLiteral("tipNum"), tipNum}});
}

QVariantMap VDevBannerCommands::roomAngelFields(VDevServer& server, const QString& roomId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return roomAngelFields(server, roomId); });
    return bannerAngelOf(server, roomId);
}

void VDevBannerCommands::setRoomAngel(VDevServer& server, const QString& roomId, const QVariantMap& fields)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setRoomAngel(server, roomId, fields); });
    QVariantMap& angel = bannerAngelOf(server, roomId);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        angel.insert(it.key(), it.value());
    angel.insert(QStringLiteral("roomId"), roomId);
    server.sendRoomPush(roomId, QStringLiteral("ActivityResult.RoomAngelInfo"), angel);
}
