/*
 * Judges a finished reply and passes its data on to the cache file writer.
 */
#include "VDownloadStore.h"

#include "VCacheFile.h"

#include <QNetworkReply>
#include <QNetworkRequest>

bool VDownloadStore::succeeded(QNetworkReply* reply)
{
    // A reply without an HTTP status gives 0 here and fails.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
}

bool VDownloadStore::saveWhole(const QString& path, const QByteArray& data)
{
    return VCacheFile::write(path, data);
}
