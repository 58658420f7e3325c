/*
 * Runs a frameless explanation window that replaces the missing title bar with its own close and
 * minimise buttons and a draggable header. Mouse events feed m_drag, which is told of a press only
 * if it falls in the header band, and then go on to the base class.
 */
#include "VPrankMenuExplain.h"

#include "ui_VPrankMenuExplain.h"
#include "VPrankLook.h"

#include <QMouseEvent>

VPrankMenuExplain::VPrankMenuExplain(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VprankExplain>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(ui->pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButton_min, &QPushButton::clicked, this, &QWidget::showMinimized);
    VPrankLook::styleScrollBar(ui->scrollArea->verticalScrollBar(), 2);
}

VPrankMenuExplain::~VPrankMenuExplain() = default;

void VPrankMenuExplain::setLogoPixmap(const QPixmap& pixmap)
{
    ui->label_logo->setPixmap(pixmap);
}

void VPrankMenuExplain::showExplain(bool showLogo)
{
    // Set before the window appears, so it opens with the right header.
    ui->label_logo->setVisible(showLogo);
    show();
    // Brings forward a page that was already open behind other windows.
    activateWindow();
}

void VPrankMenuExplain::mousePressEvent(QMouseEvent* event)
{
    if (VPrankLook::inDragBand(event))
        m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void VPrankMenuExplain::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void VPrankMenuExplain::mouseReleaseEvent(QMouseEvent* event)
{
    // Called for a release anywhere, so a drag cannot continue after it.
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}
