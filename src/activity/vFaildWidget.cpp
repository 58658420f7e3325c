/*
 * Shows a frameless picture popup that goes away by its OK button or by a single-shot timer. The
 * timer does not run until startCloseTimer is called, and the mouse handlers tell the drag helper
 * before they call the base class.
 */
#include "vFaildWidget.h"

#include "vActivityFormLabel.h"

#include <QPushButton>

vFaildWidget::vFaildWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setTimerType(Qt::PreciseTimer);
    m_closeTimer.setInterval(kCloseMs);
    connect(&m_closeTimer, &QTimer::timeout, this, &vFaildWidget::closeByTimer);
    connect(m_okButton, &QPushButton::released, this, &QWidget::hide);
}

vFaildWidget::~vFaildWidget() = default;

void vFaildWidget::buildForm()
{
    setObjectName(QStringLiteral("faildWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(319, 201);
    m_label = activityFormLabel(this, "label", QRect(0, 0, 319, 201),
                                QStringLiteral("border-image: url(:/snowRain/snowRain/faild_bx.png);"));
    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // The picture already draws the button, so this one has no border or text and just covers that
    // spot; made after the label, it lies above it and gets the clicks.
    m_okButton->setGeometry(106, 138, 109, 35);
    m_okButton->setStyleSheet(QStringLiteral("border:none"));
}

void vFaildWidget::startCloseTimer()
{
    // Starting a running timer begins the full 29 seconds again.
    m_closeTimer.start();
}

void vFaildWidget::closeByTimer()
{
    m_closeTimer.setInterval(kCloseMs);
    m_closeTimer.stop();
    close();
}

void vFaildWidget::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vFaildWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void vFaildWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}
