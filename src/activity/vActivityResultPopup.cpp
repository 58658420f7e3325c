#include "vActivityResultPopup.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

vActivityResultPopup::vActivityResultPopup(QWidget* parent, const char* formName, int dragBand)
    : QWidget(parent)
    , m_dragBand(dragBand)
{
    setObjectName(QLatin1String(formName));
    setWindowTitle(QStringLiteral("活动详情"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("widget_main"));
    m_main->setAttribute(Qt::WA_StyledBackground);
    layout->addWidget(m_main);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setTimerType(Qt::PreciseTimer);
    m_closeTimer.setInterval(kCloseMs);
    connect(&m_closeTimer, &QTimer::timeout, this, &vActivityResultPopup::closeResult);
    hide();
}

vActivityResultPopup::~vActivityResultPopup() = default;

void vActivityResultPopup::setMainStyle(const QString& style)
{
    m_main->setStyleSheet(style);
    // A second sheet set before the widget is polished would not show.
    m_main->style()->unpolish(m_main);
    m_main->style()->polish(m_main);
    m_main->update();
}

QPushButton* vActivityResultPopup::addOkButton(const QRect& geometry, const QString& style)
{
    auto* ok = new QPushButton(m_main);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    ok->setGeometry(geometry);
    ok->setFont(QFont(QStringLiteral("微软雅黑")));
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(style);
    return ok;
}

void vActivityResultPopup::startCloseTimer()
{
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setTimerType(Qt::PreciseTimer);
    m_closeTimer.start(m_closeMs);
}

void vActivityResultPopup::closeResult()
{
    m_closeTimer.setInterval(m_closeMs);
    m_closeTimer.stop();
    close();
}

void vActivityResultPopup::mousePressEvent(QMouseEvent* event)
{
    if (event->pos().y() < m_dragBand)
        m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vActivityResultPopup::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}

void vActivityResultPopup::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}
