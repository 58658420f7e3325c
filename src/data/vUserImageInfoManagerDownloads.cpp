// The downloads of the image cache.
#include "vUserImageInfoManager.h"

#include "VAsynLabelManager.h"
#include "VCacheFile.h"
#include "VHttpComm.h"
#include "VImageCachePaths.h"
#include "VImageLoader.h"
#include "VLiveSession.h"
#include "vUserImageInfo.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QUrl>

namespace {

const char kAvatarFallback[] = ":/default.jpg";

// The bytes, once they pass the picture guard and decode on a pool thread;
// rejects with the loader's reason otherwise.
QtPromise::QPromise<QByteArray> checkedPicture(const QByteArray& bytes)
{
    return VImageLoader::loadDataAsync(bytes, QSize()).then([bytes](const QImage&) { return bytes; });
}

QtPromise::QPromise<QByteArray> fetchImageBytes(const QString& url)
{
    return VHttpComm::getInstance()->get(QUrl(url), vUserImageInfoManager::kMaxImageBytes,
                                         vUserImageInfoManager::kDownloadTimeoutMs);
}

// The failure texts of the two keyed download forms.
struct KeyedLoadTexts
{
    const char* noUser;
    const char* badKey;
    const char* emptyTask;
};

const KeyedLoadTexts kPromiseLoadTexts { "requestLoadImage下载失败：userId为空", "requestLoadImage下载失败：uKeyId错误",
                                         "requestLoadImage下载错误：fileName或者url空" };
const KeyedLoadTexts kSignalLoadTexts { "downLoadImageBySignals下载失败：userId为空",
                                        "downLoadImageBySignals下载失败：uKeyId错误",
                                        "downLoadImageBySignals下载失败：fileName或者url空" };

const KeyedLoadTexts& keyedTexts(bool bySignals)
{
    return bySignals ? kSignalLoadTexts : kPromiseLoadTexts;
}

// The path, once the download ended either way (the failure is logged where
// it happened); callers test the file.
QtPromise::QPromise<QString> pathOnceDone(const QtPromise::QPromise<void>& download, const QString& path)
{
    return download.then([path] { return path; }, [path] { return path; });
}

} // namespace

QtPromise::QPromise<void> vUserImageInfoManager::downloadImageFile(const QString& filePath, const QString& url,
                                                                   bool check)
{
    if (check && VImageCachePaths::isReadableImage(filePath))
        return QtPromise::resolve();
    if (!VImageCachePaths::isCachePath(filePath) || !VImageCachePaths::isWebUrl(url)) {
        const QString failure = QStringLiteral("图片下载失败 %1 %2").arg(filePath, url);
        qInfo().noquote() << failure;
        return QtPromise::QPromise<void>::reject(failure);
    }
    return fetchAndStore(filePath, url);
}

// One request per call; the file is written when its own reply came, an
// empty body writes nothing and counts as success.
QtPromise::QPromise<void> vUserImageInfoManager::fetchAndStore(const QString& filePath, const QString& url)
{
    const QString failure = QStringLiteral("图片下载失败 %1 %2").arg(filePath, url);
    return fetchImageBytes(url)
        .then([filePath](const QByteArray& body) {
            if (body.isEmpty())
                return QtPromise::resolve(true);
            return checkedPicture(body).then(
                [filePath](const QByteArray& picture) { return VCacheFile::writeAsync(filePath, picture); });
        })
        .then([failure](bool stored) {
            if (!stored)
                throw failure;
        })
        .fail([failure]() -> void {
            qInfo().noquote() << failure;
            throw failure;
        });
}

QString vUserImageInfoManager::prepareDownloadTask(const QString& userId, E_LoadImageType kind, bool check)
{
    const auto record = m_records.value(userId);
    if (!record) {
        qInfo() << "图片下载失败：用户图片信息为空";
        return QString();
    }
    m_lastUserId.clear();
    m_lastUrl.clear();
    m_lastPath.clear();
    m_lastUserId = userId;
    m_lastPath = getImagePath(userId, kind);
    m_lastUrl = taskUrl(*record, kind);
    const QString key = m_lastPath + QLatin1Char('_') + QString::number(check ? 1 : 0);
    if (!(check && m_tasks.contains(key)))
        m_tasks.insert(key, { m_lastUserId, m_lastUrl, m_lastPath });
    return key;
}

QtPromise::QPromise<QString> vUserImageInfoManager::useDefaultAvatar(const QString& taskKey, const QString& path,
                                                                     const QString& url,
                                                                     const std::function<void(const QString&)>& done)
{
    const bool bySignals = bool(done);
    const QString fallback = QString::fromLatin1(kAvatarFallback);
    bool ready = path == fallback;
    if (!ready && VImageCachePaths::isCachePath(path)) {
        // A small picture: written at once, as a cache file.
        const QImage image(fallback);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        ready = !image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "JPEG")
            && VCacheFile::write(path, jpeg);
    }
    m_tasks.remove(taskKey);
    if (ready) {
        qInfo() << "requestLoadImage: 使用默认头像";
        if (done)
            done(path);
        return QtPromise::resolve(path);
    }
    const QString text = QString::fromUtf8(keyedTexts(bySignals).emptyTask);
    qInfo().noquote() << text << path << url;
    return QtPromise::QPromise<QString>::reject(text);
}

QtPromise::QPromise<QString> vUserImageInfoManager::loadKeyed(const QString& userId, E_LoadImageType kind, bool check,
                                                              const std::function<void(const QString&)>& done)
{
    const bool bySignals = bool(done);
    if (userId.isNull()) {
        const QString text = QString::fromUtf8(keyedTexts(bySignals).noUser);
        qInfo().noquote() << text << userId;
        return QtPromise::QPromise<QString>::reject(text);
    }
    const QString key = prepareDownloadTask(userId, kind, check);
    if (!m_tasks.contains(key)) {
        const QString text = QString::fromUtf8(keyedTexts(bySignals).badKey);
        qInfo().noquote() << text << key;
        return QtPromise::QPromise<QString>::reject(text);
    }
    const ImageDownloadTask task = m_tasks.value(key);
    if (task.filePath.isEmpty() || task.url.isEmpty()) {
        if (kind == E_LoadImage_Avatar)
            return useDefaultAvatar(key, task.filePath, task.url, done);
        const QString text = QString::fromUtf8(keyedTexts(bySignals).emptyTask);
        qInfo().noquote() << text << task.filePath << task.url;
        m_tasks.remove(key);
        return QtPromise::QPromise<QString>::reject(text);
    }
    if (check && VImageCachePaths::isReadableImage(task.filePath)) {
        m_tasks.remove(key);
        if (done)
            done(task.filePath);
        return QtPromise::resolve(task.filePath);
    }
    const QPointer<vUserImageInfoManager> self(this);
    return downloadImageFile(task.filePath, task.url, false)
        .then([path = task.filePath, done] {
            if (done)
                done(path);
            return path;
        })
        .finally([self, key] {
            if (self)
                self->m_tasks.remove(key);
        });
}

QtPromise::QPromise<void> vUserImageInfoManager::requestLoadImage(const QString& userId, E_LoadImageType kind,
                                                                  bool check)
{
    return loadKeyed(userId, kind, check, {}).then([](const QString&) {});
}

void vUserImageInfoManager::downLoadImageBySignals(const QString& userId, E_LoadImageType kind, bool check)
{
    const QPointer<vUserImageInfoManager> self(this);
    signalKeyed(userId, kind, check, [self, userId, kind](const QString& path) {
        if (self)
            emit self->sigDownLoadImageFinsh(userId, path, kind);
    });
}

void vUserImageInfoManager::downLoadImageBySignals(const QString& userId, E_LoadImageType kind, bool check,
                                                   QLabel* label)
{
    const QPointer<QLabel> target(label);
    signalKeyed(userId, kind, check, [target](const QString& path) {
        if (target)
            emit VLiveSession::getInstance()->asynLabelManager->sigSetPixmap(target.data(), path);
    });
}

// The signal form: the immediate cases emit during the call, a download
// emits on success before its task is removed; failures emit nothing.
void vUserImageInfoManager::signalKeyed(const QString& userId, E_LoadImageType kind, bool check,
                                        const std::function<void(const QString&)>& emitPath)
{
    loadKeyed(userId, kind, check, emitPath).fail([] {});
}

QString vUserImageInfoManager::retryKey(const QString& userId, E_LoadImageType kind)
{
    return QStringLiteral("%1_%2").arg(userId).arg(int(kind));
}

bool vUserImageInfoManager::mayRetry(const QString& key)
{
    const qint64 now = m_clock();
    auto it = m_retries.find(key);
    if (it == m_retries.end()) {
        m_retries.insert(key, { now, 1 });
        return true;
    }
    const qint64 gap = now - it->lastAttempt;
    if (it->count >= kRetryMaxAttempts || gap < kRetryGapSecs)
        return false;
    it->lastAttempt = now;
    ++it->count;
    return true;
}

void vUserImageInfoManager::requestLoadImageThrottled(const QString& userId, E_LoadImageType kind, bool check)
{
    if (!mayRetry(retryKey(userId, kind)))
        return;
    requestLoadImage(userId, kind, check).fail([] {});
}

void vUserImageInfoManager::downLoadMyLogo(const QString& userId)
{
    if (userId.isEmpty()) {
        qInfo() << "downLoadMyLogo下载失败：userId为空" << userId;
        m_myLogoPath = QStringLiteral(":/logo.png");
        return;
    }
    m_myLogoPath = QStringLiteral("%1/myLogo/%2").arg(QStringLiteral("res/logo/"), VImageCachePaths::safeKey(userId));
    if (QFileInfo::exists(getImagePath(userId, E_LoadImage_Avatar)) && QFileInfo::exists(m_myLogoPath))
        return;
    const auto record = m_records.value(userId);
    if (!record) {
        m_myLogoPath = QStringLiteral(":/logo.png");
        return;
    }
    downloadImageFile(m_myLogoPath, record->getUrl(E_LoadImage_Avatar), false).fail([] {});
}

QtPromise::QPromise<QString> vUserImageInfoManager::requestImage(const QString& filePath, const QString& url,
                                                                 bool check)
{
    if (url.isEmpty())
        return QtPromise::resolve(QString());
    return pathOnceDone(downloadImageFile(filePath, VImageCachePaths::completed(url), check), filePath);
}

QtPromise::QPromise<QString> vUserImageInfoManager::requestTempImage(const QString& url)
{
    if (url.isEmpty())
        return QtPromise::resolve(QString());
    const QString full = VImageCachePaths::completed(url);
    const QString path = getTempImagePath(full);
    return pathOnceDone(downloadImageFile(path, full, true), path);
}

QtPromise::QPromise<QString> vUserImageInfoManager::requestLogoByUrl(const QString& key, const QString& url, bool check)
{
    const QString fallback = QString::fromLatin1(kAvatarFallback);
    if (key.isEmpty() || url.isEmpty())
        return QtPromise::resolve(fallback);
    const QString path = getLogoPathByUrl(key, url);
    return downloadImageFile(path, VImageCachePaths::completed(url), check)
        .then([path] { return path; })
        .fail([fallback] { return fallback; });
}

QtPromise::QPromise<QString> vUserImageInfoManager::requestLoadActivityImage(const QString& name, const QString& url,
                                                                             bool check)
{
    const QString fallback = QString::fromLatin1(kAvatarFallback);
    if (url.isEmpty()) {
        qInfo() << "requestLoadActivityImage url is null, use VALUE_DEFAUT_LOGO" << fallback;
        return QtPromise::resolve(fallback);
    }
    const QString path
        = QStringLiteral("%1/activityLogo/%2").arg(QStringLiteral("res/logo/"), VImageCachePaths::safeKey(name));
    return pathOnceDone(downloadImageFile(path, url, check), path);
}

QtPromise::QPromise<QByteArray> vUserImageInfoManager::requestImageData(const QString& url)
{
    if (url.isEmpty())
        return QtPromise::resolve(QByteArray());
    const QString full = VImageCachePaths::completed(url);
    const QString failure = QStringLiteral("图片下载失败 %1").arg(full);
    if (!VImageCachePaths::isWebUrl(full)) {
        qInfo().noquote() << failure;
        return QtPromise::QPromise<QByteArray>::reject(failure.toUtf8());
    }
    return fetchImageBytes(full)
        .then([](const QByteArray& body) { return checkedPicture(body); })
        .fail([failure]() -> QByteArray {
            qInfo().noquote() << failure;
            throw failure.toUtf8();
        });
}
