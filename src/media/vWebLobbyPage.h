#pragma once

#include <QWebEnginePage>

// The page of a bridge view: it loads only pages of our H5 servers, so no
// other site ever reaches the "content" object.
class vWebLobbyPage : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit vWebLobbyPage(QObject* parent = nullptr);

    // Our H5 servers ("H5WebServer", "H5Server", the H5 table's hosts),
    // about:blank, and content the client itself sets (setHtml, typed qrc
    // and data addresses).
    static bool isAllowedPage(const QUrl& url, NavigationType type);
    // http(s) of exactly one of our H5 origins.
    static bool isH5Origin(const QUrl& url);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    // Pages open no windows.
    QWebEnginePage* createWindow(WebWindowType type) override;
};
