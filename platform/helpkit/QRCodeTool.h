#pragma once

#include <QObject>

class QImage;
struct QRCodeInfo;

// Square QR code pictures (error correction level H, 8-bit data).
class QRCodeTool : public QObject
{
    Q_OBJECT
public:
    static constexpr int kModulePixels = 8;
    static constexpr int kQuietModules = 4;

    explicit QRCodeTool(QObject* parent = nullptr);

    // Black modules of kModulePixels on white with a quiet zone of kQuietModules;
    // the centre picture, when it loads, covers the middle fifth on a white pad.
    // Null for an empty text or a text too long for a QR code.
    QImage createSquareQrCode(const QRCodeInfo& info) const;
};
