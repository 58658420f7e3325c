/*
 * Shows a small notice with a seconds countdown to the user whose id is in the global
 * configuration. setBanSeconds starts or ends it, and a repeating timer then drives
 * updateCountdown until the count runs out and the notice hides itself.
 */
#include "vBanTips.h"

#include "VGlobalConfig.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

vBanTips::vBanTips(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    buildForm();
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &vBanTips::updateCountdown);
    hide();
}

vBanTips::~vBanTips() = default;

void vBanTips::buildForm()
{
    setObjectName(QStringLiteral("vBanTips"));
    setWindowTitle(QStringLiteral("vBanTips"));
    resize(221, 88);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("background:rgba(0, 0, 0, 0.6); border-radius:4px;"));
    frame->setGeometry(0, 0, 221, 88);
    m_time = new QLabel(frame);
    m_time->setObjectName(QStringLiteral("label_time"));
    m_time->setGeometry(0, 54, 62, 20);
    m_time->setStyleSheet(QStringLiteral("font: 14px \"Microsoft YaHei\"; color:#00DCBD;"));
    m_time->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_time->setText(QStringLiteral("52s"));
    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("label_image"));
    image->setGeometry(16, 20, 30, 30);
    image->setPixmap(QPixmap(QStringLiteral(":/Room/RoomInfo/ico_warn.png")));
    auto* text = new QLabel(QStringLiteral("请尽快整改，当前状态用户无法正常观看直播"), frame);
    text->setObjectName(QStringLiteral("label"));
    text->setGeometry(62, 0, 151, 88);
    text->setStyleSheet(QStringLiteral("font: 14px \"Microsoft YaHei\"; color:#FFFFFF;"));
    text->setWordWrap(true);
}

void vBanTips::setTickInterval(int ms)
{
    m_timer->setInterval(ms);
}

QString vBanTips::timeText() const
{
    return m_time->text();
}

void vBanTips::setBanSeconds(const QString& userId, int seconds)
{
    // A time for another user is ignored, so it can neither start nor end this countdown.
    if (userId != VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")))
        return;
    m_seconds = seconds;
    if (m_seconds <= 0) {
        m_timer->stop();
        hide();
        return;
    }
    m_timer->start();
    // Writes the first number at once; otherwise the label would show its old text until the first
    // tick.
    updateCountdown();
    show();
}

void vBanTips::updateCountdown()
{
    // m_seconds holds the next number to show, not the one on screen. Starting from 3, the label
    // reads 3s, 2s and 1s, and the third tick finds 0 and hides the tip after three periods.
    if (m_seconds < 1) {
        m_timer->stop();
        hide();
        return;
    }
    m_time->setText(QStringLiteral("%1s").arg(m_seconds));
    --m_seconds;
}
