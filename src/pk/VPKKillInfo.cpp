#include "VPKKillInfo.h"

#include "FlashEffectItem.h"
#include "ui_VPKKillInfo.h"
#include "vFlashManager.h"
#include "vSignalsMgr.h"
#include "WidgetFlash.h"

#include <QCloseEvent>
#include <QDebug>

#include <algorithm>

namespace {

QString killInfoFlashFolder(const QString& name)
{
    return QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), name);
}

QString killInfoValueStyle(bool behind)
{
    return QStringLiteral("border-image: url(%1); font-size: 12px; font-family: 微软雅黑; color: rgb(255, 255, 255);")
        .arg(behind ? QStringLiteral(":/live_zhansha_luohou.png") : QStringLiteral(":/live_zhansha_lingxian.png"));
}

// One decimal kept by truncation: "%.2f" with its last digit dropped.
QString killInfoShortNumber(int tenths, const char* unit)
{
    QString text = QString::asprintf("%.2f", tenths / 10.0);
    text.chop(1);
    return text + QLatin1String(unit);
}

} // namespace

VPKKillInfo::VPKKillInfo(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VPKKillInfo>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->widget_bg->raise();
    ui->widget_info->raise();
    ui->widget_flash_sword->raise();
    ui->widget_flash_start->raise();
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &VPKKillInfo::sltTimerKeepKillMoment);
    connect(ui->widget_flash_start, &vFlashManager::sigFinished, this, &VPKKillInfo::sltFlashSword);
    hide();
}

VPKKillInfo::~VPKKillInfo() = default;

QString VPKKillInfo::formatKillValue(int value)
{
    const int v = std::max(value, 0);
    if (v >= 100000000)
        return killInfoShortNumber(v / 10000000, "E");
    if (v >= 10000)
        return killInfoShortNumber(v / 1000, "W");
    return QStringLiteral("%1").arg(v);
}

bool VPKKillInfo::storePair(int own, int peer)
{
    const bool changed = own != m_own || peer != m_peer;
    m_own = own;
    m_peer = peer;
    return changed;
}

void VPKKillInfo::showValue(int kill, int own, int peer)
{
    const bool behind = own < peer;
    ui->label_value->setStyleSheet(killInfoValueStyle(behind));
    const QString text = behind ? QStringLiteral("落后 <span style=\"font-size:16px; color:#7bcfff;\">%1</span> /%2")
                                : QStringLiteral("领先 <span style=\"font-size:16px; color:#ffc247;\">%1</span> /%2");
    ui->label_value->setText(text.arg(formatKillValue(behind ? peer - own : own - peer), formatKillValue(kill)));
}

void VPKKillInfo::showKillMoment(int kill, int own, int peer, int seconds, bool force)
{
    m_struck = false;
    m_kill = kill;
    const bool changed = storePair(own, peer);
    showValue(kill, own, peer);
    m_behind = own < peer;
    const QString valueFlash = QStringLiteral("pczssksg012x");
    ui->widget_flash_value->playFlash(valueFlash, killInfoFlashFolder(valueFlash), 0.5f, 0);
    m_seconds = std::max(seconds, 0);
    sltTimerKeepKillMoment();
    m_timer.start();
    if (isVisible() || force) {
        if (changed || force)
            sltFlashSword();
    } else {
        playKillStartFlash();
    }
    emit vSignalsMgr::getInstance()->sigSetPkWarn(false, own < peer);
    show();
}

void VPKKillInfo::updateKillMoment(int kill, int own, int peer, bool force)
{
    m_struck = true;
    m_kill = kill;
    const bool changed = storePair(own, peer);
    m_timer.stop();
    showValue(kill, own, peer);
    ui->label_desc->setText(QStringLiteral("领先%1可激活斩杀").arg(formatKillValue(kill)));
    ui->widget_flash_value->stopFlash();
    if (!isVisible() && !force)
        playKillStartFlash();
    else if (changed || force)
        sltFlashSword();
    emit vSignalsMgr::getInstance()->sigSetPkWarn(true, false);
    show();
}

void VPKKillInfo::sltTimerKeepKillMoment()
{
    if (m_seconds < 0) {
        m_timer.stop();
        return;
    }
    m_shownSeconds = m_seconds;
    ui->label_desc->setText(
        (m_behind ? QStringLiteral("%1s后即被对手斩杀") : QStringLiteral("保持%1s即可斩杀对手")).arg(m_seconds));
    --m_seconds;
}

void VPKKillInfo::playKillStartFlash()
{
    FlashEffectItem item;
    item.name = QStringLiteral("zsskkqdx013x");
    item.path = killInfoFlashFolder(item.name);
    item.playCount = 1;
    item.scale = 0.5f;
    ui->widget_flash_start->addFlash(item);
}

void VPKKillInfo::sltFlashSword()
{
    QString name;
    if (m_struck)
        name = QStringLiteral("zsskdjdx013x");
    else if (m_own < m_peer)
        name = QStringLiteral("zsskhflx013x");
    else
        name = QStringLiteral("zssklflx013x");
    ui->widget_flash_sword->playFlash(name, killInfoFlashFolder(name), 0.5f, 0);
}

QString VPKKillInfo::valueText() const
{
    return ui->label_value->text();
}

QString VPKKillInfo::descText() const
{
    return ui->label_desc->text();
}

QString VPKKillInfo::swordPath() const
{
    return ui->widget_flash_sword->currentPath();
}

QString VPKKillInfo::valueFlashPath() const
{
    return ui->widget_flash_value->currentPath();
}

int VPKKillInfo::queuedStartFlashes() const
{
    return ui->widget_flash_start->queuedItems().size();
}

void VPKKillInfo::closeEvent(QCloseEvent* event)
{
    m_timer.stop();
    m_struck = true;
    m_own = 0;
    m_peer = 0;
    ui->widget_flash_start->clearFlash();
    ui->widget_flash_sword->stopFlash();
    ui->widget_flash_value->stopFlash();
    emit vSignalsMgr::getInstance()->sigSetPkWarn(true, false);
    QWidget::closeEvent(event);
}
