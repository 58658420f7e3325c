#pragma once

#include <QString>

// Naming and confinement rules of the local image cache (all under "res/").
namespace VImageCachePaths {

// Upper-case hex MD5 of the text's UTF-8 bytes (32 characters).
QString hashOf(const QString& text);
// A key from a server message as a file-name part: kept when it matches
// [A-Za-z0-9_-]{1,64}, else replaced by its hash.
QString safeKey(const QString& key);
// An existing file whose content (not its name) decodes as a picture.
bool isReadableImage(const QString& path);
// A relative path that stays inside "res/" once cleaned.
bool isCachePath(const QString& path);
// http or https in any case (the only schemes the cache downloads).
bool isWebUrl(const QString& url);
// base followed by url as they stand (no separator added or removed: a
// leading slash of url stays after the base's own), unless url is empty or
// already a web address.
QString joined(const QString& base, const QString& url);
// The configured "ImageResServer" in front of url, by one of three rules.
// The downloads: unless url is empty or starts with "http" (as written).
QString completed(const QString& url);
// The records' avatar and pretty-number addresses: when url is not empty and,
// parsed strictly, invalid or relative.
QString recordCompleted(const QString& url);
// completeUrl and the union logos: unless url starts with "https:" (as written).
QString httpsCompleted(const QString& url);

} // namespace VImageCachePaths
