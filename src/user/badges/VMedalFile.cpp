/*
 * Vets medal ids, paths and addresses, and downloads a medal picture into a local file for a
 * label. fetch chains the download, savePicture and the signal to the label, so the label hears of
 * the file only after it was written. A failure at any step ends the chain quietly and the label
 * keeps what it shows.
 */
#include "VMedalFile.h"

#include "KxPromiseError.h"
#include "VAsynLabel.h"
#include "VAsynLabelManager.h"
#include "VCacheFile.h"
#include "VHttpComm.h"
#include "VImageLoader.h"
#include "VLiveSession.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>

#include <QUrl>

namespace {
const QString kMedalFolder = QStringLiteral("res/medal/");
} // namespace

bool VMedalFile::isPlainId(const QString& medalId)
{
    // Static, so the pattern is compiled once. An id containing a dot or a slash does not match.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return plain.match(medalId).hasMatch();
}

bool VMedalFile::isWebUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString VMedalFile::localPath(const QString& medalId, const QString& path)
{
    if (!isPlainId(medalId) || path.isEmpty() || QDir::isAbsolutePath(path))
        return QString();
    // Cleaning comes before the prefix test because it folds inner steps: "res/medal/../x.png"
    // becomes "res/x.png" and is refused.
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(kMedalFolder) || clean.contains(QLatin1String("..")))
        return QString();
    return clean;
}

QtPromise::QPromise<void> VMedalFile::savePicture(const QObject* context, const QString& path, const QByteArray& bytes)
{
    // Decoding serves only as a test: the image is dropped and the bytes are written as they came.
    return VImageLoader::loadDataAsync(bytes, QSize())
        .then(context, [path, bytes](const QImage&) { return VCacheFile::writeAsync(path, bytes); })
        .then(context, [](bool written) {
            if (!written)
                throw KxPromiseError(QStringLiteral("medal picture not written"));
        });
}

void VMedalFile::fetch(VAsynLabel* label, const QString& url, const QString& path)
{
    if (!isWebUrl(url))
        return;
    VAsynLabelManager* labels = VLiveSession::getInstance()->asynLabelManager;
    // The unique connection keeps a second fetch for the same label from running its slot twice
    // per signal.
    QObject::connect(labels, &VAsynLabelManager::sigSetPixmap, label, &VAsynLabel::sltSetPixmap, Qt::UniqueConnection);
    // The label may be destroyed during the download; the pointer is then null and the file is
    // still saved.
    const QPointer<VAsynLabel> target(label);
    VHttpComm::getInstance()
        ->get(QUrl(url))
        .then(labels, [labels, target, path](const QByteArray& bytes) { return savePicture(labels, path, bytes); })
        .then(labels,
              [labels, target, path] {
                  if (target)
                      emit labels->sigSetPixmap(target, path);
              })
        .fail([] {});
}
