#include "vWebLobbyPage.h"

#include "VGlobalConfig.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QWebEngineSettings>

vWebLobbyPage::vWebLobbyPage(QObject* parent)
    : QWebEnginePage(parent)
{
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
}

bool vWebLobbyPage::isAllowedPage(const QUrl& url, NavigationType type)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("about"))
        return url.path() == QLatin1String("blank") || url.path() == QLatin1String("srcdoc");
    if (scheme == QLatin1String("data") || scheme == QLatin1String("qrc"))
        return type == NavigationTypeTyped;
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    for (const char* key : {"H5WebServer", "H5Server"}) {
        const QString server = VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
        if (!server.isEmpty() && isSameWebOrigin(url, QUrl(server)))
            return true;
    }
    return false;
}

bool vWebLobbyPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (isAllowedPage(url, type))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    qInfo() << "vWebLobbyPage::acceptNavigationRequest refused"
            << url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment) << type << isMainFrame;
    return false;
}
