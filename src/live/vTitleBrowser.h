#pragma once

#include "VH5PageWindow.h"

#include <memory>

namespace Ui {
class vTitleBrowser;
}

// Frameless, draggable white panel with a title, a close button and an
// embedded H5 page (the shared rules of VH5PageWindow). The page talks to it
// through the page bridge; the live manager's toast codes go to the page.
class vTitleBrowser : public VH5PageWindow
{
    Q_OBJECT
public:
    explicit vTitleBrowser(QWidget* parent = nullptr);
    ~vTitleBrowser() override;

    // Completes url with the user's and the room's query items and loads it.
    void loadUrl(const QString& url);
    void loadUrl(const QString& url, bool hideCloseBar) override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    // Ignored: the toast stays where the construction centred it.
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Ui::vTitleBrowser> ui;
};
