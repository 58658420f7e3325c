#include "vGroupAvatarFiles.h"

#include "VInstanceOwner.h"
#include "vUserImageInfoManager.h"

#include <QFileInfo>

vGroupAvatarFiles* vGroupAvatarFiles::getInstance()
{
    return VInstanceOwner::instance<vGroupAvatarFiles>();
}

vGroupAvatarFiles::vGroupAvatarFiles()
{
    m_clock.start();
}

QStringList vGroupAvatarFiles::pictureFiles(const QString& key, const QStringList& urls)
{
    QStringList files;
    for (const QString& url : urls) {
        const QString path = vUserImageInfoManager::getUnionLogoPath(key, url);
        if (QFileInfo::exists(path)) {
            files << path;
            continue;
        }
        files << QStringLiteral(":/default.jpg");
        fetch(path, url);
    }
    return files;
}

void vGroupAvatarFiles::fetch(const QString& path, const QString& url)
{
    if (url.isEmpty() || m_fetching.contains(url))
        return;
    const auto failed = m_failedAt.constFind(url);
    if (failed != m_failedAt.constEnd() && m_clock.elapsed() - *failed < m_retryPauseMs)
        return;
    m_fetching.insert(url);
    ++m_started;
    vUserImageInfoManager::downloadImageFile(path, url, true)
        .then(
            this,
            [this, url]() {
                m_fetching.remove(url);
                m_failedAt.remove(url);
            },
            [this, url]() {
                m_fetching.remove(url);
                m_failedAt.insert(url, m_clock.elapsed());
            });
}
