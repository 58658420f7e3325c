#include "VImageCachePaths.h"

#include "VGlobalConfig.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>

namespace VImageCachePaths {

QString hashOf(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString safeKey(const QString& key)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return plain.match(key).hasMatch() ? key : hashOf(key);
}

bool isReadableImage(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

bool isCachePath(const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.startsWith(QLatin1Char(':')))
        return false;
    const QString clean = QDir::cleanPath(path);
    return clean.startsWith(QLatin1String("res/")) && !clean.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

bool isWebUrl(const QString& url)
{
    return url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString joined(const QString& base, const QString& url)
{
    if (url.isEmpty() || isWebUrl(url))
        return url;
    return base + url;
}

namespace {

QString imageServer()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
}

} // namespace

QString completed(const QString& url)
{
    if (url.isEmpty() || url.startsWith(QLatin1String("http")))
        return url;
    return imageServer() + url;
}

QString recordCompleted(const QString& url)
{
    if (url.isEmpty())
        return url;
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && !parsed.isRelative() ? url : imageServer() + url;
}

QString httpsCompleted(const QString& url)
{
    return url.startsWith(QLatin1String("https:")) ? url : imageServer() + url;
}

} // namespace VImageCachePaths
