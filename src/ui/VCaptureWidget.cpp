/*
 * Looks up the page's address anew at each click and emits it through the shared relay's
 * sigOpenBrowser; the widget opens no browser itself.
 */
#include "VCaptureWidget.h"
#include "ui_VCaptureWidget.h"

#include "vH5WebConfigMgr.h"
#include "vUiKitRelay.h"

namespace {
const int kCapturePageDefine = 63;
}

VCaptureWidget::VCaptureWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VCaptureWidget>())
{
    ui->setupUi(this);
    setGeometry(0, 0, 42, 42);
    connect(ui->pushButton, &QPushButton::clicked, this, &VCaptureWidget::sltOpenCapture, Qt::DirectConnection);
}

// Defined here because unique_ptr needs the complete Ui::VCaptureWidget, which the header only
// forward-declares.
VCaptureWidget::~VCaptureWidget() = default;

void VCaptureWidget::sltOpenCapture()
{
    const QString url = vH5WebConfigMgr::getInstance()->getURLByDefine(kCapturePageDefine);
    emit vUiKitRelay::getInstance()->sigOpenBrowser(url, true, false);
}
