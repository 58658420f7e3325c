#include "vBroGroupPages.h"

#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QUrlQuery>

namespace {
// A path resolved against the H5 server, so that no text leads it elsewhere.
QUrl h5Page(const QString& path)
{
    return h5ServerPage(path, QUrl(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))));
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
    if (!page.isValid())
        return page;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("broGroupId"), QString::fromLatin1(QUrl::toPercentEncoding(broGroupId)));
    page.setQuery(query);
    return page;
}

bool openPage(const QUrl& page)
{
    if (!page.isValid()) {
        qInfo() << "brothers-group page: the H5 server has no such page";
        return false;
    }
    VLiveSession::pages().openBrowser(page.toString(QUrl::FullyEncoded), false, false);
    return true;
}

} // namespace vBroGroupPages
