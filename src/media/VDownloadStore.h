#pragma once

class QByteArray;
class QNetworkReply;
class QString;

// Downloads are stored whole, and only on success.
namespace VDownloadStore {
// No network error and a 2xx status.
bool succeeded(QNetworkReply* reply);
// Whole file or nothing: two downloads of one path never leave a mix. A
// cache file: not synced to disk (VCacheFile).
bool saveWhole(const QString& path, const QByteArray& data);
} // namespace VDownloadStore
