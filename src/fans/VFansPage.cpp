/*
 * Builds the page address from the configured server and three query items, read afresh on each
 * call.
 */
#include "VFansPage.h"

#include "VGlobalConfig.h"
#include "VLiveSession.h"

#include <QUrlQuery>

namespace {
// Encodes the UTF-8 bytes, so that a&b becomes a%26b.
QString fansPageEncoded(const QString& value)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(value));
}
} // namespace

QUrl VFansPage::address()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // The path is joined without a slash, so the configured value has to end with one.
    QUrl url(config->getConfig(QStringLiteral("H5WebServer")) + QStringLiteral("h5/fansTeam/index.html"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("anchorId"), fansPageEncoded(VLiveSession::getInstance()->getCurrentRoomId()));
    query.addQueryItem(QStringLiteral("userId"), fansPageEncoded(config->getConfig(QStringLiteral("userId"))));
    query.addQueryItem(QStringLiteral("sessionId"), fansPageEncoded(config->getConfig(QStringLiteral("sessionId"))));
    url.setQuery(query);
    return url;
}
