#pragma once

// The lobby's hall page in a test: waiting for its rooms and clicking in it.

#include "WebPageScript.h"

#include <QWebEngineView>

// The page listed its rooms and its channel to the client is up.
inline bool hallReady(QWebEngineView* view, int timeoutMs = 30000)
{
    return QTest::qWaitFor(
        [view] {
            return evaluateInPage(view->page(),
                                  QStringLiteral("document.body && document.body.getAttribute('data-channel') === '1'"
                                                 " && Number(document.body.getAttribute('data-rooms')) > 0"))
                .toBool();
        },
        timeoutMs);
}

// Clicks the first element the selector finds; the test waits for the effect.
inline void clickInHall(QWebEngineView* view, const QString& selector)
{
    view->page()->runJavaScript(QStringLiteral("document.querySelector('%1').click()").arg(selector));
}
