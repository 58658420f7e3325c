/*
 * Asks for a confirmation and reports it by signal: the button named pushButton_close confirms
 * through sltToSureOperation, while the other two merely close the window. The mouse handlers
 * share an offset taken at the press to drag the window.
 */
#include "vAttentionWarnWidget.h"
#include "ui_vAttentionWarn.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>

vAttentionWarnWidget::vAttentionWarnWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vAttentionWarn>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // With no offset the blur spreads evenly on all sides. The frame takes ownership of the
    // effect.
    auto* shadow = new QGraphicsDropShadowEffect(ui->frame);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(5);
    ui->frame->setGraphicsEffect(shadow);
    connect(ui->pushButton_close, &QPushButton::clicked, this, &vAttentionWarnWidget::sltToSureOperation);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButton, &QPushButton::clicked, this, &QWidget::close);
}

// Defined here because the unique_ptr needs the complete Ui class, which the header only declares.
vAttentionWarnWidget::~vAttentionWarnWidget() = default;

void vAttentionWarnWidget::sltToSureOperation()
{
    // An empty parameter counts as none set.
    if (m_parameter.isEmpty())
        emit sigToSureOperation();
    else
        emit sigToSureOperationByParameter(m_parameter);
    close();
}

void vAttentionWarnWidget::mousePressEvent(QMouseEvent* event)
{
    const int y = event->pos().y();
    if (event->button() == Qt::LeftButton && y >= 1 && y <= 45) {
        m_dragging = true;
        const QPoint offset = event->globalPos() - frameGeometry().topLeft();
        m_offsetX = offset.x();
        m_offsetY = offset.y();
    }
    QWidget::mousePressEvent(event);
}

void vAttentionWarnWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void vAttentionWarnWidget::mouseMoveEvent(QMouseEvent* event)
{
    // With the window at (100, 100) and a press at (130, 120) the offset is (30, 20); a pointer at
    // (230, 170) moves it to (200, 150).
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - QPoint(m_offsetX, m_offsetY));
    QWidget::mouseMoveEvent(event);
}
