#pragma once

#include "VH5PageWindow.h"

#include <memory>

namespace Ui {
class vTitleBrowser;
}

// Frameless, draggable white panel with a title, a close button and an
// embedded H5 page (the shared rules of VH5PageWindow).
class vTitleBrowser : public VH5PageWindow
{
    Q_OBJECT
public:
    explicit vTitleBrowser(QWidget* parent = nullptr);
    ~vTitleBrowser() override;

    // Completes url with the user's and the room's query items and loads it.
    void loadUrl(const QString& url);
    void loadUrl(const QString& url, bool hideCloseBar) override;

signals:
    // Text for the page's bridge.
    void sigSendToWeb(const QString& text);

public slots:
    // A toast code from the live manager, passed on to the page.
    void sltSendToastToJs(const QString& code);

private:
    std::unique_ptr<Ui::vTitleBrowser> ui;
};
