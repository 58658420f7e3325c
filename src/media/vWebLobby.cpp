#include "vWebLobby.h"

#include "WebConnect.h"

#include <QDebug>
#include <QWebChannel>
#include <QWebEnginePage>

vWebLobby::vWebLobby(QWidget* parent)
    : QWebEngineView(parent)
{
    m_bridge = new WebConnect(this);
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QStringLiteral("content"), m_bridge);
    page()->setWebChannel(m_channel);
    connect(m_bridge, &WebConnect::sigReceiveFromJs, this, &vWebLobby::sigReceiveFromWebPage,
            Qt::UniqueConnection);
}

void vWebLobby::sendToWeb(const QString& text)
{
    // Page lines carry user text: log their size only.
    qInfo() << "send to web:" << text.size();
    emit m_bridge->CppToJs(text);
}

void vWebLobby::setPageType(int type)
{
    m_pageType = type;
}

int vWebLobby::pageType() const
{
    return m_pageType;
}
