#include "vReportBrowser.h"

#include "VHttpComm.h"
#include "VLiveSession.h"
#include "VUiServices.h"
#include "vWebLobby.h"

#include <QColor>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QWebEnginePage>

namespace {
constexpr int kRulesWidth = 444;
constexpr int kRulesHeight = 499;
constexpr int kRulesTitleHeight = 50;
constexpr int kRulesViewHeight = 390;
constexpr int kRulesBarTop = 440;
constexpr int kRulesBarHeight = 60;
} // namespace

vReportBrowser::vReportBrowser(QWidget* parent)
    : VH5PageWindow(parent)
{
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    attachView(webEngineView);
    // The bridge's own action 10 would open the gift panel or enter a room:
    // this page only closes the window, through onPageMessage.
    webEngineView->setActionSet({});
    connect(webEngineView, &vWebLobby::sigReceiveFromWebPage, this, &vReportBrowser::onPageMessage,
            Qt::UniqueConnection);
    connect(webEngineView, &vWebLobby::sigCloseWidget, this, &QWidget::close);
    connect(pushButton, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(VLiveSession::getInstance(), &VLiveSession::sigSendToastToJs, webEngineView, &vWebLobby::sendToWeb);
    hide();
}

vReportBrowser::~vReportBrowser() = default;

void vReportBrowser::buildForm()
{
    setObjectName(QStringLiteral("vReportBrowser"));
    resize(kRulesWidth, kRulesHeight);
    setStyleSheet(QStringLiteral("#vReportBrowser{border-radius:6px;}"));

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, kRulesWidth, kRulesHeight);
    frame->setStyleSheet(QStringLiteral("#frame{border-radius:6px;}"));

    widget = new QWidget(frame);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, kRulesWidth, kRulesTitleHeight);
    widget->setMinimumHeight(kRulesTitleHeight);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(
        QStringLiteral("#widget{background:white;border-top-left-radius:6px;border-top-right-radius:6px;}"));
    label = new QLabel(widget);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(10, 10, 400, 30);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QStringLiteral("举报管理条例"));
    label->setStyleSheet(
        QStringLiteral("color:#1E1E20;font-size:16px;font-weight:bold;font-family:\"微软雅黑\";background:white;"));

    pushButton = new QPushButton(frame);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(411, 15, 20, 20);
    pushButton->setCursor(Qt::PointingHandCursor);
    pushButton->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/headlinePartakeClose.png);"));

    webEngineView = new vWebLobby(frame);
    webEngineView->setObjectName(QStringLiteral("webEngineView"));
    webEngineView->setGeometry(0, kRulesTitleHeight, kRulesWidth, kRulesViewHeight);
    webEngineView->setStyleSheet(QStringLiteral("border-radius:8px;"));

    widget_close = new QWidget(frame);
    widget_close->setObjectName(QStringLiteral("widget_close"));
    widget_close->setGeometry(0, kRulesBarTop, kRulesWidth, kRulesBarHeight);
    widget_close->setAttribute(Qt::WA_StyledBackground);
    widget_close->setStyleSheet(QStringLiteral(
        "#widget_close{background:white;border-bottom-left-radius:6px;border-bottom-right-radius:6px;}"));
    pushButton_close = new QPushButton(widget_close);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    pushButton_close->setGeometry(91, 8, 262, 44);
    pushButton_close->setCursor(Qt::PointingHandCursor);
    pushButton_close->setText(QStringLiteral("确认"));
    pushButton_close->setStyleSheet(QStringLiteral(
        "QPushButton{color:white;font-size:16px;font-family:\"微软雅黑\";border-radius:22px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 rgb(51,85,255),stop:1 rgb(25,178,255));}"));
    pushButton->raise();
}

void vReportBrowser::loadUrl(const QString& url, bool hideTitle)
{
    QUrl page(url);
    VUiServices::buildH5Url(page);
    // The completed address carries the session's items: logged without them.
    qInfo().noquote() << "打开web: " + VHttpComm::safeUrlText(page);
    widget->setVisible(!hideTitle);
    pushButton->setVisible(!hideTitle);
    webEngineView->load(page);
}

void vReportBrowser::setBackgroundColor(const QColor& color)
{
    webEngineView->page()->setBackgroundColor(color);
}

void vReportBrowser::setWebViewWidth(int width)
{
    webEngineView->setFixedWidth(width);
}

void vReportBrowser::onPageMessage(const QString& text)
{
    sltReceiveFromWebPage(text);
}
