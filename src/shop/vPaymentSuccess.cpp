/*
 * Shows a frameless popup and announces its closing through sigCloseEvent.
 */
#include "vPaymentSuccess.h"

#include "ui_vPaymentSuccess.h"

#include <QCloseEvent>
#include <QPushButton>

vPaymentSuccess::vPaymentSuccess(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vPaymentSuccess>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
}

vPaymentSuccess::~vPaymentSuccess() = default;

void vPaymentSuccess::closeEvent(QCloseEvent* event)
{
    // Emitted before the base class handles the event, so directly connected slots run while the
    // popup is still open.
    emit sigCloseEvent();
    QWidget::closeEvent(event);
}
