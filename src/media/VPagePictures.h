#pragma once

#include <QString>

// Picture addresses the chat pages get from a message or a user record.
namespace VPagePictures {

// path after the server of the setting baseKey ("ImageResServer" or
// "KxResServer"), joined as VImageCachePaths::joined does; empty unless
// the result is http(s) on one of those two servers.
QString resourceUrl(const char* baseKey, const QString& path);

} // namespace VPagePictures
