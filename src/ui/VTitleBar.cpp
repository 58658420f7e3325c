/*
 * Drags a widget by this bar and turns clicks on its three form buttons into signals. A left press
 * starts a drag, each move shifts the target by the pointer's step since the last event, and a
 * release ends it. Acting on the close, max and min signals is left to whoever connects to them.
 */
#include "VTitleBar.h"
#include "ui_VTitleBar.h"

#include "VKitStyleFile.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

VTitleBar::VTitleBar(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VTitleBar>())
{
    ui->setupUi(this);
    connect(ui->pushButton_close, &QPushButton::clicked, this, &VTitleBar::sigClose);
    connect(ui->pushButton_max, &QPushButton::clicked, this, &VTitleBar::sigMax);
    connect(ui->pushButton_min, &QPushButton::clicked, this, &VTitleBar::sigMin);
    const QString style = VKitStyleFile::read(QStringLiteral("titleBar.qss"));
    if (!style.isEmpty())
        setStyleSheet(style);
}

// Defined here, where Ui::VTitleBar is complete; the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
VTitleBar::~VTitleBar() = default;

void VTitleBar::setMoveTarget(QWidget* widget)
{
    target = widget;
}

void VTitleBar::hideMaxButton()
{
    ui->pushButton_max->hide();
}

void VTitleBar::showMaxButton()
{
    ui->pushButton_max->show();
}

void VTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        lastPos = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

// The target goes to this bar's parent position plus the pointer's movement.
void VTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    // With the parent at (100, 50) and the pointer going from (300, 60) to (310, 65), the target
    // lands at (110, 55).
    if (dragging && target && parentWidget())
        target->move(parentWidget()->pos() + (event->globalPos() - lastPos));
    lastPos = event->globalPos();
    QWidget::mouseMoveEvent(event);
}

void VTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void VTitleBar::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass has to draw this primitive itself, or its style-sheet background and
    // border do not appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
