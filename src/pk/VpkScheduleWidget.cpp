#include "VpkScheduleWidget.h"

#include "VGlobalConfig.h"

#include <QDebug>
#include <QLabel>
#include <QTimer>

namespace {

// Names and numbers are shown as they come, never as markup.
QLabel* pkScheduleLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

VpkScheduleWidget::VpkScheduleWidget(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
    , m_ownName(pkScheduleLabel(this, "label_myName"))
    , m_peerName(pkScheduleLabel(this, "label_peerName"))
    , m_ownNum(pkScheduleLabel(this, "label_myNum"))
    , m_peerNum(pkScheduleLabel(this, "label_peerNum"))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &VpkScheduleWidget::sltRunTimer);
    hide();
}

void VpkScheduleWidget::resizeBar(int width, int height)
{
    resize(width, height);
    m_ownName->setGeometry(4, 0, width / 2 - 8, height / 2);
    m_peerName->setGeometry(width / 2 + 4, 0, width / 2 - 8, height / 2);
    m_ownNum->setGeometry(4, height / 2, width / 2 - 8, height / 2);
    m_peerNum->setGeometry(width / 2 + 4, height / 2, width / 2 - 8, height / 2);
}

bool VpkScheduleWidget::isPunishmentOver() const
{
    return m_punish && m_seconds <= 0;
}

void VpkScheduleWidget::startPunishment(int seconds, int result)
{
    qInfo() << "VpkScheduleWidget::startPunishment" << seconds << result;
    m_punish = true;
    m_seconds = seconds;
    if (result >= 0 && result <= 2)
        m_punishResult = result;
    m_timer->start();
}

void VpkScheduleWidget::stopTimer()
{
    m_timer->stop();
}

void VpkScheduleWidget::setPkInfo(int seconds, const QString& ownId, const QString& ownName, const QString& peerId,
                                  const QString& peerName, bool bPunish)
{
    qInfo() << "VpkScheduleWidget::setPkInfo" << seconds << ownId << peerId << bPunish;
    if (ownId != m_ownId || peerId != m_peerId) {
        m_ownScore = 0;
        m_peerScore = 0;
        m_ownNum->setText(QStringLiteral("0"));
        m_peerNum->setText(QStringLiteral("0"));
    }
    m_ownId = ownId;
    m_peerId = peerId;
    m_ownName->setText(ownName);
    m_peerName->setText(peerName);
    m_seconds = seconds;
    m_punish = bPunish;
    if (!bPunish)
        m_punishResult = -1;
}

void VpkScheduleWidget::startFight(int seconds, bool startTimer)
{
    m_punish = false;
    m_punishResult = -1;
    m_seconds = seconds;
    if (startTimer || !m_timer->isActive())
        m_timer->start();
}

void VpkScheduleWidget::setScore(const QString& roomId, int total)
{
    const bool own = roomId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    (own ? m_ownScore : m_peerScore) = total;
    (own ? m_ownNum : m_peerNum)->setText(QString::number(total));
}

bool VpkScheduleWidget::scoreIncreased(int ownTotal, int peerTotal) const
{
    return ownTotal > m_ownScore || peerTotal > m_peerScore;
}

bool VpkScheduleWidget::isStaleScore(const QString& ownId, const QString& peerId, int ownTotal, int peerTotal) const
{
    if (ownId.isEmpty() || peerId.isEmpty() || ownTotal < 0 || peerTotal < 0)
        return true;
    return ownId == m_ownId && peerId == m_peerId && (ownTotal < m_ownScore || peerTotal < m_peerScore);
}

void VpkScheduleWidget::startKillMoment(bool on, int seconds)
{
    m_killMoment = on;
    if (on)
        qInfo() << "VpkScheduleWidget::startKillMoment" << seconds;
}

void VpkScheduleWidget::playKillSuccess()
{
    ++m_killSuccess;
    qInfo() << "VpkScheduleWidget::playKillSuccess";
}

void VpkScheduleWidget::setPropBuff(bool ownSide, const QDateTime& endTime, const QString& text)
{
    (ownSide ? m_ownBuff : m_peerBuff) = text;
    (ownSide ? m_ownBuffEnd : m_peerBuffEnd) = endTime;
}

void VpkScheduleWidget::loadLogos(const QString& ownId, const QString& peerId)
{
    qInfo() << "VpkScheduleWidget::loadLogos" << ownId << peerId;
}

void VpkScheduleWidget::stopCountdown()
{
    m_timer->stop();
    m_seconds = 0;
}

void VpkScheduleWidget::restartCountdown()
{
    m_timer->start();
}

QString VpkScheduleWidget::ownName() const { return m_ownName->text(); }
QString VpkScheduleWidget::peerName() const { return m_peerName->text(); }
bool VpkScheduleWidget::isCounting() const { return m_timer->isActive(); }

void VpkScheduleWidget::sltRunTimer()
{
    if (--m_seconds <= 0)
        m_timer->stop();
}

void VpkScheduleWidget::sltActionBarTaopao(const QString& userId)
{
    qInfo() << "VpkScheduleWidget::sltActionBarTaopao" << userId;
}
