#pragma once

#include "AnimationWidget.h"
#include "FlashEffectItem.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

class QTimer;
class vCustomAnimationBase;

// The queue of one-off effects over an owner's area: plays one at a time,
// file animations and movies through its AnimationWidget, code-drawn ones
// created by class name. Watchdogs skip an effect that never starts or
// never ends.
class vFlashManager : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxQueued = 101;
    static constexpr int kStartTimeoutMs = 20000;
    static constexpr int kEndTimeoutMs = 30000;

    explicit vFlashManager(QWidget* parent = nullptr);
    ~vFlashManager() override;

    void addFlash(const FlashEffectItem& item);
    void clearFlash();
    int currentPlacement() const { return m_currentPlacement; }

    // Watchdog periods (tests shorten them).
    void setTimeouts(int startMs, int endMs);
    // Head first; the head is the effect playing.
    const QVector<FlashEffectItem>& queuedItems() const { return m_queue; }
    vCustomAnimationBase* currentCustomAnimation() const;
    AnimationWidget* player() const { return m_player; }

signals:
    void sigStartPlay();
    void sigFinished();

private slots:
    void sltFlashEvent(AnimationEvent event);
    void sltStartTimeout();
    void sltEndTimeout();
    void sltCustomFlashEvent(int event);

private:
    void hideWhenIdle();
    // False (with its log line) when the item's name or version is refused.
    static bool normalise(FlashEffectItem& item);
    void playNext();
    void playNamedEffect(const FlashEffectItem& head);
    void playCustomAnimation(const FlashEffectItem& head);
    void beginHead(const FlashEffectItem& head);
    void finishCurrent();
    void skipTimedOut(const char* logLine);
    void dropCustomAnimation();
    void releaseFinishedAnimation();

    AnimationWidget* m_player = nullptr;
    QTimer* m_startTimer = nullptr;
    QTimer* m_endTimer = nullptr;
    QVector<FlashEffectItem> m_queue;
    int m_currentPlacement = 0;
    QPointer<vCustomAnimationBase> m_custom;
};
