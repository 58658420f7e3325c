#include "vWebLobby.h"

#include "WebConnect.h"
#include "vWebLobbyPage.h"

#include <QDebug>
#include <QWebChannel>

#include <utility>

vWebLobby::vWebLobby(QWidget* parent)
    : QWebEngineView(parent)
{
    setPage(new vWebLobbyPage(this));
    m_bridge = new WebConnect(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("content"), m_bridge);
    page()->setWebChannel(m_channel);
    connect(m_bridge, &WebConnect::sigReceiveFromJs, this, &vWebLobby::onPageText, Qt::UniqueConnection);
    m_bridge->setListenHook([this] { onPageListens(); });
    connect(this, &QWebEngineView::loadStarted, this, &vWebLobby::onLoadStarted);
    connect(this, &QWebEngineView::loadFinished, this, &vWebLobby::onLoadFinished);
}

QString vWebLobby::readyText()
{
    return QStringLiteral("{\"pageReady\":true}");
}

void vWebLobby::sendToWeb(const QString& text)
{
    // Page lines carry user text: log their size only.
    qInfo() << "send to web:" << text.size();
    if (m_ready) {
        emit m_bridge->CppToJs(text);
        return;
    }
    m_pending.append(text);
    if (m_pending.size() > kMaxPendingTexts)
        m_pending.removeFirst();
}

void vWebLobby::onLoadStarted()
{
    m_ready = false;
    m_loaded = false;
}

void vWebLobby::onLoadFinished(bool ok)
{
    if (!ok)
        return;
    m_loaded = true;
    if (!m_ready && !m_pageSaysReady && m_bridge->pageListens())
        becomeReady();
}

void vWebLobby::onPageText(const QString& text)
{
    if (text == readyText()) {
        m_pageSaysReady = true;
        becomeReady();
        return;
    }
    emit sigReceiveFromWebPage(text);
}

// Called while the channel connects the page's listener; it takes texts
// only once that connection is recorded, so deliver from the event loop.
void vWebLobby::onPageListens()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_loaded && !m_pageSaysReady)
                becomeReady();
        },
        Qt::QueuedConnection);
}

void vWebLobby::becomeReady()
{
    if (m_ready)
        return;
    m_ready = true;
    const QStringList pending = std::exchange(m_pending, {});
    for (const QString& text : pending)
        emit m_bridge->CppToJs(text);
    emit sigPageReady();
}

void vWebLobby::setPageType(int type)
{
    m_pageType = type;
}

int vWebLobby::pageType() const
{
    return m_pageType;
}
