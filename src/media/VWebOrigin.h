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

// Same origin as the H5 server's address and inside its folder.
inline bool isH5ServerPage(const QUrl& page, const QUrl& server)
{
    const QString folder = server.resolved(QUrl(QStringLiteral("."))).path();
    return isSameWebOrigin(page, server) && page.path().startsWith(folder);
}

// A page path of the H5 server resolved against its address rather than
// appended to it, so that "@other.host/", ".other.host/" or "../" cannot
// lead a page that gets the web bridge away; invalid when the result is not
// a page of that server.
inline QUrl h5ServerPage(const QString& path, const QUrl& server)
{
    const QUrl page = server.resolved(QUrl(path));
    if (!server.isValid() || !page.isValid() || !isH5ServerPage(page, server))
        return QUrl();
    return page;
}
