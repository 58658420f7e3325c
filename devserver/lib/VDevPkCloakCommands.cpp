#include "VDevPkCloakCommands.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QHash>
#include <QObject>

namespace {

const QString kAnnualPkPush = QStringLiteral("ActivityResult.AnnualPKInfos");
const QString kCloakPropPush = QStringLiteral("BroadcastResult.getWarriorCloakPropBroadcast");

// Rooms whose standing was set or pushed since the start.
class AnnualPkRooms : public QObject
{
public:
    using QObject::QObject;
    QHash<QString, QVariantMap> standings;
};

AnnualPkRooms& annualPkRooms(VDevServer& server)
{
    return serverState<AnnualPkRooms>(server, QStringLiteral("VDevAnnualPkRooms"));
}

VDevPkCloakCommands::Mode demoModeOf(const QString& roomId)
{
    if (roomId == QLatin1String("880003"))
        return VDevPkCloakCommands::Mode::Pk;
    if (roomId == QLatin1String("880002"))
        return VDevPkCloakCommands::Mode::UnionPk;
    return VDevPkCloakCommands::Mode::NoPk;
}

QVariantMap standingOfRoom(VDevServer& server, const QString& roomId)
{
    const AnnualPkRooms& rooms = annualPkRooms(server);
    return rooms.standings.contains(roomId) ? rooms.standings.value(roomId)
                                            : VDevPkCloakCommands::standingOf(demoModeOf(roomId), roomId);
}

VDevReply annualPkInfos(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (roomId.isEmpty())
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    return replyOf(request, standingOfRoom(server, roomId));
}

QString annualPkScoreText(const QVariantMap& standing, const char* key)
{
    return QString::number(standing.value(QLatin1String(key)).toLongLong());
}

// The PK's detail page: both scores, the gap and the rate of the room asked for.
VDevHttpReply annualPkPage(VDevServer& server, const VDevHttpRequest& request)
{
    const QString roomId = request.query.queryItemValue(QStringLiteral("roomId"));
    const QVariantMap standing = standingOfRoom(server, roomId);
    QString body;
    if (!standing.value(QStringLiteral("isInPK")).toBool()) {
        body = QStringLiteral("<p class=\"none\">本房间当前没有年度PK</p>");
    } else {
        const qint64 gap = standing.value(QStringLiteral("scoreGap")).toLongLong();
        const QString lead = gap > 0 ? QStringLiteral("领先 %1").arg(gap)
            : gap < 0                ? QStringLiteral("暂差 %1").arg(-gap)
                                     : QStringLiteral("暂时持平");
        body = QStringLiteral("<div class=\"kind\">%1</div>"
                              "<div class=\"row\"><span class=\"own\">我方 %2</span><span class=\"vs\">VS</span>"
                              "<span class=\"other\">对方 %3</span></div><div class=\"lead\">%4</div>"
                              "<div class=\"rate\">比分 %5</div>")
                   .arg(standing.value(QStringLiteral("isUnionPK")).toBool() ? QStringLiteral("公会年度PK")
                                                                             : QStringLiteral("主播年度PK"),
                        annualPkScoreText(standing, "memberScore"), annualPkScoreText(standing, "targetScore"), lead,
                        standing.value(QStringLiteral("highScoreRate")).toString().toHtmlEscaped());
    }
    const QString page
        = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>年度PK</title><style>"
                         "body{margin:0;min-height:100vh;box-sizing:border-box;font-family:sans-serif;"
                         "background:linear-gradient(#3B1F6E,#1D1240);color:#fff;"
                         "text-align:center;padding:40px 16px}h1{color:#FFD66B;margin:0 0 "
                         "24px}.kind{opacity:.8;margin-bottom:16px}"
                         ".row{display:flex;justify-content:center;gap:18px;font-size:22px}.own{color:#B77BFF}.other{"
                         "color:#FF6FB0}"
                         ".vs{color:#FFD66B;font-weight:bold}.lead{margin-top:22px;font-size:26px;color:#FFE58F}"
                         ".rate{margin-top:10px;opacity:.8}.none{font-size:18px;opacity:.8}</style></head><body>"
                         "<h1>年度盛典 · PK</h1><div class=\"room\">房间 %1</div>%2</body></html>")
              .arg(roomId.toHtmlEscaped(), body);
    VDevHttpReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = page.toUtf8();
    return reply;
}

} // namespace

QVariantMap VDevPkCloakCommands::standingOf(Mode mode, const QString& roomId)
{
    if (mode == Mode::NoPk)
        return { { QStringLiteral("isInPK"), false }, { QStringLiteral("isUnionPK"), false } };
    const bool union_ = mode == Mode::UnionPk;
    return { { QStringLiteral("isInPK"), true },
             { QStringLiteral("isUnionPK"), union_ },
             { QStringLiteral("memberIcon"), union_ ? QString() : QStringLiteral("pk/member.png") },
             { QStringLiteral("targetIcon"), union_ ? QString() : QStringLiteral("pk/target.png") },
             { QStringLiteral("highScoreRate"), union_ ? QStringLiteral("1:1") : QStringLiteral("1.09:1") },
             { QStringLiteral("scoreGap"), qint64(union_ ? 0 : 12000) },
             { QStringLiteral("jumpUrl"), QStringLiteral("2022/annualPk/index.html?roomId=") + roomId },
             { QStringLiteral("memberScore"), qint64(union_ ? 50000 : 152000) },
             { QStringLiteral("targetScore"), qint64(union_ ? 50000 : 140000) } };
}

void VDevPkCloakCommands::setMode(VDevServer& server, const QString& roomId, Mode mode)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setMode(server, roomId, mode); });
    annualPkRooms(server).standings.insert(roomId, standingOf(mode, roomId));
}

void VDevPkCloakCommands::notePush(VDevServer& server, const QString& roomId, const QString& pushName,
                                   const QVariantMap& fields)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { notePush(server, roomId, pushName, fields); });
    if (pushName == kCloakPropPush) {
        VDevUserDataCommands::grantWarriorCloakProp(server, fields.value(QStringLiteral("userId")).toString());
        return;
    }
    if (pushName != kAnnualPkPush || roomId.isEmpty())
        return;
    // Read as the client reads the push: absent flags hold.
    QVariantMap standing = fields;
    for (const char* flag : { "isInPK", "isUnionPK" }) {
        if (!standing.contains(QLatin1String(flag)))
            standing.insert(QLatin1String(flag), true);
    }
    annualPkRooms(server).standings.insert(roomId, standing);
}

VDevModuleRows VDevPkCloakCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    rows.command(QStringLiteral("ActivityCmd.getAnnualPKInfos"),
                 [self](const VDevRequest& r) { return annualPkInfos(*self, r); });
    rows.http(QStringLiteral("GET"), QLatin1String(kPkPage),
              [self](const VDevHttpRequest& r) { return annualPkPage(*self, r); });
    return rows;
}
