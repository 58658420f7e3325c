/*
 * Shows the time left as a frameless, translucent badge; it has no timer, so the number moves only
 * when a caller passes new milliseconds to setRemainMs.
 */
#include "vEvenWheatCountdown.h"

#include <QLabel>

vEvenWheatCountdown::vEvenWheatCountdown(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(107, 28);
    m_label = new QLabel(QStringLiteral("连麦时间:100S"), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setGeometry(0, 0, 107, 28);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextFormat(Qt::PlainText);
    setStyleSheet(QStringLiteral("QLabel{border-image:url(:/evenWheatingIcon.png);color:#FFFFFF;font-size:12px;"
                                 "font-family:\"微软雅黑\";}"));
    hide();
}

void vEvenWheatCountdown::setRemainMs(int ms)
{
    // Integer division: 1999 gives 1S and 999 gives 0S, so 0S already stands during the last
    // second.
    m_label->setText(QStringLiteral("视频连麦:%1S").arg(ms / 1000));
}

QString vEvenWheatCountdown::text() const
{
    return m_label->text();
}
