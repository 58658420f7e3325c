#pragma once

#include <QLatin1String>
#include <QUrl>

// Same scheme, host and port (the scheme's default port when none is given).
inline bool isSameWebOrigin(const QUrl& a, const QUrl& b)
{
    const auto port = [](const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); };
    return !a.host().isEmpty() && a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && port(a) == port(b);
}
