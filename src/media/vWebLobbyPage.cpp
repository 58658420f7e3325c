/*
 * Decides which addresses a bridge view may load and refuses the rest. Navigation requests go
 * through isAllowedPage, which leaves web addresses to isH5Origin, the same test the page actions
 * use on the addresses they open. The accepted origins are read from the configuration on each
 * request, so no list is kept here.
 */
#include "vWebLobbyPage.h"

#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VHttpComm.h"
#include "VWebOrigin.h"
#include "VWebProfile.h"

#include <QDebug>
#include <QWebEngineSettings>

vWebLobbyPage::vWebLobbyPage(QObject* parent)
    : QWebEnginePage(VWebProfile::profile(), parent)
{
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    s->setAttribute(QWebEngineSettings::ScrollAnimatorEnabled, true);
}

bool vWebLobbyPage::isH5Origin(const QUrl& url)
{
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return false;
    // An unset key is skipped, so it neither matches nor ends the search.
    for (const char* key : { "H5WebServer", "H5Server" }) {
        const QString server = VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
        if (!server.isEmpty() && isSameWebOrigin(url, QUrl(server)))
            return true;
    }
    for (const QUrl& origin : vH5WebConfigMgr::getInstance()->pageOrigins()) {
        if (isSameWebOrigin(url, origin))
            return true;
    }
    return false;
}

bool vWebLobbyPage::isAllowedPage(const QUrl& url, NavigationType type)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("about"))
        return url.path() == QLatin1String("blank") || url.path() == QLatin1String("srcdoc");
    // Typed is the type of loads the client starts; a link or script in a page leading to such an
    // address has another type and is refused.
    if (scheme == QLatin1String("data") || scheme == QLatin1String("qrc"))
        return type == NavigationTypeTyped;
    return isH5Origin(url);
}

bool vWebLobbyPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // isMainFrame plays no part in the decision, so embedded frames obey the same rule as the
    // page.
    if (isAllowedPage(url, type))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    qInfo().noquote() << "vWebLobbyPage::acceptNavigationRequest refused" << VHttpComm::safeUrlText(url) << type
                      << isMainFrame;
    return false;
}

QWebEnginePage* vWebLobbyPage::createWindow(WebWindowType type)
{
    qInfo() << "vWebLobbyPage::createWindow refused" << type;
    // A null page makes the engine drop the request for a window.
    return nullptr;
}
