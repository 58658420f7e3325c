/*
 * Turns a text into a QR picture and may lay a small picture over its middle. createSquareQrCode
 * has libqrencode build the module grid, drawModules paints it, and drawCentre covers part of it.
 * The covered modules are lost to a scanner, which is why the code is made with the highest error
 * correction level.
 */
#include "QRCodeTool.h"

#include "QRCodeInfo.h"
#include "VImageLoader.h"

#include <QDebug>
#include <QImage>
#include <QPainter>

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace {
// The library allocates the code, so it has to be released with QRcode_free and not with delete.
struct QrCodeDeleter
{
    void operator()(QRcode* code) const { QRcode_free(code); }
};
using QrCodePtr = std::unique_ptr<QRcode, QrCodeDeleter>;

QImage drawModules(const QRcode& code)
{
    const int scale = QRCodeTool::kModulePixels;
    // The quiet zone counts on both sides: a code 21 modules wide gives (21 + 8) * 8 = 232 pixels.
    const int side = (code.width + 2 * QRCodeTool::kQuietModules) * scale;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code.width; ++y) {
        for (int x = 0; x < code.width; ++x) {
            // Only the lowest bit tells black from white; libqrencode uses the other bits for the
            // module's role.
            if (code.data[y * code.width + x] & 1) {
                const int left = (x + QRCodeTool::kQuietModules) * scale;
                const int top = (y + QRCodeTool::kQuietModules) * scale;
                painter.fillRect(left, top, scale, scale, Qt::black);
            }
        }
    }
    return image;
}

void drawCentre(QImage& image, const QString& path)
{
    if (path.isEmpty())
        return;
    const int box = image.width() / 5;
    const QImage centre = VImageLoader::load(path, QSize(box, box));
    if (centre.isNull())
        return;
    const QImage fitted = centre.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // For a 232 pixel image the box is 46 and the pad 2, so a 50 pixel square is covered.
    const int pad = std::max(2, box / 16);
    const QRect boxRect((image.width() - box) / 2, (image.height() - box) / 2, box, box);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(boxRect.adjusted(-pad, -pad, pad, pad), Qt::white);
    painter.drawImage(boxRect.left() + (box - fitted.width()) / 2, boxRect.top() + (box - fitted.height()) / 2, fitted);
}
} // namespace

QRCodeTool::QRCodeTool(QObject* parent)
    : QObject(parent)
{
}

QImage QRCodeTool::createSquareQrCode(const QRCodeInfo& info) const
{
    if (info.text.isEmpty())
        return QImage();
    const QByteArray data = info.text.toUtf8();
    // Version 0 lets the library choose the smallest code that fits. The length is passed along,
    // so a zero byte does not end the text.
    QrCodePtr code(
        QRcode_encodeData(data.size(), reinterpret_cast<const unsigned char*>(data.constData()), 0, QR_ECLEVEL_H));
    if (!code) {
        qWarning() << "QRCodeTool: text cannot be encoded, bytes:" << data.size();
        return QImage();
    }
    QImage image = drawModules(*code);
    drawCentre(image, info.centerImagePath);
    return image;
}
