#pragma once

#include "VH5PageWindow.h"

class QFrame;
class QPushButton;
class vWebLobby;

// An embedded H5 page window with rounded corners: a 64 px strip at the top
// with the close button drags it. It loads only pages of the H5 server
// (VH5PageWindow holds the showing, closing and toast rules).
class vBrowser : public VH5PageWindow
{
    Q_OBJECT
public:
    explicit vBrowser(QWidget* parent = nullptr);
    ~vBrowser() override;

    // Completes the address with the common H5 query items and loads it; an
    // address that is not a page of "H5WebServer" (a relative one is taken
    // below it) is refused. hideCloseBar hides the strip and the
    // close button.
    void loadUrl(const QString& url, bool hideCloseBar) override;

public slots:
    // A JSON text of the page (actions 0 and 10 close the window).
    void onPageMessage(const QString& text);
    // A toast code of the live manager, passed on to the page.
    void sltSendToastToJs(const QString& code);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Drags while the left button is among those held.
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildForm();

    QFrame* frame = nullptr;
    vWebLobby* webEngineView = nullptr;
    QWidget* widget = nullptr; // the drag strip
    QPushButton* pushButton = nullptr;
};
