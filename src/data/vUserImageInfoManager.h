#pragma once

#include "E_LoadImageType.h"
#include "ImageDownloadTask.h"
#include "ImageRetryState.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QtPromise>

#include <functional>

class QLabel;
class VInstanceOwner;
class vUserImageInfo;

// Image cache: the image addresses of each key, the local file of each
// picture (under "res/", named by the MD5 of its URL) and their downloads.
// Downloads take http/https only, at most kMaxImageBytes, and keep a file
// only once its bytes decode as an image; the decoding and the write run in
// the thread pool. Each request downloads on its own.
class vUserImageInfoManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static constexpr qint64 kMaxImageBytes = 10LL * 1024 * 1024;
    static constexpr int kDownloadTimeoutMs = 30000;
    // The throttled download: at most kRetryMaxAttempts attempts per key and
    // kind in the process's life, kRetryGapSecs apart.
    static constexpr int kRetryGapSecs = 4;
    static constexpr int kRetryMaxAttempts = 10;

    static vUserImageInfoManager* getInstance();

    // Records.
    void setImageUrl(const QString& key, const QString& url, E_LoadImageType kind);
    void setHeadFrameId(const QString& key, const QString& frameId);
    void setCarId(const QString& key, const QString& carId);
    // Null for "" or an unknown key; never creates.
    QSharedPointer<vUserImageInfo> getUserImageInfo(const QString& key) const;

    // Local paths ("" where a key or URL is missing).
    QString getImagePath(const QString& key, E_LoadImageType kind) const;
    static QString getImagePathByUrl(const QString& key, const QString& url);
    static QString getLogoPathByUrl(const QString& key, const QString& url);
    static QString getUnionLogoPath(const QString& id, const QString& url);
    static QString getNobleImagePath(int level, int kind);
    QString getTempImagePath(const QString& url) const;
    // The own logo file, ":/logo.png" when that file is no readable image.
    QString getMyLogoPath(const QString& userId);
    // A relative URL gets the "ImageResServer" address in front.
    static void completeUrl(QString& url);

    // Downloads url into filePath (a cache path); check skips a file that
    // is already a readable image. Rejects with a text on any failure.
    static QtPromise::QPromise<void> downloadImageFile(const QString& filePath, const QString& url, bool check);
    QString prepareDownloadTask(const QString& userId, E_LoadImageType kind, bool check);
    QtPromise::QPromise<void> requestLoadImage(const QString& userId, E_LoadImageType kind, bool check = true);
    void downLoadImageBySignals(const QString& userId, E_LoadImageType kind, bool check);
    void downLoadImageBySignals(const QString& userId, E_LoadImageType kind, bool check, QLabel* label);
    // For painting code: spaced attempts per key and kind, ten in all.
    void requestLoadImageThrottled(const QString& userId, E_LoadImageType kind, bool check);
    void downLoadMyLogo(const QString& userId);
    // filePath must be a cache path (under "res/"). These three resolve with
    // their file's path once the download ended, also when it failed.
    QtPromise::QPromise<QString> requestImage(const QString& filePath, const QString& url, bool check = true);
    QtPromise::QPromise<QString> requestTempImage(const QString& url);
    // ":/default.jpg" for a missing key or URL and when the download fails.
    QtPromise::QPromise<QString> requestLogoByUrl(const QString& key, const QString& url, bool check);
    QtPromise::QPromise<QString> requestLoadActivityImage(const QString& name, const QString& url, bool check);
    // The bytes of a decodable picture, nothing written.
    static QtPromise::QPromise<QByteArray> requestImageData(const QString& url);

    // Seconds since the epoch for the throttled downloads (tests set a clock).
    void setRetryClock(std::function<qint64()> clock);
    int runningTaskCount() const { return m_tasks.size(); }

signals:
    void sigDownLoadImageFinsh(const QString& userId, const QString& imagePath, E_LoadImageType pType);

private:
    vUserImageInfoManager();
    ~vUserImageInfoManager() override;

    QSharedPointer<vUserImageInfo> recordOf(const QString& key);
    QString taskUrl(const vUserImageInfo& record, E_LoadImageType kind) const;
    // The keyed download shared by the promise and signal forms: resolves
    // with the file to show. done, given for the signal forms, runs with the
    // file during the call when nothing is to be downloaded, else once the
    // download succeeded, before its task is removed.
    QtPromise::QPromise<QString> loadKeyed(const QString& userId, E_LoadImageType kind, bool check,
                                           const std::function<void(const QString&)>& done);
    void signalKeyed(const QString& userId, E_LoadImageType kind, bool check,
                     const std::function<void(const QString&)>& emitPath);
    QtPromise::QPromise<QString> useDefaultAvatar(const QString& taskKey, const QString& path, const QString& url,
                                                  const std::function<void(const QString&)>& done);
    static QString retryKey(const QString& userId, E_LoadImageType kind);
    bool mayRetry(const QString& key);
    // The download of url into filePath (both checked).
    static QtPromise::QPromise<void> fetchAndStore(const QString& filePath, const QString& url);

    QMap<QString, QSharedPointer<vUserImageInfo>> m_records;
    QString m_lastUserId;
    QString m_lastUrl;
    QString m_lastPath;
    QMap<QString, ImageDownloadTask> m_tasks;
    QMap<QString, ImageRetryState> m_retries;
    QString m_myLogoPath;
    std::function<qint64()> m_clock;
};
