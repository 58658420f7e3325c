/*
 * Runs the countdown over a gift cell: a mask, a seconds text and an arc that follow m_endTime.
 * Reports arrive in sltUpdateCooldownGiftInfo, which starts or clears the countdown;
 * sltTimeoutTimerCount then shows the rest or ends it. A free gift asks the manager for new data
 * at the end and at steps on the way, while an interval gift counts locally and shares its end
 * through endTimes. The kinds read a report's endTime differently: server time in milliseconds for
 * a free gift, seconds to go for an interval gift.
 */
#include "VCooldownGift.h"

#include "VArcLabel.h"
#include "vGiftCellProperties.h"
#include "vGiftManager.h"
#include "VLiveSession.h"

#include <QAbstractButton>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QPixmap>
#include <QVariant>

#include <algorithm>

// Shared by all instances and keyed by gift id, so a newly built cell can pick up a countdown
// another one started. Ended entries may remain; resumeCooldown ignores them.
QHash<QString, QDateTime> VCooldownGift::endTimes;
QMutex VCooldownGift::endTimesMutex;

namespace {
QLabel* cooldownLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}
} // namespace

VCooldownGift::VCooldownGift(CooldownGiftType kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_mask->hide();
    m_timeCount->clear();
    m_count->clear();

    vGiftManager* gifts = vGiftManager::getInstance();
    connect(gifts, &vGiftManager::sigUpdateCooldownGiftData, this, &VCooldownGift::sltUpdateCooldownGiftData);
    connect(gifts, &vGiftManager::sigStopUpdateCooldownGiftData, this, &VCooldownGift::sltStopUpdateCooldownGiftData);
    connect(gifts, &vGiftManager::sigUpdateCooldownGiftInfo, this, &VCooldownGift::sltUpdateCooldownGiftInfo);

    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &VCooldownGift::sltTimeoutTimerCount);
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRefreshStepSeconds * 1000);
    connect(&m_retry, &QTimer::timeout, this, &VCooldownGift::sltUpdateLater);
    // Queued, so the request made at the end of the constructor runs only after control returns to
    // the event loop, when the creator has had the chance to call setCooldownGift.
    connect(this, &VCooldownGift::sigUpdateLater, this, &VCooldownGift::sltUpdateLater, Qt::QueuedConnection);
    emit sigUpdateLater();
}

VCooldownGift::~VCooldownGift()
{
    if (m_timer.isActive()) {
        m_timer.stop();
        qInfo() << "VCooldownGift::~VCooldownGift timer stop";
    }
}

void VCooldownGift::buildForm()
{
    setObjectName(QStringLiteral("VCooldownGift"));
    setWindowTitle(QStringLiteral("VCooldownGift"));
    setFixedSize(86, 60);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* background = new QWidget(this);
    background->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(background);

    const QRect whole(0, 0, 86, 60);
    m_gift = cooldownLabel(background, "label_gift", whole);
    m_gift->setScaledContents(true);
    m_mask = cooldownLabel(background, "label_mask", whole);
    m_mask->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 0.5);"));
    m_timeCount = cooldownLabel(background, "label_timeCount", QRect(0, 17, 86, 20));
    m_timeCount->setAlignment(Qt::AlignCenter);
    m_timeCount->setStyleSheet(QStringLiteral("font-family: \"微软雅黑\"; font-size: 14px; color: #FFFFFF;"));
    m_arc = new VArcLabel(background);
    m_arc->setObjectName(QStringLiteral("label_arc"));
    m_arc->setGeometry(whole);
    m_count = cooldownLabel(background, "label_count", QRect(55, 45, 31, 20));
    m_count->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_count->setStyleSheet(QStringLiteral("font-family: \"微软雅黑\"; font-size: 10px; color: #FFFFFF;"));
}

void VCooldownGift::setCooldownGift(const QString& giftId, int total)
{
    m_giftId = giftId;
    m_total = total;
    m_arc->setTotal(total);
}

void VCooldownGift::setGiftImage(const QString& path, int width, int height, int x, int y)
{
    m_gift->setFixedSize(width, height);
    m_gift->setPixmap(QPixmap(path).scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_gift->move(x, y);
    // The gift and arc labels share a parent and the arc label starts at its origin, so this
    // rectangle is valid for drawing the arc as well.
    m_imageRect = m_gift->geometry();
}

void VCooldownGift::resumeCooldown()
{
    if (m_kind != CooldownIntervalGift)
        return;
    // The lock is confined to this block. The signal below leads to startCooldown, which locks the
    // same non-recursive mutex and would deadlock if it were still held.
    QDateTime end;
    {
        QMutexLocker locker(&endTimesMutex);
        end = endTimes.value(m_giftId);
    }
    const qint64 leftMs = end.isValid() ? QDateTime::currentDateTime().msecsTo(end) : 0;
    if (leftMs <= 0)
        return;
    // Rounded up, so a last fraction still counts as time to go: 4200 ms gives 5 and 200 ms gives
    // 1. A 0 would clear the countdown.
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftInfo({ m_giftId, 0, (leftMs + 999) / 1000 });
}

// Climbs to the nearest button above this widget, which is the one that carries the cell
// properties. Without a button it falls back to the direct parent, and without a parent to null,
// which setCellProperty ignores.
QWidget* VCooldownGift::cell() const
{
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(above))
            return above;
    }
    return parentWidget();
}

void VCooldownGift::setCellProperty(const char* name, const QVariant& value)
{
    if (QWidget* target = cell())
        target->setProperty(name, value);
}

void VCooldownGift::sltUpdateCooldownGiftInfo(const stCooldownGiftData& cooldownGiftData)
{
    if (cooldownGiftData.giftId.isEmpty()) {
        qInfo() << "updateCooldownGiftInfo empty";
        return;
    }
    if (cooldownGiftData.giftId != m_giftId)
        return;
    qInfo() << "VCooldownGift::sltUpdateCooldownGiftData updateCooldownGiftInfo" << cooldownGiftData.giftId
            << cooldownGiftData.count << cooldownGiftData.endTime << VLiveSession::getInstance()->getServerTime()
            << int(m_kind);
    if (m_kind == CooldownFreeGift)
        m_retry.stop();
    // The timer must be stopped before a new start: showRemaining takes an inactive timer as the
    // sign to start it and to set m_lastQuarter afresh.
    if (m_timer.isActive()) {
        m_timer.stop();
        qInfo() << "VCooldownGift::sltUpdateCooldownGiftData updateCooldownGiftInfo timer stop";
    }
    // A negative count is shown as 0.
    const qint32 count = std::max(cooldownGiftData.count, 0);
    const QString countText = QString::number(count);
    if (m_kind == CooldownFreeGift)
        m_count->setText(countText);
    const qint64 time = cooldownGiftData.endTime;
    // For an interval gift 0 means the wait is over; for a free gift it still leads to a
    // countdown, of one second. Negative values clear either kind.
    if (time > 0 || (time == 0 && m_kind != CooldownIntervalGift)) {
        if (m_kind == CooldownFreeGift)
            setCellProperty(vGiftCellProperty::freeGiftNum, count > 0 ? countText : QStringLiteral("0"));
        else if (m_kind == CooldownIntervalGift)
            setCellProperty(vGiftCellProperty::sendTimeInterval, true);
        startCooldown(time);
        return;
    }
    // Without a countdown a free gift's count of 0 is stored as "-1", which keeps it apart from
    // the "0" set while one is running.
    clearCooldown(count > 0 ? countText : QStringLiteral("-1"));
}

void VCooldownGift::startCooldown(qint64 time)
{
    m_endTime = QDateTime::currentDateTime();
    if (m_kind == CooldownFreeGift) {
        // Only the distance to the server's clock is used and then added to the local time, so a
        // wrong local clock does not shift the countdown. Server time 1000 s and a reported
        // 1015000 give 15000 ms.
        const qint64 ahead = time > 0 ? time - VLiveSession::getInstance()->getServerTime() * 1000 : 0;
        // A reported end already past must not bring the next request at once;
        // time 0 counts its one second and then asks.
        m_endNotAhead = time > 0 && ahead <= 0;
        m_endTime = m_endTime.addMSecs(time > 0 ? ahead : 1000);
    } else if (m_kind == CooldownIntervalGift) {
        m_endTime = m_endTime.addMSecs(time * 1000);
        // Released at the end of this branch, before sltTimeoutTimerCount can emit a signal that
        // brings another cell to the same mutex.
        QMutexLocker locker(&endTimesMutex);
        endTimes.insert(m_giftId, m_endTime);
    }
    sltTimeoutTimerCount();
}

void VCooldownGift::clearCooldown(const QString& countText)
{
    if (m_kind == CooldownFreeGift)
        setCellProperty(vGiftCellProperty::freeGiftNum, countText);
    else if (m_kind == CooldownIntervalGift)
        setCellProperty(vGiftCellProperty::sendTimeInterval, false);
    m_mask->hide();
    m_timeCount->clear();
    // -1 marks that no countdown exists and 0 that one has run out; the arc draws nothing for
    // either.
    m_remaining = -1;
    m_arc->setProgress(-1, m_imageRect);
}

void VCooldownGift::sltTimeoutTimerCount()
{
    const QDateTime now = QDateTime::currentDateTime();
    if (now < m_endTime)
        showRemaining(now);
    else
        endCooldown(now);
}

// Rounds up, except close to the total, and does not exceed it. With a total of 10, 4200 ms shows
// 5, 9500 ms shows 9 and 12000 ms shows 10.
qint64 VCooldownGift::shownSeconds(qint64 ms, int total)
{
    const qint64 s = ms / 1000;
    if (s > total)
        return total;
    return (s < total - 1 && ms % 1000 != 0) ? s + 1 : s;
}

void VCooldownGift::showRemaining(const QDateTime& now)
{
    // Computed afresh from the end time on each tick, so late or lost ticks do not add up to an
    // error.
    m_remaining = shownSeconds(now.msecsTo(m_endTime), m_total);
    m_mask->show();
    m_arc->setProgress(m_remaining, m_imageRect);
    // Paints at once instead of waiting for the update that setProgress scheduled.
    m_arc->repaint();
    m_timeCount->setText(QStringLiteral("%1s").arg(m_remaining));
    // Whole steps still to go. When the number drops, sigUpdateLater asks for fresh data;
    // sltUpdateLater lets that through for free gifts only.
    const qint64 quarter = m_remaining / kRefreshStepSeconds;
    if (!m_timer.isActive()) {
        m_timer.start();
        m_lastQuarter = quarter;
        qInfo() << "VCooldownGift::sltTimeoutTimerCount timer start" << now.toMSecsSinceEpoch()
                << m_endTime.toMSecsSinceEpoch();
    } else if (quarter < m_lastQuarter) {
        m_lastQuarter = quarter;
        qInfo() << "VCooldownGift::sltTimeoutTimerCount retry" << now.toMSecsSinceEpoch()
                << m_endTime.toMSecsSinceEpoch();
        emit sigUpdateLater();
    }
}

void VCooldownGift::endCooldown(const QDateTime& now)
{
    if (m_timer.isActive()) {
        m_timer.stop();
        qInfo() << "VCooldownGift::sltTimeoutTimerCount timer stop" << now.toMSecsSinceEpoch()
                << m_endTime.toMSecsSinceEpoch();
    }
    if (m_kind == CooldownFreeGift) {
        // The mask stays over a free gift until the next report decides what to show.
        m_mask->show();
        m_remaining = 0;
        m_arc->setProgress(0, m_imageRect);
        m_arc->repaint();
        m_timeCount->clear();
        // If the reported end was already past, asking at once could bring the same answer again
        // and again; the retry timer spaces the requests out.
        if (m_endNotAhead)
            m_retry.start();
        else
            emit sigUpdateLater();
    } else if (m_kind == CooldownIntervalGift) {
        // Sent through the manager rather than clearing here, so other cells with the same gift id
        // clear too. It returns to sltUpdateCooldownGiftInfo with time 0.
        emit vGiftManager::getInstance()->sigUpdateCooldownGiftInfo({ m_giftId, 0, 0 });
    }
}

// A free gift is refreshed whatever the gift id. An interval gift reacts to its own id and
// restarts with the full m_total seconds, again through the manager so that cells with the same
// gift keep in step.
void VCooldownGift::sltUpdateCooldownGiftData(CooldownGiftType type, const QString& giftId, bool bEnterRoom)
{
    if (type != m_kind)
        return;
    if (m_kind == CooldownFreeGift) {
        if (bEnterRoom)
            resetForRoomEntry();
        askFreeGiftData();
    } else if (m_kind == CooldownIntervalGift && giftId == m_giftId) {
        emit vGiftManager::getInstance()->sigUpdateCooldownGiftInfo({ m_giftId, 0, m_total });
    }
}

// Drops what belonged to the previous room before new data is asked for. The mask covers the gift
// until a report arrives.
void VCooldownGift::resetForRoomEntry()
{
    if (m_timer.isActive()) {
        m_timer.stop();
        qInfo() << "VCooldownGift::sltUpdateCooldownGiftData enterRoom timer stop";
    }
    m_retry.stop();
    m_timeCount->clear();
    m_count->clear();
    setCellProperty(vGiftCellProperty::freeGiftNum, QString());
    m_mask->show();
    m_remaining = -1;
    m_arc->setProgress(-1, m_imageRect);
}

void VCooldownGift::sltStopUpdateCooldownGiftData(CooldownGiftType type, const QString& giftId)
{
    Q_UNUSED(giftId)
    if (type != m_kind)
        return;
    // Both timers have to stop, or a pending retry would still send a request. The last shown
    // state stays on the cell.
    m_retry.stop();
    if (m_timer.isActive()) {
        m_timer.stop();
        qInfo() << "VCooldownGift::sltStopUpdateCooldownGiftData timer stop";
    }
}

void VCooldownGift::sltUpdateLater()
{
    if (m_kind == CooldownFreeGift)
        askFreeGiftData();
}

void VCooldownGift::askFreeGiftData()
{
    // A request made now replaces the waiting retry, which would otherwise ask a second time.
    m_retry.stop();
    vGiftManager::getInstance()->updateFreeGiftInfo();
}
