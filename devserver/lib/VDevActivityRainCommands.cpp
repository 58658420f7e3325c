#include "VDevActivityRainCommands.h"

#include "VDevAccounts.h"
#include "VDevHongBaoRainResultCommands.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPictures.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantList>

namespace {

const char kRankedRain[] = "AR1001";
const char kEmptyRain[] = "AR1002";
const char kLongNickname[] = "一位名字特别特别长的幸运观众";
// The skin files the details name; the miss popup's is the client's own choice.
const char kAwardImage[] = "a150_award.png";
const char kCloseIcon[] = "a150_close.png";
const char kSuccessBackground[] = "a150_success_bg.png";
const char kButtonIcon[] = "a150_button.png";
const char kMissBackground[] = "a150_fail_bg.png";

// The row has no cloak flag: a cloaked winner goes by the cloak, without a picture.
QVariantMap rainRankRow(VDevServer& server, const QString& askerId, const QString& userId, const QString& nickName)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    const bool hidden = VDevUserDataCommands::hiddenFrom(server, userId, askerId);
    const QString name = nickName.isEmpty() && user ? user->nickname : nickName;
    return { { QStringLiteral("userId"), userId },
             { QStringLiteral("nickName"), hidden ? VDevUserDataCommands::cloakedName() : name },
             { QStringLiteral("headUrl"), hidden ? QString() : QStringLiteral("app/logo/user/%1.png").arg(userId) },
             { QStringLiteral("awardId"), QStringLiteral("RA01") },
             { QStringLiteral("awardImage"), QLatin1String(kAwardImage) },
             { QStringLiteral("awardName"), QStringLiteral("幸运礼盒") },
             { QStringLiteral("awardTime"), QStringLiteral("1") } };
}

VDevReply rainAwardDetail(VDevServer& server, const VDevRequest& request)
{
    const QString rainId = requestText(request, "rainId");
    if (!VDevActivityRainCommands::isKnownRain(rainId))
        return refusalOf(VDevActivityRainCommands::kUnknownRain, QStringLiteral("活动不存在"));
    const bool awarded = request.message && request.message->boolValue(QStringLiteral("awarded"));
    const QVariantList ranks = VDevActivityRainCommands::awardRanking(server, rainId, request.userId);
    const VDevAccounts::User* anchor = server.accounts().findAccount(QStringLiteral("10002"));
    return replyOf(request,
                   { { QStringLiteral("rainId"), rainId },
                     { QStringLiteral("awardId"), QStringLiteral("RA01") },
                     { QStringLiteral("awardImage"), QLatin1String(kAwardImage) },
                     { QStringLiteral("awardName"), QStringLiteral("幸运礼盒") },
                     { QStringLiteral("awardTime"), QStringLiteral("1") },
                     { QStringLiteral("sendThanksMsg"), awarded },
                     { QStringLiteral("userId"), request.userId },
                     { QStringLiteral("userName"), QString() },
                     { QStringLiteral("anchorId"), QStringLiteral("10002") },
                     { QStringLiteral("anchorName"), anchor ? anchor->nickname : QString() },
                     { QStringLiteral("turnOffIcon"), QLatin1String(kCloseIcon) },
                     { QStringLiteral("successBg"), QLatin1String(kSuccessBackground) },
                     { QStringLiteral("buttonIcon"), QLatin1String(kButtonIcon) },
                     { QStringLiteral("awardFontColor"), QStringLiteral("#FFE27A") },
                     { QStringLiteral("rankFontColor"), QStringLiteral("#FFD36B") },
                     { QStringLiteral("userNameColor"), QStringLiteral("#FFFFFF") },
                     { QStringLiteral("rankList"), ranks } });
}

// ---- Skin pictures ----

const QColor kRainRed(0xC8, 0x23, 0x3A);
const QColor kRainGold(0xFF, 0xD3, 0x6B);

void rainText(QPainter& painter, const QRectF& rect, const QColor& colour, int pixels, bool bold, const QString& text)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text);
}

QImage rainCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A red card with a gold rim, a darker band at the top and a title in it.
void rainCard(QPainter& painter, const QRectF& card, qreal bandHeight, const QString& title)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(card.topLeft(), card.bottomLeft());
    fill.setColorAt(0, kRainRed.lighter(125));
    fill.setColorAt(1, kRainRed.darker(130));
    painter.setPen(QPen(kRainGold, 3));
    painter.setBrush(fill);
    painter.drawRoundedRect(card, 18, 18);
    QPainterPath band;
    band.addRoundedRect(QRectF(card.left() + 14, card.top() - 16, card.width() - 28, bandHeight), 14, 14);
    painter.setBrush(kRainGold);
    painter.setPen(QPen(kRainGold.darker(140), 2));
    painter.drawPath(band);
    rainText(painter, band.boundingRect(), kRainRed.darker(150), 20, true, title);
}

void rainButton(QPainter& painter, const QRectF& rect, const QString& text)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, QColor(0xFF, 0xE8, 0x9A));
    fill.setColorAt(1, QColor(0xF5, 0xA6, 0x23));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0xB8, 0x6A, 0x10), 1.5));
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), rect.height() / 2, rect.height() / 2);
    rainText(painter, rect, kRainRed.darker(150), 15, true, text);
}

// The award popup's background (319 x 527): the title band in its top 86
// pixels, an icon disc round (160, 160) and a panel where the ranking lies.
QImage rainAwardBackground()
{
    QImage image = rainCanvas(319, 527);
    QPainter painter(&image);
    rainCard(painter, QRectF(22, 60, 275, 450), 46, QStringLiteral("活动雨奖励"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawEllipse(QPointF(160, 160), 34, 34);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRoundedRect(QRectF(42, 219, 235, 190), 10, 10);
    rainText(painter, QRectF(22, 96, 275, 30), kRainGold, 12, false, QStringLiteral("本场获奖名单"));
    return image;
}

// The miss popup's background (319 x 201) with its button at (110, 130).
QImage rainMissBackground()
{
    QImage image = rainCanvas(319, 201);
    QPainter painter(&image);
    rainCard(painter, QRectF(8, 18, 303, 178), 40, QStringLiteral("很遗憾"));
    rainText(painter, QRectF(8, 64, 303, 50), Qt::white, 15, false, QStringLiteral("本场活动雨没有抢到奖励"));
    rainButton(painter, QRectF(110, 130, 108, 38), QStringLiteral("知道了"));
    return image;
}

QImage rainButtonPicture()
{
    QImage image = rainCanvas(110, 32);
    QPainter painter(&image);
    rainButton(painter, QRectF(0, 0, 110, 32), QStringLiteral("开心收下"));
    return image;
}

QImage rainClosePicture()
{
    QImage image = rainCanvas(21, 20);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0, 0, 0, 90));
    painter.drawEllipse(QRectF(1, 1, 18, 18));
    painter.drawLine(QPointF(6, 6), QPointF(14, 14));
    painter.drawLine(QPointF(14, 6), QPointF(6, 14));
    return image;
}

// A gift box in gold and red.
QImage rainAwardIcon()
{
    QImage image = rainCanvas(96, 96);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kRainRed.darker(140), 3));
    painter.setBrush(kRainGold);
    painter.drawRoundedRect(QRectF(14, 38, 68, 48), 6, 6);
    painter.drawRoundedRect(QRectF(8, 26, 80, 16), 4, 4);
    painter.setBrush(kRainRed);
    painter.drawRect(QRectF(42, 26, 12, 60));
    painter.drawEllipse(QRectF(28, 10, 20, 18));
    painter.drawEllipse(QRectF(48, 10, 20, 18));
    return image;
}

VDevHttpReply rainSkin(const VDevHttpRequest& request)
{
    const QString name = request.path.mid(int(qstrlen(VDevActivityRainCommands::kSkinPrefix))).toLower();
    VDevHttpReply reply;
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !name.endsWith(QLatin1String(".png"))) {
        reply.status = 404;
        reply.contentType = "text/plain";
        reply.body = "not found";
        return reply;
    }
    QImage image;
    if (name.contains(QLatin1String("fail")))
        image = rainMissBackground();
    else if (name.contains(QLatin1String("bg")))
        image = rainAwardBackground();
    else if (name.contains(QLatin1String("button")))
        image = rainButtonPicture();
    else if (name.contains(QLatin1String("close")))
        image = rainClosePicture();
    else
        image = rainAwardIcon();
    reply.contentType = "image/png";
    reply.body = VDevPictures::pngBytes(image);
    return reply;
}

} // namespace

bool VDevActivityRainCommands::isKnownRain(const QString& rainId)
{
    return rainId == QLatin1String(kRankedRain) || rainId == QLatin1String(kEmptyRain);
}

QVariantList VDevActivityRainCommands::awardRanking(VDevServer& server, const QString& rainId, const QString& askerId)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return awardRanking(server, rainId, askerId); });
    QVariantList ranks;
    if (rainId != QLatin1String(kRankedRain))
        return ranks;
    for (const char* userId : { "10010", "10001", "10003", "10006" })
        ranks << rainRankRow(server, askerId, QString::fromLatin1(userId), QString());
    ranks << rainRankRow(server, askerId, QStringLiteral("10009"), QString::fromUtf8(kLongNickname));
    return ranks;
}

VDevModuleRows VDevActivityRainCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* self = &server;
    rows.command(QStringLiteral("ActivityRainCmd.getRainAwardDetail"),
                 [self](const VDevRequest& r) { return rainAwardDetail(*self, r); });
    rows.textPrefix(QStringLiteral("GET"), QLatin1String(kSkinPrefix), &rainSkin, [] {
        QStringList paths;
        for (const char* name : { kAwardImage, kCloseIcon, kSuccessBackground, kButtonIcon, kMissBackground })
            paths << QLatin1String(kSkinPrefix) + QLatin1String(name);
        return paths << QLatin1String(kSkinPrefix) + QLatin1String(VDevHongBaoRainResultCommands::kAwardImage);
    });
    return rows;
}
