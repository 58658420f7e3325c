#include "VDevChatPictures.h"

#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPictures.h"
#include "VDevServer.h"

#include <QColor>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {
const char kChatAvatarPrefix[] = "/res/app/logo/user/";
// Relative avatar addresses are joined to the image server's "/res/" base as given.
const char kChatAvatarJoinedPrefix[] = "/res//app/logo/user/";
const char kChatBubblePrefix[] = "/res/app/images/bubble/";

quint32 pngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void appendChunk(QByteArray& png, const QByteArray& type, const QByteArray& data)
{
    QDataStream out(&png, QIODevice::Append);
    out << static_cast<quint32>(data.size());
    const QByteArray body = type + data;
    out.writeRawData(body.constData(), body.size());
    out << pngCrc(body);
}

QColor chatColourOf(const QString& path)
{
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5);
    return QColor::fromHsv(quint8(digest.at(1)) * 359 / 255, 120, 230);
}

// A head-and-shoulders figure on a disc: what an unset profile picture shows.
QByteArray avatarPng(const QString& path)
{
    const int side = 120;
    const QColor colour = chatColourOf(path);
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(disc);
    painter.fillRect(image.rect(), colour);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour.lighter(150));
    painter.drawEllipse(QRectF(38, 22, 44, 44));
    painter.drawEllipse(QRectF(16, 72, 88, 80));
    painter.end();
    return VDevPictures::pngBytes(image);
}

// A rounded bubble with a rim and a bright corner, stretched by its
// nine-patch borders (20 px) around the text.
QByteArray bubblePng(const QString& path)
{
    const QColor colour = chatColourOf(path);
    QImage image(80, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, image.height());
    fill.setColorAt(0, colour.lighter(115));
    fill.setColorAt(1, colour.darker(125));
    painter.setBrush(fill);
    painter.setPen(QPen(colour.darker(170), 2));
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(1, 1, -1, -1), 16, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(QRectF(8, 7, 9, 6));
    painter.end();
    return VDevPictures::pngBytes(image);
}

VDevHttpReply pngReply(const QByteArray& body)
{
    VDevHttpReply reply;
    reply.contentType = QByteArrayLiteral("image/png");
    reply.body = body;
    return reply;
}
} // namespace

QByteArray VDevChatPictures::giantPng()
{
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a");
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out << static_cast<quint32>(kGiantSide) << static_cast<quint32>(kGiantSide);
    header.append(QByteArray::fromHex("0806000000")); // 8-bit RGBA, no interlace
    appendChunk(png, QByteArrayLiteral("IHDR"), header);
    // One filtered row of zeros, far too little: a decoder that gets this far
    // has already allocated the whole picture.
    appendChunk(png, QByteArrayLiteral("IDAT"), qCompress(QByteArray(64, '\0')).mid(4));
    appendChunk(png, QByteArrayLiteral("IEND"), QByteArray());
    return png;
}

VDevHttpReply VDevChatPictures::answer(const VDevHttpRequest& request)
{
    const QString path = QDir::cleanPath(request.path);
    if (path == QLatin1String(kGiantRoute))
        return pngReply(giantPng());
    if (path.startsWith(QLatin1String(kChatAvatarPrefix)))
        return pngReply(avatarPng(path));
    if (path.startsWith(QLatin1String(kChatBubblePrefix)) && path.endsWith(QLatin1String("_chat.png")))
        return pngReply(bubblePng(path));
    return VDevPictures::answer(request);
}

VDevModuleRows VDevChatPictures::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    rows.http(QStringLiteral("GET"), QLatin1String(kGiantRoute), &VDevChatPictures::answer);
    for (const char* prefix : { kChatAvatarPrefix, kChatAvatarJoinedPrefix }) {
        rows.prefix(QStringLiteral("GET"), QLatin1String(prefix), &VDevChatPictures::answer, [s, prefix] {
            QStringList paths;
            for (const VDevAccounts::User& user : s->accounts().users())
                paths << QLatin1String(prefix) + user.userId + QStringLiteral(".png");
            return paths;
        });
    }
    // The table's chat bubbles, and its other pictures as VDevPictures draws them.
    rows.prefix(QStringLiteral("GET"), QLatin1String(kChatBubblePrefix), &VDevChatPictures::answer, [s] {
        QStringList paths;
        for (const QString& field : { QStringLiteral("chatImage"), QStringLiteral("image") }) {
            for (const QString& name : s->dataTables().column(QStringLiteral("BubbleConfig.json"), field))
                paths << QLatin1String(kChatBubblePrefix) + name;
        }
        return paths;
    });
    return rows;
}
