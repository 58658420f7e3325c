#include "VDownloadStore.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

bool VDownloadStore::succeeded(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
}

bool VDownloadStore::saveWhole(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}
