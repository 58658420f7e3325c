#include "vTitleBrowser.h"
#include "ui_vTitleBrowser.h"

#include "LabelToast.h"
#include "VHttpComm.h"
#include "VUiServices.h"
#include "VWebProfile.h"

#include <QDebug>
#include <QCloseEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QUrl>
#include <QWebEnginePage>

namespace {
const int kToastWidth = 250;
const int kToastHeight = 50;
} // namespace

vTitleBrowser::vTitleBrowser(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vTitleBrowser>())
{
    ui->setupUi(this);
    ui->webEngineView->setPage(new QWebEnginePage(VWebProfile::profile(), ui->webEngineView));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->webEngineView->page()->setBackgroundColor(Qt::transparent);

    m_toast = new LabelToast(this);
    m_toast->setGeometry((width() - kToastWidth) / 2, (height() - kToastHeight) / 2, kToastWidth, kToastHeight);
    m_toast->hide();

    connect(ui->webEngineView, &QWebEngineView::loadFinished, this, &vTitleBrowser::sltLoadFinished);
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

void vTitleBrowser::showToast(const QString& text)
{
    m_toast->showToast(text);
}

void vTitleBrowser::sltLoadFinished(bool ok)
{
    // A window that deletes itself on close and never showed a page is seen
    // and closed by nobody: a failed load closes it.
    if (!ok && isHidden() && testAttribute(Qt::WA_DeleteOnClose)) {
        close();
        return;
    }
    if (!ok || ui->webEngineView->url() == QUrl(QStringLiteral("about:blank")))
        return;
    show();
    raise();
}

void vTitleBrowser::sltReceiveFromWebPage(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return;
    const int action = document.object().value(QStringLiteral("action")).toInt(-1);
    if (action == 0 || action == 10)
        close();
}

void vTitleBrowser::sltSendToastToJs(const QString& code)
{
    emit sigSendToWeb(code);
}

void vTitleBrowser::closeEvent(QCloseEvent* event)
{
    // Unload the page first; its load of about:blank does not show the dialog.
    ui->webEngineView->load(QUrl(QStringLiteral("about:blank")));
    QWidget::closeEvent(event);
}

void vTitleBrowser::resizeEvent(QResizeEvent* event)
{
    event->ignore();
}

void vTitleBrowser::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    const QPoint offset = event->globalPos() - frameGeometry().topLeft();
    m_dragOffsetX = offset.x();
    m_dragOffsetY = offset.y();
}

void vTitleBrowser::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_pressed)
        return;
    move(event->globalPos() - QPoint(m_dragOffsetX, m_dragOffsetY));
}

void vTitleBrowser::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
}
