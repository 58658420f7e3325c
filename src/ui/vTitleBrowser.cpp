#include "vTitleBrowser.h"
#include "ui_vTitleBrowser.h"

#include "VHttpComm.h"
#include "VUiServices.h"
#include "VWebProfile.h"

#include <QDebug>
#include <QPushButton>
#include <QUrl>
#include <QWebEnginePage>

vTitleBrowser::vTitleBrowser(QWidget* parent)
    : VH5PageWindow(parent)
    , ui(std::make_unique<Ui::vTitleBrowser>())
{
    ui->setupUi(this);
    ui->webEngineView->setPage(new QWebEnginePage(VWebProfile::profile(), ui->webEngineView));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    attachView(ui->webEngineView);
    connect(ui->pushButton, &QPushButton::clicked, this, &QWidget::close);
    hide();
}

vTitleBrowser::~vTitleBrowser() = default;

void vTitleBrowser::loadUrl(const QString& url)
{
    QUrl address(url);
    VUiServices::buildH5Url(address);
    qInfo().noquote() << "vTitleBrowser::loadUrl" << VHttpComm::safeUrlText(address);
    ui->webEngineView->load(address);
}

void vTitleBrowser::loadUrl(const QString& url, bool hideCloseBar)
{
    ui->pushButton->setVisible(!hideCloseBar);
    loadUrl(url);
}

void vTitleBrowser::sltSendToastToJs(const QString& code)
{
    emit sigSendToWeb(code);
}
