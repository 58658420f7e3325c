/*
 * Turns avatar URLs into local picture paths, one entry per URL in the same order, with a
 * placeholder where the file is still missing and a background download that a later call can pick
 * up.
 */
#include "vGroupAvatarFiles.h"

#include "VInstanceOwner.h"
#include "vUserImageInfoManager.h"

#include <QFileInfo>
#include <QPointer>

vGroupAvatarFiles* vGroupAvatarFiles::getInstance()
{
    return VInstanceOwner::instance<vGroupAvatarFiles>();
}

vGroupAvatarFiles::vGroupAvatarFiles() = default;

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
    ++m_started;
    ++m_running;
    // finally runs on success and failure alike, so m_running falls back either way; the QPointer
    // skips this once the object is gone.
    vUserImageInfoManager::downloadImageFile(path, url, true)
        .finally([self = QPointer<vGroupAvatarFiles>(this)] {
            if (self)
                --self->m_running;
        })
        .fail([] {});
}
