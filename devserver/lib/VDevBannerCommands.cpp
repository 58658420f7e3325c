/*
 * Serves banner tips, a first-charge page and drawn banner pictures, and keeps the room angel's
 * values for other code to read and change. Tips and angels are filled in on first use, from
 * demoTips() and from the room record, and live in BannerState from then on. The setters change
 * that state first and then push the change to the user or the room. The public methods that use
 * the state switch to the server thread, while the handlers call the helpers directly.
 */
#include "VDevBannerCommands.h"

#include "VDevDataTables.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevJsonFields.h"
#include "VDevPictures.h"
#include "VDevReplyOf.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QObject>
#include <QPainter>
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
    // One switch for the whole server, not per user.
    bool tipsRefused = false;
};

BannerState* bannerStateOf(VDevServer& server)
{
    return &serverState<BannerState>(server, QStringLiteral("VDevBannerState"));
}

// The first access by a user stores a private copy of the demo tips, so changing one user's
// numbers leaves the others alone. The reference points into the hash and should not be kept past
// a later insertion.
QMap<int, int>& bannerTipsOf(VDevServer& server, const QString& userId)
{
    BannerState* state = bannerStateOf(server);
    auto it = state->tips.find(userId);
    if (it == state->tips.end())
        it = state->tips.insert(userId, VDevBannerCommands::demoTips());
    return it.value();
}

// Reads the room record only on the first access; afterwards the stored copy counts, including the
// changes made by setRoomAngel. A room without an angel gets an empty map stored, so its record is
// not searched again.
QVariantMap& bannerAngelOf(VDevServer& server, const QString& roomId)
{
    BannerState* state = bannerStateOf(server);
    auto it = state->angels.find(roomId);
    if (it == state->angels.end()) {
        const QJsonObject room = VDevRoomCommands::roomRecord(server, roomId);
        QVariantMap angel = jsonFields(room.value(QStringLiteral("angel")).toObject());
        // Added only to a real angel, because an empty map is how callers recognise a room without
        // one.
        if (!angel.isEmpty())
            angel.insert(QStringLiteral("roomId"), roomId);
        it = state->angels.insert(roomId, angel);
    }
    return it.value();
}

VDevReply bannerTipReply(VDevServer& server, const VDevRequest& request)
{
    if (bannerStateOf(server)->tipsRefused)
        return refusalOf(VDevBannerCommands::kTipsRefused, QStringLiteral("活动角标暂时无法查询"));
    QVariantList list;
    // QMap keeps its keys sorted, so the list goes out in ascending banner id.
    const QMap<int, int> tips = bannerTipsOf(server, request.userId);
    for (auto it = tips.cbegin(); it != tips.cend(); ++it)
        list << QVariantMap { { QStringLiteral("id"), it.key() }, { QStringLiteral("tipNum"), it.value() } };
    return replyOf(request, { { QStringLiteral("list"), list } });
}

VDevHttpReply bannerPageOf(const QString& resource)
{
    QFile file(resource);
    VDevHttpReply reply;
    reply.body = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // A page that cannot be opened and an empty one are both answered with 404.
    reply.status = reply.body.isEmpty() ? 404 : 200;
    reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    return reply;
}

// A video banner of the table, 114 x 66 (shown at half size): a rounded
// gradient card with its title; 404 for an id the table has not.
VDevHttpReply videoBannerPicture(VDevServer& server, const VDevHttpRequest& request)
{
    const QString name = request.path.section(QLatin1Char('/'), -1);
    // Cuts the id out of the file name: "video_101.png" becomes "101.png" and then "101".
    const QString id = name.mid(int(qstrlen("video_"))).section(QLatin1Char('.'), 0, 0);
    QJsonObject row;
    for (const QJsonValue& value : server.dataTables().rows(QStringLiteral("Banner.json"))) {
        // Going through QVariant lets the id match whether the table holds it as a number or as
        // text. An empty id matches nothing and ends in the 404 below.
        if (!id.isEmpty() && value.toObject().value(QStringLiteral("id")).toVariant().toString() == id)
            row = value.toObject();
    }
    VDevHttpReply reply;
    if (row.isEmpty()) {
        reply.status = 404;
        reply.contentType = "text/plain";
        reply.body = "not found";
        return reply;
    }
    const QColor colours[] = { QColor(0xe8, 0x22, 0x4f), QColor(0x6a, 0x2b, 0xe0), QColor(0x12, 0x8c, 0xd8),
                               QColor(0xf0, 0x8a, 0x00), QColor(0x1f, 0xa8, 0x6b) };
    // The id picks the colour, so a banner keeps its look between requests: 101 % 5 is 1, the
    // second colour. An id that is not a number counts as 0 and takes the first.
    const QColor colour = colours[qAbs(id.toInt()) % 5];
    QImage image(114, 66, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, image.height());
    fill.setColorAt(0, colour.lighter(135));
    fill.setColorAt(1, colour.darker(120));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
    // The 2 pixel outline is centred on the edge of the rectangle, so moving it in by 1 keeps the
    // whole line inside the image.
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(1, 1, -1, -1), 12, 12);
    // A gift box on the left, the title beside it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 226, 122));
    painter.drawRoundedRect(QRectF(10, 26, 30, 26), 3, 3);
    painter.drawRoundedRect(QRectF(7, 19, 36, 9), 2, 2);
    painter.setBrush(colour.darker(130));
    painter.drawRect(QRectF(22, 19, 6, 33));
    painter.setBrush(QColor(255, 255, 255, 190));
    for (const QPointF& spark : { QPointF(60, 18), QPointF(100, 50), QPointF(92, 14) })
        painter.drawEllipse(spark, 3, 3);
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // Keeps the part before a full-width opening bracket (U+FF08), so a remark in brackets does
    // not take up the small title area. A title without one stays whole.
    const QString title = row.value(QStringLiteral("title")).toString().section(QChar(0xff08), 0, 0);
    painter.drawText(QRect(46, 6, 64, 54), Qt::AlignCenter | Qt::TextWordWrap, title);
    // The painter has to let go of the image before it is encoded.
    painter.end();
    reply.contentType = "image/png";
    reply.body = VDevPictures::pngBytes(image);
    return reply;
}

} // namespace

QMap<int, int> VDevBannerCommands::demoTips()
{
    // Banners of the table (101 and 106 with news, 104 without) and one the
    // table has not.
    return { { 101, 2 }, { 104, 0 }, { 106, 1 }, { 999, 3 } };
}

VDevModuleRows VDevBannerCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers keep this pointer, so the server has to outlive them.
    VDevServer* target = &server;
    rows.command(QStringLiteral("ActivityCmd.getActivityBannerTip"),
                 [target](const VDevRequest& request) { return bannerTipReply(*target, request); });
    rows.http(QStringLiteral("GET"), QLatin1String(kFirstChargePage),
              [](const VDevHttpRequest&) { return bannerPageOf(QStringLiteral(":/devpages/firstcharge.html")); });
    rows.textPrefix(
        QStringLiteral("GET"), QLatin1String(kVideoBannerPrefix),
        [target](const VDevHttpRequest& request) { return videoBannerPicture(*target, request); },
        [target] {
            // Builds one full path per id of the table, in the form videoBannerPicture takes apart
            // again, such as the prefix followed by "101.png". The two have to change together.
            QStringList paths;
            for (const QString& id : target->dataTables().column(QStringLiteral("Banner.json"), QStringLiteral("id")))
                paths << QLatin1String(kVideoBannerPrefix) + id + QStringLiteral(".png");
            return paths;
        });
    return rows;
}

void VDevBannerCommands::setTipsRefused(VDevServer& server, bool refused)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setTipsRefused(server, refused); });
    bannerStateOf(server)->tipsRefused = refused;
}

QMap<int, int> VDevBannerCommands::bannerTips(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return bannerTips(server, userId); });
    // Returns a copy, so the caller may keep it on its own thread. Asking for a new user already
    // stores the demo tips for them.
    return bannerTipsOf(server, userId);
}

void VDevBannerCommands::setBannerTip(VDevServer& server, const QString& userId, int bannerId, int tipNum)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setBannerTip(server, userId, bannerId, tipNum); });
    // Stored before the push, so a client that asks again on receiving it gets the new number. An
    // id the user did not have yet is added. The push carries only this one tip, not the list.
    bannerTipsOf(server, userId).insert(bannerId, tipNum);
    server.sendUserPush(userId, QStringLiteral("ActivityResult.BannerTip"),
                        { { QStringLiteral("id"), bannerId }, { QStringLiteral("tipNum"), tipNum } });
}

QVariantMap VDevBannerCommands::roomAngelFields(VDevServer& server, const QString& roomId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return roomAngelFields(server, roomId); });
    // Also a copy; changes to it do not reach the stored angel.
    return bannerAngelOf(server, roomId);
}

void VDevBannerCommands::setRoomAngel(VDevServer& server, const QString& roomId, const QVariantMap& fields)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setRoomAngel(server, roomId, fields); });
    QVariantMap& angel = bannerAngelOf(server, roomId);
    // Only the given keys are replaced: passing "currentNum" alone leaves "completeNum" as it was.
    // For a room without an angel the fields start a new one.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        angel.insert(it.key(), it.value());
    // Written after the merge, so a "roomId" among the fields cannot point the angel at another
    // room.
    angel.insert(QStringLiteral("roomId"), roomId);
    // Sends the whole merged angel, so receivers need not merge anything themselves.
    server.sendRoomPush(roomId, QStringLiteral("ActivityResult.RoomAngelInfo"), angel);
}
