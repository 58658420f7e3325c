#pragma once

#include "EnterEffectInfo.h"

#include <QMutex>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <memory>

class QLabel;
class QThread;
class VFunLevelIcon;
class WidgetFlash;

// What the two entrance lanes share: the queue (head = the entry on show),
// the order against the other lane, the end and retry timers and the slide
// tick, which runs in a worker thread while an entry is on show.
class VEnterEffectLane : public QWidget
{
    Q_OBJECT
public:
    ~VEnterEffectLane() override;

    void addUserInfo(const EnterEffectInfo& info);
    void clearQueue();
    // Shows the head entry, or hides the lane's parts when the queue is empty.
    void toSetValue();

    // Waiting entries beyond the head; the oldest ordinary ones go first.
    static constexpr int kDefaultQueueLimit = 50;
    void setQueueLimit(int waiting);
    // Stay of an entry, stay while more than 10 wait, retry of a deferred head.
    void setTimings(int endMs, int busyEndMs, int retryMs);

    QVector<EnterEffectInfo> queueSnapshot() const;
    bool isOnShow() const { return m_onShow; }
    bool isTicking() const;
    bool isDeferring() const { return m_retryTimer.isActive(); }
    int endInterval() const { return m_endTimer.interval(); }
    int slideStep() const { return m_slideStep; }
    int slideOffset() const { return m_slideOffset; }

signals:
    void sigEndTimerStart();
    void sigEndTimerStop();
    void sigEndTimerStartRetry();
    void sigEndTimerStopRetry();

public slots:
    void sltStopMove();
    void sltStopMoveRetry();

protected:
    // The lane's log line heads, written out in full by each lane.
    struct LogLines
    {
        QString add;
        QString show;
        QString kindError;
    };
    // logsEveryAdd: the add log line for every entry (else only for waiting ones).
    VEnterEffectLane(const LogLines& logLines, bool logsEveryAdd, QWidget* parent);

    // Hides every part and stops the animations.
    virtual void resetView() = 0;
    // The head's kind flags; false for a kind outside the lane's table.
    virtual bool decodeKind(const EnterEffectInfo& head) = 0;
    // Fills and places the parts; true when the slide tick should run.
    virtual bool showHead(const EnterEffectInfo& head) = 0;
    virtual void tick() = 0;
    virtual int busySlideStep() const = 0;
    virtual VEnterEffectLane* otherLane() const = 0;
    // On an equal arrival number with another user, the car lane waits.
    virtual bool defersOnTie() const = 0;

    // Ends the entry on show and shows the next one.
    void endEntry();
    bool headOf(EnterEffectInfo* head) const;
    int parentWidth() const;
    static QString recordText(const EnterEffectInfo& info);

    // The info bar's look by wealth level: a style sheet and, from level 41,
    // the animation that draws the bar.
    struct BarLook
    {
        QString style;
        QString animation;
    };
    static BarLook barLook(int level, bool carLane);

    // A plain-text label of the lane's forms ("微软雅黑" at pixelSize).
    static QLabel* laneLabel(QWidget* parent, const char* name, const QRect& rect, const QString& text,
                             const QString& colour, int pixelSize);

    // The parts of a lane's info bar.
    struct InfoBar
    {
        QWidget* info;
        WidgetFlash* flash;
        VFunLevelIcon* funLevel;
        QLabel* name;
        QLabel* come;
    };
    // Wealth badge (capped at 150), the nickname elided to nameWidth with the
    // "come" label right after it, and the bar's look by level.
    static void fillInfoBar(const InfoBar& bar, const EnterEffectInfo& head, int nameWidth, bool carLane);

    int m_slideStep = 1;
    int m_slideOffset = 0;
    bool m_smallLayout = false;
    bool m_largeLayout = false;
    bool m_fixedPosition = false;
    bool m_centred = false;
    bool m_custom = false;

private:
    static QMutex& lanesMutex();
    void appendCapped(const EnterEffectInfo& info);
    bool defersTo(const EnterEffectInfo& head, int* otherCount) const;
    void startTick();
    void stopTick();
    void sltWorkerFinished();

    const LogLines m_log;
    const bool m_logsEveryAdd;
    QMutex m_laneMutex;
    QVector<EnterEffectInfo> m_queue;
    int m_queueLimit = kDefaultQueueLimit;
    int m_endMs = 10000;
    int m_busyEndMs = 1000;
    QTimer m_endTimer;
    QTimer m_retryTimer;
    std::unique_ptr<QTimer> m_tick;
    QThread* m_worker = nullptr;
    bool m_tickWanted = false;
    bool m_onShow = false;
};
