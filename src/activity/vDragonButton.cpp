#include "vDragonButton.h"

#include "VGlobalConfig.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QPushButton>
#include <QUrl>

vDragonButton::vDragonButton(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vDragonButton"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(97, 24);
    m_button = new QPushButton(QStringLiteral("已参与幸运神龙"), this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setGeometry(0, 0, 97, 24);
    m_button->setCursor(Qt::PointingHandCursor);
    connect(m_button, &QPushButton::released, this, &vDragonButton::showDragonBegin);
}

vDragonButton::~vDragonButton() = default;

QString vDragonButton::serverPage(const QString& url)
{
    if (url.isEmpty())
        return QString();
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    return h5ServerPage(url, server).toString(QUrl::FullyEncoded);
}

void vDragonButton::setUrl(const QString& url)
{
    m_url = serverPage(url);
    if (m_url.isEmpty() && !url.isEmpty())
        qInfo() << "vDragonButton::setUrl not a page of H5WebServer, left out" << url;
    show();
    raise();
}

void vDragonButton::showDragonBegin()
{
    // The page opens with the activity browser's issue; logged until then.
    qInfo() << "vDragonButton::showDragonBegin" << m_url;
}
