#pragma once

#include "VDialogDrag.h"

#include <QWidget>

class QPushButton;
class QWebEngineView;

// An embedded web-page window: a title strip with a close button over a web
// view. Hidden until a page other than about:blank has loaded; it loads only
// pages of the H5 server, and closing hides it and unloads the page.
class vBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit vBrowser(QWidget* parent = nullptr);
    ~vBrowser() override;

    // Completes the address with the common H5 query items and loads it; an
    // address outside "H5WebServer" is refused. hideTitleButtons hides the
    // close button, false keeps it.
    void loadUrl(const QString& url, bool hideTitleButtons);

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void sltLoadFinished(bool ok);

private:
    QWebEngineView* webView = nullptr;
    QPushButton* closeButton = nullptr;
    VDialogDrag drag; // from the title strip
};
