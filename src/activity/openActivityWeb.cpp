/*
 * Builds a browser window of fixed width, centres it over another widget on request, and starts
 * loading the address.
 */
#include "openActivityWeb.h"

#include "vTitleBrowser.h"

#include <QDebug>

namespace {

constexpr int kActivityWebWidth = 388;

} // namespace

QWidget* openActivityWeb(const QString& url, int height, bool centre, QWidget* centreOn)
{
    qInfo().noquote() << "openActivityWeb: url = " + url;
    auto* browser = new vTitleBrowser(nullptr);
    // Closing deletes the window, so a caller that keeps the returned pointer needs a QPointer.
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->resize(kActivityWebWidth, height > 0 ? height : browser->height());
    if (centre && centreOn) {
        QRect frame = browser->frameGeometry();
        frame.moveCenter(centreOn->frameGeometry().center());
        browser->move(frame.topLeft());
    }
    browser->loadUrl(url);
    return browser;
}
