#include "vWaitWidget.h"

#include "MyMessageBox.h"
#include "VLoginStyle.h"

#include <QLabel>
#include <QMovie>
#include <QPainter>

using VLoginStyle::place;

vWaitWidget::vWaitWidget(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("waitWidgetClass"));
    setWindowTitle(QStringLiteral("waitWidget"));
    setFixedSize(352, 490);
    setWindowFlags(Qt::FramelessWindowHint | Qt::SubWindow);
    setAttribute(Qt::WA_TranslucentBackground);
    m_message = place<QLabel>(this, "message", 0, 0, 352, 490);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setStyleSheet(QStringLiteral("font: 12px \"PingFangSC-Regular\"; color: white;"));
    m_message->setText(QStringLiteral("\n\n\n\n网络异常，建议稍后重试"));
    auto* image = place<QLabel>(this, "image", 160, 200, 42, 42);
    image->setAlignment(Qt::AlignCenter);
    m_movie = new QMovie(QStringLiteral(":/login_error.gif"), QByteArray(), this);
    m_movie->setScaledSize(QSize(42, 42));
    image->setMovie(m_movie);
    m_timer.setSingleShot(true);
    m_timer.setInterval(3000);
    connect(&m_timer, &QTimer::timeout, this, &vWaitWidget::onTimeout);
}

vWaitWidget::~vWaitWidget() = default;

int vWaitWidget::exec()
{
    m_timedOut = false;
    m_message->hide();
    m_timer.start();
    m_movie->start();
    return QDialog::exec();
}

void vWaitWidget::onTimeout()
{
    m_movie->stop();
    m_timedOut = true;
    MyMessageBox::information(this, QStringLiteral("提示"), QStringLiteral("网络异常，建议稍后重试"), true);
    close();
}

void vWaitWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 175));
}

void vWaitWidget::mousePressEvent(QMouseEvent*)
{
    if (m_timedOut)
        close();
}
