/*
 * Builds the addresses of the groups' web pages from the configured server and hands them to the
 * browser popup.
 */
#include "vBroGroupPages.h"

#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPagePort.h"

#include <QUrlQuery>

namespace {
// The H5 server's address followed directly by the page's path.
QUrl h5Page(const QString& path)
{
    return QUrl(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + path);
}
} // namespace

namespace vBroGroupPages {

QUrl rankingPage()
{
    return h5Page(QStringLiteral("h5/brotherhood/index.html"));
}

QUrl levelPage(const QString& broGroupId)
{
    QUrl page = h5Page(QStringLiteral("/h5/brotherLevel/index.html"));
    QUrlQuery query;
    // Encoded beforehand so that reserved characters stay part of the id: "a+b" is sent as
    // "a%2Bb", where a bare plus could be read as a space.
    query.addQueryItem(QStringLiteral("broGroupId"), QString::fromLatin1(QUrl::toPercentEncoding(broGroupId)));
    page.setQuery(query);
    return page;
}

void openPage(const QUrl& page)
{
    VLiveSession::pages().openBrowser(page.toString(QUrl::FullyEncoded), false, false);
}

} // namespace vBroGroupPages
