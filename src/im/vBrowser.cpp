#include "vBrowser.h"

#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VUiServices.h"
#include "VWebOrigin.h"
#include "VWebProfile.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
constexpr int kBrowserTitleHeight = 40;
const char kBlankPage[] = "about:blank";
} // namespace

vBrowser::vBrowser(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vBrowser"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#vBrowser{background: #1E1A2E;}"));
    resize(800, 640);

    auto* title = new QWidget(this);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setFixedHeight(kBrowserTitleHeight);
    closeButton = new QPushButton(title);
    closeButton->setObjectName(QStringLiteral("pushButton_close"));
    closeButton->setFixedSize(24, 24);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(QStringLiteral("QPushButton{border: none; border-image: url(:/panel_close.png);}"));
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 12, 0);
    titleRow->addStretch();
    titleRow->addWidget(closeButton);

    webView = new QWebEngineView(this);
    webView->setObjectName(QStringLiteral("webEngineView"));
    webView->setPage(new QWebEnginePage(VWebProfile::profile(), webView));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(title);
    column->addWidget(webView);

    connect(webView, &QWebEngineView::loadFinished, this, &vBrowser::sltLoadFinished);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    hide();
}

vBrowser::~vBrowser() = default;

void vBrowser::loadUrl(const QString& url, bool hideTitleButtons)
{
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    QUrl page = url.trimmed().isEmpty() ? QUrl() : h5ServerPage(url, server);
    if (page.isEmpty()) {
        qInfo().noquote() << "vBrowser::loadUrl: not a page of H5WebServer, dropped" << VHttpComm::safeUrlText(QUrl(url));
        return;
    }
    closeButton->setVisible(!hideTitleButtons);
    VUiServices::buildH5Url(page);
    qInfo().noquote() << "vBrowser::loadUrl" << VHttpComm::safeUrlText(page);
    webView->load(page);
}

void vBrowser::sltLoadFinished(bool ok)
{
    if (!ok || webView->url() == QUrl(QLatin1String(kBlankPage)))
        return;
    show();
    raise();
}

// A hidden page keeps nothing running.
void vBrowser::closeEvent(QCloseEvent* event)
{
    webView->load(QUrl(QLatin1String(kBlankPage)));
    QWidget::closeEvent(event);
}

void vBrowser::mousePressEvent(QMouseEvent* event)
{
    if (event->pos().y() < kBrowserTitleHeight)
        drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vBrowser::mouseMoveEvent(QMouseEvent* event)
{
    drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void vBrowser::mouseReleaseEvent(QMouseEvent* event)
{
    drag.release();
    QWidget::mouseReleaseEvent(event);
}
