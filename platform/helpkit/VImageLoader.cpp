#include "VImageLoader.h"

#include <QFileInfo>
#include <QImageReader>

namespace {
QImage fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return QImage();
}
}

QImage VImageLoader::load(const QString& path, const QSize& fitSize, QString* reason)
{
    if (path.isEmpty())
        return fail(reason, QStringLiteral("empty path"));
    if (!QFileInfo::exists(path))
        return fail(reason, QStringLiteral("no such file"));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        return fail(reason, QStringLiteral("not a readable picture"));
    if (size.width() > kMaxSide || size.height() > kMaxSide ||
        static_cast<qint64>(size.width()) * size.height() > kMaxPixels)
        return fail(reason, QStringLiteral("picture too large"));
    if (fitSize.isValid() && !fitSize.isEmpty() && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(size.scaled(fitSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    if (image.isNull())
        return fail(reason, reader.errorString());
    return image;
}
