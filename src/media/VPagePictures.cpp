#include "VPagePictures.h"

#include "VGlobalConfig.h"
#include "VImageCachePaths.h"
#include "VWebOrigin.h"

#include <QUrl>

namespace VPagePictures {
namespace {
QString pictureServer(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

bool isWebScheme(const QUrl& url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}
} // namespace

QString resourceUrl(const char* baseKey, const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QString baseText = pictureServer(baseKey);
    const QUrl base(baseText);
    if (!isWebScheme(base) || base.host().isEmpty())
        return QString();
    // A web address or a path; another scheme or a host without one is no
    // picture of ours.
    const QUrl given(trimmed);
    if (!VImageCachePaths::isWebUrl(trimmed) && (!given.scheme().isEmpty() || !given.host().isEmpty()))
        return QString();
    const QUrl url(VImageCachePaths::joined(baseText, trimmed));
    const QUrl images(pictureServer("ImageResServer"));
    const QUrl resources(pictureServer("KxResServer"));
    if (!url.isValid() || !isWebScheme(url) || !(isSameWebOrigin(url, images) || isSameWebOrigin(url, resources)))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

} // namespace VPagePictures
