/*
 * Relays texts between a page and the application as signals, and uses Qt's connection notice to
 * report listeners.
 */
#include "WebConnect.h"

#include <QMetaMethod>

WebConnect::WebConnect(QObject* parent)
    : QObject(parent)
{
}

bool WebConnect::pageListens() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&WebConnect::CppToJs));
}

void WebConnect::setListenHook(std::function<void()> hook)
{
    m_listenHook = std::move(hook);
}

void WebConnect::JsToCpp(const QString& text)
{
    emit sigReceiveFromJs(text);
}

void WebConnect::connectNotify(const QMetaMethod& signal)
{
    // Runs for each new connection to CppToJs, including one made from C++.
    if (signal == QMetaMethod::fromSignal(&WebConnect::CppToJs) && m_listenHook)
        m_listenHook();
}
