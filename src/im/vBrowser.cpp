/*
 * Hosts one web view in a frameless, see-through window and lets it load only http or https
 * addresses that h5ServerPage accepts for the configured server. Messages of the page arrive at
 * onPageMessage and go on to the base class; toast codes travel the other way through sendToWeb.
 * The view, strip and button are placed by hand on the frame, not by a layout, so resizeEvent must
 * repeat the geometry that buildForm sets up.
 */
#include "vBrowser.h"

#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VUiServices.h"
#include "vWebLobby.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kBrowserWidth = 505;
constexpr int kBrowserHeight = 729;
constexpr int kStripHeight = 64;
constexpr int kCloseSide = 32;
constexpr int kCloseRightGap = 18;
} // namespace

vBrowser::vBrowser(QWidget* parent)
    : VH5PageWindow(parent)
{
    // Must come first: the members used below are null until buildForm has created them.
    buildForm();
    // Added to the flags the base class has set, not put in their place. On Windows the
    // translucent background below works only for a frameless window.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    attachView(webEngineView);
    connect(webEngineView, &vWebLobby::sigReceiveFromWebPage, this, &vBrowser::onPageMessage);
    // The page's close request and the close button end in the same QWidget::close, so both pass
    // through the close event.
    connect(webEngineView, &vWebLobby::sigCloseWidget, this, &QWidget::close);
    connect(pushButton, &QPushButton::clicked, this, &QWidget::close);
    hide();
}

vBrowser::~vBrowser() = default;

void vBrowser::buildForm()
{
    setObjectName(QStringLiteral("vBrowser"));
    resize(kBrowserWidth, kBrowserHeight);
    setWindowTitle(QStringLiteral("活动页面"));
    setStyleSheet(
        QStringLiteral("QLabel{color:white;font-size:16px;font-family:\"Microsoft YaHei\";background:rgba(0,0,0,70%);"
                       "border-radius:8px;}"
                       "QPushButton{border-image:url(:/Activity/newPrankMenu/ic_zggb.png);}"
                       "QPushButton:hover{border-image:url(:/Activity/newPrankMenu/ic_zggb1.png);}"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("#frame\n{\n\tborder-radius:8px;\n}"));
    column->addWidget(frame);

    webEngineView = new vWebLobby(frame);
    webEngineView->setObjectName(QStringLiteral("webEngineView"));
    webEngineView->setGeometry(0, 0, kBrowserWidth, kBrowserHeight);
    webEngineView->setStyleSheet(QStringLiteral("border-radius:8px;"));
    // Siblings stack in the order they are created: the strip lies above the view, and the button
    // above the strip, where it can be clicked.
    widget = new QWidget(frame);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, kBrowserWidth, kStripHeight);
    widget->setMinimumSize(0, 0);
    pushButton = new QPushButton(frame);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    // x is 505 - 32 - 18 = 455; y = 16 centres the 32 px button in the 64 px strip.
    pushButton->setGeometry(kBrowserWidth - kCloseSide - kCloseRightGap, 16, kCloseSide, kCloseSide);
    pushButton->setCursor(Qt::PointingHandCursor);
}

void vBrowser::loadUrl(const QString& url, bool hideCloseBar)
{
    // Only http(s) pages of the H5 server: the view gets the page bridge, and
    // a typed data: or qrc: address would pass its page's origin rule.
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    QUrl page = url.trimmed().isEmpty() ? QUrl() : h5ServerPage(url.trimmed(), server);
    // A refused address returns before anything is touched, so the page shown before and the state
    // of the strip and button stay as they were.
    if (page.isEmpty() || (page.scheme() != QLatin1String("http") && page.scheme() != QLatin1String("https")))
        return;
    VUiServices::buildH5Url(page);
    qInfo().noquote() << "vBrowser::loadUrl" << VHttpComm::safeUrlText(page);
    widget->setVisible(!hideCloseBar);
    pushButton->setVisible(!hideCloseBar);
    webEngineView->load(page);
}

void vBrowser::onPageMessage(const QString& text)
{
    sltReceiveFromWebPage(text);
}

void vBrowser::sltSendToastToJs(const QString& code)
{
    webEngineView->sendToWeb(code);
}

// The layout sizes only the frame; its children follow here. At a width of 800 the button moves to
// 800 - 32 - 18 = 750, keeping the right gap of buildForm. The children are used unchecked, so
// buildForm must have run.
void vBrowser::resizeEvent(QResizeEvent* event)
{
    VH5PageWindow::resizeEvent(event);
    const int w = event->size().width();
    webEngineView->setGeometry(0, 0, w, event->size().height());
    widget->resize(w, widget->height());
    pushButton->move(w - pushButton->width() - kCloseRightGap, pushButton->y());
}

void vBrowser::mouseMoveEvent(QMouseEvent* event)
{
    dragWithLeftAmongOthers(event);
}
