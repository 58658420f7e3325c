/*
 * Fills and shows a reusable payment popup, where either button closes it through closeEvent and
 * so emits sigCloseEvent.
 */
#include "vQRCode.h"

#include "ui_vQRCode.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// Rich text: an amount of 50 becomes a large blue 50 followed by a small black unit.
const char kQrMoneyText[] = "<font style = 'font-size:24px; color:#3698ff;'>%1</font>"
                            "<font style = 'font-size:16px; color:black;'> 元</font>";
} // namespace

vQRCode::vQRCode(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vQRCode>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButtonReturn, &QPushButton::clicked, this, &QWidget::close);
}

vQRCode::~vQRCode() = default;

void vQRCode::showQRCode(int amount, const QString& channelName, const QPixmap& code)
{
    // A null code leaves the label's current picture and size alone; clearAndHide is what empties
    // it.
    if (!code.isNull()) {
        ui->labelQRCode->resize(code.size());
        ui->labelQRCode->setPixmap(code);
    }
    ui->labelTitle->setText(QStringLiteral("%1支付").arg(channelName));
    ui->labelTool->setText(QStringLiteral("请使用%1").arg(channelName));
    ui->labelTool->show();
    ui->labelMoney->setText(QString::fromUtf8(kQrMoneyText).arg(amount));
    ui->labelMoney->show();
    show();
}

void vQRCode::clearAndHide()
{
    ui->labelQRCode->clear();
    ui->labelMoney->clear();
    // hide() sends no close event, so sigCloseEvent is not emitted on this path.
    hide();
}

void vQRCode::closeEvent(QCloseEvent* event)
{
    emit sigCloseEvent();
    QWidget::closeEvent(event);
}
