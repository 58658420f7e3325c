#include "VSpriteSheetLoader.h"

#include "SpriteSheetVo.h"
#include "VCacheFile.h"
#include "VHttpComm.h"
#include "VideoMovieUtils.h"
#include "VInstanceOwner.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

namespace {
bool isWebpUrl(const QString& url)
{
    return url.contains(QLatin1String(".webp"), Qt::CaseInsensitive);
}

QString movieFileName(const QString& url)
{
    const QString md5
        = QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
    return md5 + (isWebpUrl(url) ? QStringLiteral(".webp") : QStringLiteral(".mp4"));
}
} // namespace

VSpriteSheetLoader* VSpriteSheetLoader::getInstance()
{
    return VInstanceOwner::instance<VSpriteSheetLoader>();
}

VSpriteSheetLoader::VSpriteSheetLoader() = default;

VSpriteSheetLoader::~VSpriteSheetLoader() = default;

// Every call sends its own request, so a download that never ends keeps no
// later caller waiting. Any answer with a body, whatever its status, is
// stored and made into a sheet for whoever waits by then; an empty answer
// gives the waiting callers none.
void VSpriteSheetLoader::downloadMovie(const QString& url, const QString& folder, bool trimmed, SheetCallback callback)
{
    QDir().mkpath(folder);
    const QString filePath = QDir(folder).filePath(movieFileName(url));
    const QString sheetFolder = VideoMovieUtils::getSaveFolderFromFilePath(filePath);
    SpriteSheetVo* sheet = nullptr;
    if (VideoMovieUtils::getSpriteSheet(sheetFolder, sheet, trimmed)) {
        if (callback)
            callback(sheet);
        else
            delete sheet;
        return;
    }
    addPendingSheet(filePath, std::move(callback));
    QNetworkReply* reply = VHttpComm::getInstance()->getNetworkManager()->get(QNetworkRequest(QUrl(url)));
    qInfo() << "start download movie file" << url << filePath;
    connect(reply, &QNetworkReply::finished, this, [this, reply, url, filePath, sheetFolder, trimmed]() {
        const QByteArray data = reply->readAll();
        reply->deleteLater();
        if (data.isEmpty()) {
            deliverSpriteSheet(filePath, nullptr);
            return;
        }
        if (!startConversion(filePath))
            return;
        // The movie is written on a pool thread.
        VCacheFile::writeAsync(filePath, data).then(this, [this, url, filePath, sheetFolder, trimmed](bool written) {
            if (!written) {
                finishMovieDownload(filePath, nullptr);
                return;
            }
            const bool webp = isWebpUrl(url);
            qInfo() << (webp ? "end download webp" : "end download mp4") << url << filePath;
            // With this object as parent the sheet arrives on the GUI thread.
            VideoMovieUtils::convertMovieFileToPngs(
                this, webp ? QStringLiteral("webp2png") : QStringLiteral("mp42png"), filePath, sheetFolder, trimmed,
                [this, filePath](SpriteSheetVo* made) { finishMovieDownload(filePath, made); });
        });
    });
}

// One conversion of a file at a time: a second answer that comes while the
// first is written and read is not written over it (its waiters get the
// running conversion's sheet).
bool VSpriteSheetLoader::startConversion(const QString& filePath)
{
    QMutexLocker locker(&pendingSheetsMutex);
    if (convertingSheets.contains(filePath))
        return false;
    convertingSheets.insert(filePath);
    return true;
}

void VSpriteSheetLoader::finishMovieDownload(const QString& filePath, SpriteSheetVo* sheet)
{
    {
        QMutexLocker locker(&pendingSheetsMutex);
        convertingSheets.remove(filePath);
    }
    deliverSpriteSheet(filePath, sheet);
}

bool VSpriteSheetLoader::addPendingSheet(const QString& filePath, SheetCallback callback)
{
    QMutexLocker locker(&pendingSheetsMutex);
    const bool first = !pendingSheets.contains(filePath);
    pendingSheets[filePath].append(std::move(callback));
    return first;
}

// Any thread: the table is held only while the callbacks are taken out. The
// first callback gets the sheet, each further one a copy of its own, made
// before any callback may free the original; an empty callback gets nothing,
// so no copy is made for it.
void VSpriteSheetLoader::deliverSpriteSheet(const QString& filePath, SpriteSheetVo* sheet)
{
    QList<SheetCallback> callbacks;
    {
        QMutexLocker locker(&pendingSheetsMutex);
        callbacks = pendingSheets.take(filePath);
    }
    callbacks.erase(std::remove_if(callbacks.begin(), callbacks.end(), [](const SheetCallback& c) { return !c; }),
                    callbacks.end());
    QList<SpriteSheetVo*> sheets;
    for (int i = 0; i < callbacks.size(); ++i)
        sheets << (i == 0 || !sheet ? sheet : sheet->clone());
    for (int i = 0; i < callbacks.size(); ++i)
        callbacks.at(i)(sheets.at(i));
}
