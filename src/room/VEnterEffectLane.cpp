/*
 * Runs one lane as a queue whose first entry is the one on show or next to be shown. addUserInfo
 * appends and, if the queue was empty, calls toSetValue, which shows the head or, if the other
 * lane goes first, tries again later. The end timer leads to endEntry, which removes the head and
 * calls toSetValue for the next. Both lanes guard their queues with one mutex from VLiveMgr. The
 * slide timer lives in a worker thread, but the widget is moved in the lane's own thread.
 */
#include "VEnterEffectLane.h"

#include "VFunLevelIcon.h"
#include "VLiveMgr.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QMutexLocker>
#include <QThread>

#include <climits>

namespace {
constexpr int kLaneTickMs = 8;
constexpr int kLaneBusyWaiting = 10;
constexpr int kLaneMaxFunLevel = 150;
constexpr unsigned long kLaneWorkerWaitMs = 5000;
} // namespace

// m_tick gets no parent, because Qt cannot move an object that has one to another thread, as
// startTick does.
VEnterEffectLane::VEnterEffectLane(const LogLines& logLines, bool logsEveryAdd, QWidget* parent)
    : QWidget(parent)
    , m_log(logLines)
    , m_logsEveryAdd(logsEveryAdd)
    , m_tick(std::make_unique<QTimer>())
    , m_worker(new QThread(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QTimer* timer : { &m_endTimer, &m_retryTimer, m_tick.get() })
        timer->setTimerType(Qt::PreciseTimer);
    m_endTimer.setSingleShot(true);
    m_endTimer.setInterval(m_endMs);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(1000);
    m_tick->setInterval(kLaneTickMs);
    connect(this, &VEnterEffectLane::sigEndTimerStart, &m_endTimer, qOverload<>(&QTimer::start));
    connect(this, &VEnterEffectLane::sigEndTimerStop, &m_endTimer, &QTimer::stop);
    connect(this, &VEnterEffectLane::sigEndTimerStartRetry, &m_retryTimer, qOverload<>(&QTimer::start));
    connect(this, &VEnterEffectLane::sigEndTimerStopRetry, &m_retryTimer, &QTimer::stop);
    connect(&m_endTimer, &QTimer::timeout, this, &VEnterEffectLane::sltStopMove);
    connect(&m_retryTimer, &QTimer::timeout, this, &VEnterEffectLane::sltStopMoveRetry);
    // The tick fires in the worker thread; its handler runs here.
    connect(m_tick.get(), &QTimer::timeout, this, [this] {
        // A timeout queued by the worker can still arrive after stopTick; the flag drops it.
        if (m_tickWanted)
            tick();
    });
    connect(m_worker, &QThread::finished, this, &VEnterEffectLane::sltWorkerFinished);
}

// The flag goes first so that sltWorkerFinished does not start the worker again. The wait gives
// the worker time to stop m_tick in its own thread before the timer is destroyed with the members.
VEnterEffectLane::~VEnterEffectLane()
{
    m_tickWanted = false;
    m_worker->quit();
    if (!m_worker->wait(kLaneWorkerWaitMs))
        qWarning() << m_log.add << "worker thread did not end";
}

QMutex& VEnterEffectLane::lanesMutex()
{
    return VLiveMgr::getInstance()->lanesMutex;
}

void VEnterEffectLane::setQueueLimit(int waiting)
{
    m_queueLimit = qMax(1, waiting);
}

void VEnterEffectLane::setTimings(int endMs, int busyEndMs, int retryMs)
{
    m_endMs = endMs;
    m_busyEndMs = busyEndMs;
    m_retryTimer.setInterval(retryMs);
}

QVector<EnterEffectInfo> VEnterEffectLane::queueSnapshot() const
{
    QMutexLocker shared(&lanesMutex());
    return m_queue;
}

bool VEnterEffectLane::headOf(EnterEffectInfo* head) const
{
    QMutexLocker shared(&lanesMutex());
    if (m_queue.isEmpty())
        return false;
    *head = m_queue.first();
    return true;
}

bool VEnterEffectLane::isTicking() const
{
    return m_worker->isRunning();
}

int VEnterEffectLane::parentWidth() const
{
    return parentWidget() ? parentWidget()->width() : 0;
}

QString VEnterEffectLane::recordText(const EnterEffectInfo& info)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
        .arg(info.arrivalTime.toString(QStringLiteral("hh:mm:ss.zzz")))
        .arg(info.showKind)
        .arg(info.userId, info.nickName, info.logoPath, info.carId, info.carResource)
        .arg(info.identity)
        .arg(
            QStringLiteral("%1 %2 %3 %4").arg(info.funLevel).arg(info.guardDays).arg(info.guardName).arg(info.nobleId));
}

// Picks the first row whose limit is not below the level, so the rows must stay in rising order:
// level 40 gets a style sheet, 41 the first animation. The 40 tested in the loop tells which kind
// of text a row holds, so new rows must fit it.
VEnterEffectLane::BarLook VEnterEffectLane::barLook(int level, bool carLane)
{
    struct Row
    {
        int upTo;
        const char* car;
        const char* enter;
    };
    // Up to level 40 a style sheet, then an animation name.
    static const Row rows[] = {
        { 10, "#widget_info { background-color: rgba(0, 0, 0, 0.5); border-radius: 16px; }",
          "#widget_info { background-color: rgba(0, 0, 0, 0.5); border-radius: 13px; }" },
        { 20, "#widget_info { image: url(:/zuojia_bg_11_20.png); }",
          "#widget_info { image: url(:/zuojia_no_bg_11_20.png); }" },
        { 30, "#widget_info { image: url(:/zuojia_bg_21_30.png); }",
          "#widget_info { image: url(:/zuojia_no_bg_21_30.png); }" },
        { 40, "#widget_info { image: url(:/zuojia_bg_31_40.png); }",
          "#widget_info { image: url(:/zuojia_no_bg_31_40.png); }" },
        { 55, "cfzjhffw44", "cfhffw4" },
        { 70, "cfhfzjc33", "cfhfqw3" },
        { 80, "cfzjhfgw2", "cfhfgw2" },
        { 140, "cfzjhf11", "cfhfdw1" },
        { INT_MAX, "cfdjrcsz03", "cfdjrcsz04" },
    };
    for (const Row& row : rows) {
        if (level > row.upTo)
            continue;
        const QString text = QString::fromUtf8(carLane ? row.car : row.enter);
        if (row.upTo <= 40)
            return { text, QString() };
        return { QStringLiteral("#widget_info { image: url(); }"), text };
    }
    return {};
}

QLabel* VEnterEffectLane::laneLabel(QWidget* parent, const char* name, const QRect& rect, const QString& text,
                                    const QString& colour, int pixelSize)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    if (rect.isValid())
        label->setGeometry(rect);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(
        QStringLiteral("font-size:%1px; font-family:\"微软雅黑\"; color:%2;").arg(pixelSize).arg(colour));
    return label;
}

void VEnterEffectLane::fillInfoBar(const InfoBar& bar, const EnterEffectInfo& head, int nameWidth, bool carLane)
{
    const int level = qMin(head.funLevel, kLaneMaxFunLevel);
    bar.funLevel->setFunLevel(level);
    const QFontMetrics metrics(bar.name->font());
    const QString name = metrics.elidedText(head.nickName, Qt::ElideRight, nameWidth);
    bar.name->setText(name);
    // Follows the text, not the label's width: a name at x 51 whose text is 25 wide puts this
    // label at 76, one that fills all 40 at 91.
    bar.come->move(bar.name->x() + qMin(metrics.horizontalAdvance(name), nameWidth), bar.come->y());
    const BarLook look = barLook(level, carLane);
    bar.info->setStyleSheet(look.style);
    if (look.animation.isEmpty())
        bar.flash->stopFlash();
    else
        bar.flash->playConfigFlash(look.animation, 0.33f);
}

// m_laneMutex is taken before the shared mutex, as in endEntry; mixing the order could deadlock.
// It is still held during toSetValue and is not recursive, so showHead and resetView must not
// reach addUserInfo or endEntry directly.
void VEnterEffectLane::addUserInfo(const EnterEffectInfo& info)
{
    if (m_logsEveryAdd)
        qInfo().noquote() << m_log.add << recordText(info);
    QMutexLocker lane(&m_laneMutex);
    bool wasEmpty = false;
    {
        QMutexLocker shared(&lanesMutex());
        wasEmpty = m_queue.isEmpty();
        appendCapped(info);
    }
    if (wasEmpty)
        toSetValue();
    else if (!m_logsEveryAdd)
        qInfo().noquote() << m_log.add << recordText(info);
}

// The caller holds the lanes' mutex. The search starts at 1, so the head is never dropped. With
// the limit at 50, a 52nd entry pushes one out: the oldest ordinary one, which may be the new one
// itself, or the oldest waiting one when none is ordinary.
void VEnterEffectLane::appendCapped(const EnterEffectInfo& info)
{
    m_queue.append(info);
    while (m_queue.size() - 1 > m_queueLimit) {
        int drop = 1;
        for (int i = 1; i < m_queue.size(); ++i) {
            const EnterEffectInfo& entry = m_queue.at(i);
            if (entry.showKind == 0 && entry.streamShowFlash.isEmpty()) {
                drop = i;
                break;
            }
        }
        const EnterEffectInfo dropped = m_queue.takeAt(drop);
        qInfo().noquote() << m_log.add + QStringLiteral(" queue full, dropped") << dropped.userId << dropped.showKind;
    }
}

// The caller holds the lanes' mutex, as this reads the other lane's queue. On a tie between two
// users only the car lane waits; a tie for the same user lets both lanes show together. otherCount
// is set only when the other lane has a head and this one need not wait.
bool VEnterEffectLane::defersTo(const EnterEffectInfo& head, int* otherCount) const
{
    const VEnterEffectLane* other = otherLane();
    if (!other || other == this || other->m_queue.isEmpty())
        return false;
    const EnterEffectInfo& otherHead = other->m_queue.first();
    if (otherHead.arrivalTime < head.arrivalTime)
        return true;
    if (otherHead.arrivalTime == head.arrivalTime && otherHead.userId != head.userId && defersOnTie())
        return true;
    *otherCount = other->m_queue.size();
    return false;
}

void VEnterEffectLane::toSetValue()
{
    m_onShow = false;
    resetView();
    EnterEffectInfo head;
    int otherCount = 0;
    {
        QMutexLocker shared(&lanesMutex());
        if (m_queue.isEmpty())
            return;
        head = m_queue.first();
        if (defersTo(head, &otherCount)) {
            shared.unlock();
            emit sigEndTimerStartRetry();
            return;
        }
    }
    // The heads of both lanes count too: 5 there and 6 here make 11, so by default the stay drops
    // from 10000 to 1000 ms and the entrance lane's step rises from 1 to 10.
    const int waiting = otherCount + m_queue.size();
    const bool busy = waiting > kLaneBusyWaiting;
    m_endTimer.setInterval(busy ? m_busyEndMs : m_endMs);
    m_slideStep = busy ? busySlideStep() : 1;
    qInfo().noquote() << m_log.show << recordText(head) << waiting;
    if (!decodeKind(head))
        qInfo().noquote() << m_log.kindError << head.showKind;
    m_onShow = true;
    if (showHead(head))
        startTick();
    // Started for an unknown kind or a head without a tick as well; otherwise such a head could
    // block the queue.
    emit sigEndTimerStart();
}

// Can run before the stay is over, so the end timer is stopped first; left running, it could
// remove a next head that is still deferring. Both locks are released before toSetValue, which
// takes the shared one itself.
void VEnterEffectLane::endEntry()
{
    emit sigEndTimerStop();
    m_fixedPosition = false;
    m_centred = false;
    stopTick();
    {
        QMutexLocker lane(&m_laneMutex);
        QMutexLocker shared(&lanesMutex());
        if (!m_queue.isEmpty())
            m_queue.removeFirst();
    }
    toSetValue();
}

void VEnterEffectLane::sltStopMove()
{
    endEntry();
}

void VEnterEffectLane::sltStopMoveRetry()
{
    emit sigEndTimerStopRetry();
    toSetValue();
}

void VEnterEffectLane::clearQueue()
{
    m_retryTimer.stop();
    m_endTimer.stop();
    stopTick();
    {
        QMutexLocker shared(&lanesMutex());
        m_queue.clear();
    }
    toSetValue();
}

// The timer moves to the worker once, and the two connections are made with it, so later starts do
// not double them. If the worker is still ending, nothing is started here and sltWorkerFinished
// does it.
void VEnterEffectLane::startTick()
{
    m_tickWanted = true;
    if (m_tick->thread() != m_worker) {
        m_tick->moveToThread(m_worker);
        QTimer* tick = m_tick.get();
        // Started and stopped in the worker thread itself.
        connect(m_worker, &QThread::started, tick, qOverload<>(&QTimer::start), Qt::DirectConnection);
        connect(m_worker, &QThread::finished, tick, &QTimer::stop, Qt::DirectConnection);
    }
    if (!m_worker->isRunning())
        m_worker->start(QThread::InheritPriority);
}

// Only asks the worker to end and does not wait, so isTicking can stay true for a moment
// afterwards.
void VEnterEffectLane::stopTick()
{
    m_tickWanted = false;
    if (m_worker->isRunning())
        m_worker->exit(0);
}

// The finished signal comes from the worker thread and reaches this slot through the lane's event
// loop. By then startTick may already have started the worker again, hence the test of isRunning.
void VEnterEffectLane::sltWorkerFinished()
{
    // A head that came while the worker was ending gets its tick now.
    if (m_tickWanted && !m_worker->isRunning())
        m_worker->start(QThread::InheritPriority);
}
