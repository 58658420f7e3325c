#pragma once

#include <QImage>
#include <QtPromise>

class QByteArray;
class QSize;
class QString;
class QThread;

// Decodes picture files (also ":/" resources) and downloaded bytes with guards
// against huge pictures (VPictureGuard first, then the decoder's own size).
class VImageLoader
{
public:
    static constexpr int kMaxSide = 10000;
    static constexpr qint64 kMaxPixels = 40000000;

    // The decoded picture, scaled at decode time to fit `fitSize` when that is
    // valid and not empty; null on failure, with the cause in *reason.
    // Blocks: the GUI thread uses the asynchronous forms below.
    static QImage load(const QString& path, const QSize& fitSize, QString* reason = nullptr);
    static QImage loadData(const QByteArray& data, const QSize& fitSize, QString* reason = nullptr);

    // The same, decoded on a pool thread; handlers run on the thread that adds
    // them. Rejects with KxPromiseError(reason).
    static QtPromise::QPromise<QImage> loadAsync(const QString& path, const QSize& fitSize);
    static QtPromise::QPromise<QImage> loadDataAsync(const QByteArray& data, const QSize& fitSize);

    // The thread of the latest decode that got past the guards (for tests).
    static QThread* lastDecodingThread();
};
