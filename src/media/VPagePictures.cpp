#include "VPagePictures.h"

#include "VGlobalConfig.h"
#include "VImageCachePaths.h"
#include "VWebOrigin.h"

#include <QHash>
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

constexpr int kMaxAnswers = 1024;

// path (trimmed, not empty) after baseText, when that lands on one of the two servers.
QString checkedUrl(const QString& baseText, const QString& path, const QUrl& images, const QUrl& resources)
{
    const QUrl base(baseText);
    if (!isWebScheme(base) || base.host().isEmpty())
        return QString();
    // A web address or a path; another scheme or a host without one is no
    // picture of ours.
    const QUrl given(path);
    if (!VImageCachePaths::isWebUrl(path) && (!given.scheme().isEmpty() || !given.host().isEmpty()))
        return QString();
    const QUrl url(VImageCachePaths::joined(baseText, path));
    if (!url.isValid() || !isWebScheme(url) || !(isSameWebOrigin(url, images) || isSameWebOrigin(url, resources)))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}
} // namespace

QString resourceUrl(const char* baseKey, const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QString baseText = pictureServer(baseKey);
    const QString images = pictureServer("ImageResServer");
    const QString resources = pictureServer("KxResServer");
    // The lines of a busy room ask for the same few pictures again and
    // again: the answers hold while the servers stay the same.
    thread_local QString answeredServers;
    thread_local QHash<QString, QString> answers;
    const QString servers = images + QLatin1Char('\n') + resources;
    if (servers != answeredServers || answers.size() >= kMaxAnswers) {
        answers.clear();
        answeredServers = servers;
    }
    const QString key = baseText + QLatin1Char('\n') + trimmed;
    const auto known = answers.constFind(key);
    if (known != answers.constEnd())
        return known.value();
    const QString url = checkedUrl(baseText, trimmed, QUrl(images), QUrl(resources));
    answers.insert(key, url);
    return url;
}

} // namespace VPagePictures
