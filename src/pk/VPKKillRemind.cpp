#include "VPKKillRemind.h"

#include "ui_VPKKillRemind.h"
#include "VGlobalConfig.h"
#include "VPKKillHelp.h"

#include <QCloseEvent>
#include <QMouseEvent>

VPKKillRemind::VPKKillRemind(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VPKKillRemind>())
    , m_help(std::make_unique<VPKKillHelp>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &VPKKillRemind::sltTimerEnterKillMoment);
    hide();
}

VPKKillRemind::~VPKKillRemind() = default;

bool VPKKillRemind::isShowing() const
{
    return m_mayShow;
}

QString VPKKillRemind::text() const
{
    return ui->label_main->text();
}

void VPKKillRemind::setLook(int width, const QString& image, const QString& text)
{
    resize(width, 28);
    ui->label_main->setGeometry(13, 0, width - 13, 28);
    ui->label_main->setStyleSheet(
        QStringLiteral("border-image: url(%1); font-size: 12px; font-family: 微软雅黑; color: rgb(254, 253, 81);")
            .arg(image));
    ui->label_main->setText(text);
}

void VPKKillRemind::showRemind(int seconds)
{
    if (seconds <= 0)
        return;
    m_started = false;
    resize(159, 28);
    ui->label_main->setGeometry(13, 0, 146, 28);
    m_seconds = seconds;
    sltTimerEnterKillMoment();
    m_timer.start();
    setVisible(m_mayShow);
}

void VPKKillRemind::sltTimerEnterKillMoment()
{
    if (m_seconds < 0) {
        m_timer.stop();
        return;
    }
    m_shownSeconds = m_seconds;
    setLook(159, QStringLiteral(":/live_zhansha_jihuo_bg1.png"), QStringLiteral("还有%1秒进入斩杀时刻").arg(m_seconds));
    --m_seconds;
}

void VPKKillRemind::showKillMomentStarted()
{
    m_timer.stop();
    m_started = true;
    setLook(139, QStringLiteral(":/live_zhansha_zhixin_bg.png"), QStringLiteral("斩杀时刻已启动"));
    setVisible(m_mayShow);
}

void VPKKillRemind::sltPkkillRemindShow(bool isShow)
{
    m_mayShow = isShow;
    setVisible(isShow);
}

void VPKKillRemind::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const PCInfo& screen = VGlobalConfig::getInstance()->getPCInfo();
        m_help->move(screen.x + (screen.width - m_help->width()) / 2,
                     screen.y + (screen.height - m_help->height()) / 2);
        m_help->show();
        m_help->activateWindow();
    }
    QWidget::mousePressEvent(event);
}

void VPKKillRemind::closeEvent(QCloseEvent* event)
{
    m_timer.stop();
    QWidget::closeEvent(event);
}
