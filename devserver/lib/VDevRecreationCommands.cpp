/*
 * Checks an activity against the Recreation table, settles its outcome and sends it as a card
 * notice into the conversation, and renders the matching animations as zips of frames. Both halves
 * read the same comma-separated playType text, its second part being the number of outcomes and
 * its third the base frame, so outcome k of a card is the still frame at base + k. Changing how
 * one half reads playType therefore means changing the other. An outcome fixed by a test is kept
 * per server and wins over the random draw.
 */
#include "VDevRecreationCommands.h"

#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevFlashRoutes.h"
#include "VDevFriendChatCommands.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>

namespace {
const char kRecreationFlashPrefix[] = "/res/app/flash/recreation/";
constexpr int kRecreationSide = 120;

// What outcome k of an animation shows.
QString outcomeLabel(const QString& name, int k)
{
    // Hands repeat after three, so k = 4 shows the same hand as k = 1. The other labels count from
    // 1.
    if (name == QLatin1String("yl_caiquan")) {
        static const char* const hands[] = { "石头", "剪刀", "布" };
        return QString::fromUtf8(hands[k % 3]);
    }
    if (name == QLatin1String("yl_shaizi"))
        return QString::number(k + 1) + QStringLiteral("点");
    return QStringLiteral("第%1格").arg(k + 1);
}

// Before the base frame the wheel spins; from it on each frame is one
// outcome, still.
QImage recreationFrame(const QString& name, int index, int base)
{
    QImage image(kRecreationSide, kRecreationSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(6, 6, kRecreationSide - 12, kRecreationSide - 12);
    // index counts from 0 here, so the frame at index base is the one of outcome 0.
    const bool spinning = index < base;
    const int segments = 6;
    for (int i = 0; i < segments; ++i) {
        painter.setPen(Qt::NoPen);
        // The six hues lie 60 degrees apart. While spinning they shift by 25 degrees a frame: at
        // index 2 segment 1 moves from 60 to 110, which makes the wheel seem to turn. Still frames
        // are paler and keep their hues.
        painter.setBrush(QColor::fromHsv((i * 60 + (spinning ? index * 25 : 0)) % 360, spinning ? 170 : 90, 240));
        // drawPie() takes sixteenths of a degree, so segment 1 starts at 960 and spans 960.
        painter.drawPie(disc, i * 16 * 360 / segments, 16 * 360 / segments);
    }
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawEllipse(disc.center(), 34, 34);
    QFont font = painter.font();
    font.setPixelSize(spinning ? 34 : 18);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x4a, 0x2a, 0x7a));
    // The text box is the square around the white circle of radius 34.
    painter.drawText(QRectF(disc.center() - QPointF(34, 34), QSizeF(68, 68)), Qt::AlignCenter,
                     spinning ? QStringLiteral("?") : outcomeLabel(name, index - base));
    // Painting has to be over before the image is handed out.
    painter.end();
    return image;
}

// The outcome a test fixed; negative for a random one.
int& recreationFixedOutcome(VDevServer& server)
{
    // Returns a reference into the server's state, so setOutcome() can write through it; it holds
    // -1 until then.
    return serverValue<int>(server, QStringLiteral("VDevRecreationOutcome"), -1);
}

int recreationOutcome(VDevServer& server, const QJsonObject& row)
{
    const int fixed = recreationFixedOutcome(server);
    // 0 is an outcome of its own, so only a negative value means random.
    if (fixed >= 0)
        return fixed;
    // A playType such as "1,6,12" has the count 6 and draws 0 to 5. A missing or unreadable count
    // gives outcome 0 without a draw.
    const int count = row.value(QStringLiteral("playType")).toString().section(QLatin1Char(','), 1, 1).toInt();
    return count > 0 ? int(QRandomGenerator::global()->bounded(count)) : 0;
}

VDevReply answerRecreations(VDevServer& server, const VDevRequest& request)
{
    const QString activity = requestText(request, "id");
    bool numbered = false;
    // numbered turns true only for an "R" followed by a whole number. "R12" asks for row 12, while
    // "12" leaves it false and is refused whatever the lookup of row 0 finds.
    const int number = activity.startsWith(QLatin1Char('R')) ? activity.mid(1).toInt(&numbered) : 0;
    const QJsonObject row = server.dataTables().row(QStringLiteral("Recreation.json"), QString::number(number));
    if (!numbered || row.isEmpty())
        return refusalOf(VDevRecreationCommands::kNoActivity, QStringLiteral("活动不存在"));
    // The message may be null, which counts as not sending to the chat; a valid activity is then
    // acknowledged without drawing an outcome.
    const bool toChat = request.message && request.message->boolValue(QStringLiteral("imMsg"));
    if (!toChat)
        return replyOf(request, {});
    const QString target = requestText(request, "toUserId");
    if (!server.accounts().findAccount(target))
        return refusalOf(VDevRecreationCommands::kNoUser, QStringLiteral("用户不存在"));
    QString text;
    // Gives 0 when the caller may write to the target, otherwise the refusal's code with its words
    // in text. It is asked before the draw, so a refused request sends nothing.
    const int refusal = VDevFriendChatCommands::sendRefusal(server, request.userId, target, text);
    if (refusal != 0)
        return refusalOf(refusal, text);
    const QJsonObject card { { QStringLiteral("recreationId"), QString::number(number) },
                             { QStringLiteral("results"), QJsonArray { recreationOutcome(server, row) } } };
    server.im().sendNotice(request.userId, target, 20,
                           QString::fromUtf8(QJsonDocument(card).toJson(QJsonDocument::Compact)), QString());
    return replyOf(request, {});
}
} // namespace

VDevModuleRows VDevRecreationCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    rows.add({ { QStringLiteral("ActivityCmd.getRecreations"), &answerRecreations } });
    VDevServer* s = &server;
    const auto answer = [s](const VDevHttpRequest& request) {
        QString name = request.path.mid(int(qstrlen(kRecreationFlashPrefix)));
        // Chops four characters for ".zip" and none otherwise, so the bare name is served as well.
        name.chop(name.endsWith(QLatin1String(".zip")) ? 4 : 0);
        VDevHttpReply reply;
        // An empty zip means an unknown animation and becomes a 404 without a content type.
        reply.body = animationZip(*s, name);
        reply.status = reply.body.isEmpty() ? 404 : 200;
        reply.contentType = reply.body.isEmpty() ? QByteArray() : QByteArrayLiteral("application/zip");
        return reply;
    };
    // The second function lists the paths that exist, read from the table's animation column.
    rows.textPrefix(QStringLiteral("GET"), QLatin1String(kRecreationFlashPrefix), answer, [s] {
        QStringList paths;
        for (const QString& name :
             s->dataTables().column(QStringLiteral("Recreation.json"), QStringLiteral("animation")))
            paths << QLatin1String(kRecreationFlashPrefix) + name + QStringLiteral(".zip");
        return paths;
    });
    return rows;
}

QByteArray VDevRecreationCommands::animationZip(VDevServer& server, const QString& name)
{
    for (const QJsonValue& value : server.dataTables().rows(QStringLiteral("Recreation.json"))) {
        const QJsonObject row = value.toObject();
        // The first row with the name decides; later rows with the same animation are not looked
        // at.
        if (row.value(QStringLiteral("animation")).toString() != name)
            continue;
        const QStringList parts = row.value(QStringLiteral("playType")).toString().split(QLatin1Char(','));
        // At least one outcome, so a row without a count still gets a still frame.
        const int count = qMax(1, parts.value(1).toInt());
        const int base = parts.value(2).toInt();
        // Frame numbers start at 1 and recreationFrame() counts from 0, hence n - 1. With base 12
        // and count 6 there are 18 frames, and number 13 is the first still one.
        return VDevFlashRoutes::framesZip(name, base + count,
                                          [name, base](int n) { return recreationFrame(name, n - 1, base); });
    }
    return QByteArray();
}

void VDevRecreationCommands::setOutcome(VDevServer& server, int outcome)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setOutcome(server, outcome); });
    recreationFixedOutcome(server) = outcome;
}
