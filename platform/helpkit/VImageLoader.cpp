/*
 * Turns a file or a byte array into a QImage through one shared decode step, which checks the size
 * limits before any pixels are read. Both sources are wrapped in an open device first, and
 * failures come back as a null image plus a reason. The asynchronous forms run the blocking ones
 * on the global pool and turn a null image into a rejection.
 */
#include "VImageLoader.h"

#include "KxPromiseError.h"
#include "VPictureGuard.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <functional>

namespace {
// Atomic because pool threads may decode at the same time; the last store wins.
std::atomic<QThread*> g_lastDecodingThread { nullptr };

QImage fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return QImage();
}

// reader's device is open; the guard looks at its headers first.
QImage decode(QImageReader& reader, const QSize& fitSize, QString* reason)
{
    if (!VPictureGuard::check(reader.device(), VImageLoader::kMaxSide, VImageLoader::kMaxPixels, reason))
        return QImage();
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        return fail(reason, QStringLiteral("not a readable picture"));
    // Both limits matter: 8000 x 6000 passes the side check but has 48,000,000 pixels and is
    // refused.
    if (size.width() > VImageLoader::kMaxSide || size.height() > VImageLoader::kMaxSide
        || static_cast<qint64>(size.width()) * size.height() > VImageLoader::kMaxPixels)
        return fail(reason, QStringLiteral("picture too large"));
    // A 4000 x 3000 picture fitted to 200 x 200 is read at 200 x 150. A 10000 x 10 one fitted to
    // 100 x 100 would come to 100 x 0, so each side is raised to at least 1. Formats without
    // scaled reading come back at full size.
    if (fitSize.isValid() && !fitSize.isEmpty() && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(size.scaled(fitSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    g_lastDecodingThread = QThread::currentThread();
    const QImage image = reader.read();
    if (image.isNull())
        return fail(reason, reader.errorString());
    return image;
}

QtPromise::QPromise<QImage> onPool(std::function<QImage(QString*)> work)
{
    return QtPromise::QPromise<QImage>([work = std::move(work)](const QtPromise::QPromiseResolve<QImage>& resolve,
                                                                const QtPromise::QPromiseReject<QImage>& reject) {
        // The task holds its own copies of the work and both callbacks, as it can outlive this
        // call.
        QThreadPool::globalInstance()->start([work, resolve, reject] {
            QString reason;
            const QImage image = work(&reason);
            if (image.isNull())
                reject(KxPromiseError(reason));
            else
                resolve(image);
        });
    });
}
} // namespace

QImage VImageLoader::load(const QString& path, const QSize& fitSize, QString* reason)
{
    if (path.isEmpty())
        return fail(reason, QStringLiteral("empty path"));
    if (!QFileInfo::exists(path))
        return fail(reason, QStringLiteral("no such file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(reason, QStringLiteral("cannot open picture"));
    // Declared after the file, so the reader is destroyed before the device it points to.
    QImageReader reader(&file);
    return decode(reader, fitSize, reason);
}

QImage VImageLoader::loadData(const QByteArray& data, const QSize& fitSize, QString* reason)
{
    if (data.isEmpty())
        return fail(reason, QStringLiteral("no data"));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return decode(reader, fitSize, reason);
}

QtPromise::QPromise<QImage> VImageLoader::loadAsync(const QString& path, const QSize& fitSize)
{
    return onPool([path, fitSize](QString* reason) { return load(path, fitSize, reason); });
}

QtPromise::QPromise<QImage> VImageLoader::loadDataAsync(const QByteArray& data, const QSize& fitSize)
{
    return onPool([data, fitSize](QString* reason) { return loadData(data, fitSize, reason); });
}

QThread* VImageLoader::lastDecodingThread()
{
    return g_lastDecodingThread.load();
}
