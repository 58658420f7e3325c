#include "vTitleBrowser.h"
#include "ui_vTitleBrowser.h"

#include "VHttpComm.h"
#include "VLiveMgr.h"
#include "vWebLobby.h"

#include <QDebug>
#include <QPushButton>
#include <QUrl>

vTitleBrowser::vTitleBrowser(QWidget* parent)
    : VH5PageWindow(parent)
    , ui(std::make_unique<Ui::vTitleBrowser>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    attachView(ui->webEngineView);
    connect(ui->webEngineView, &vWebLobby::sigReceiveFromWebPage, this, &VH5PageWindow::sltReceiveFromWebPage,
            Qt::UniqueConnection);
    connect(ui->webEngineView, &vWebLobby::sigCloseWidget, this, &QWidget::close);
    connect(ui->pushButton, &QPushButton::clicked, this, &QWidget::close);
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigSendToastToJs, ui->webEngineView, &vWebLobby::sendToWeb);
    hide();
}

vTitleBrowser::~vTitleBrowser() = default;

void vTitleBrowser::loadUrl(const QString& url)
{
    QUrl address(url);
    VLiveMgr::buildH5Url(address);
    qInfo().noquote() << "vTitleBrowser::loadUrl" << VHttpComm::safeUrlText(address);
    ui->webEngineView->load(address);
}

void vTitleBrowser::loadUrl(const QString& url, bool hideCloseBar)
{
    ui->pushButton->setVisible(!hideCloseBar);
    loadUrl(url);
}

// The left button among those held drags.
void vTitleBrowser::mouseMoveEvent(QMouseEvent* event)
{
    dragWithLeftAmongOthers(event);
}

void vTitleBrowser::resizeEvent(QResizeEvent*)
{
}
