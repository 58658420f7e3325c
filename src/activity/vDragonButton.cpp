/*
 * Shows a small button over the room and, on a click, asks the browser through the relay signal to
 * open the address last given to setUrl.
 */
#include "vDragonButton.h"

#include "vDragonShared.h"
#include "vUiKitRelay.h"

#include <QPushButton>

vDragonButton::vDragonButton(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vDragonButton"));
    setWindowTitle(QStringLiteral("Form"));
    resize(97, 24);
    m_button = new QPushButton(QStringLiteral("已参与幸运神龙"), this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setGeometry(0, 0, 97, 24);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(QStringLiteral(
        "border-radius: 11px;\nbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #E5D289, "
        "stop:1 #EDBA3D);\n\nfont-size: 11px;\nfont-family:微软雅黑;\nfont-weight: 500;\ncolor: #7B2F00;"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_button, &QPushButton::released, this, &vDragonButton::showDragonBegin);
}

vDragonButton::~vDragonButton() = default;

void vDragonButton::setUrl(const QString& url)
{
    // Kept as received; the server prefix is added only at the click, so the configuration is read
    // then and not here.
    m_url = url;
    show();
    raise();
}

void vDragonButton::showDragonBegin()
{
    // Passes the member itself, so the completed address is kept for later clicks; one starting
    // with "http" is not changed again.
    const QString url = completedDragonPage(m_url);
    if (!url.isEmpty())
        emit vUiKitRelay::getInstance()->sigOpenBrowser(url, true, false);
}
