#pragma once

#include "CooldownGiftType.h"
#include "stCooldownGiftData.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class VArcLabel;

// The overlay a gift cell lays over the image of the daily free gift or of a
// gift with a send interval: mask, "%1s" count-down, arc and, for the free
// gift, the count left. Every overlay of one gift follows the gift manager's
// cool-down signals, so all copies count together.
class VCooldownGift : public QWidget
{
    Q_OBJECT
public:
    VCooldownGift(CooldownGiftType kind, QWidget* parent);
    ~VCooldownGift() override;

    void setCooldownGift(const QString& giftId, int total);
    void setGiftImage(const QString& path, int width, int height, int x, int y);
    // Interval gifts: picks up a cool-down of the gift that is still running.
    void resumeCooldown();

    CooldownGiftType kind() const { return m_kind; }
    QString giftId() const { return m_giftId; }
    int total() const { return m_total; }
    qint64 remaining() const { return m_remaining; }
    bool isCounting() const { return m_timer.isActive(); }
    // Free gift: a request waits for the next step because the reported end was not ahead.
    bool isRetryPending() const { return m_retry.isActive(); }

    // The step of the free gift's refresh while it counts, and the least wait
    // before asking again after a reply whose end was not ahead.
    static constexpr int kRefreshStepSeconds = 15;
    // The seconds shown with ms left of a cool-down of total seconds.
    static qint64 shownSeconds(qint64 ms, int total);

signals:
    void sigUpdateLater();

public slots:
    void sltUpdateCooldownGiftData(CooldownGiftType type, const QString& giftId, bool bEnterRoom);
    void sltStopUpdateCooldownGiftData(CooldownGiftType type, const QString& giftId);
    void sltTimeoutTimerCount();
    void sltUpdateLater();
    void sltUpdateCooldownGiftInfo(const stCooldownGiftData& cooldownGiftData);

private:
    void buildForm();
    // The cell whose send properties the overlay writes: the nearest button
    // above it (an advanced cell puts the overlay inside a frame), else the parent.
    QWidget* cell() const;
    void setCellProperty(const char* name, const QVariant& value);
    void startCooldown(qint64 time);
    void clearCooldown(const QString& countText);
    void showRemaining(const QDateTime& now);
    void endCooldown(const QDateTime& now);
    void resetForRoomEntry();
    // Every ask sends a request of its own.
    void askFreeGiftData();

    CooldownGiftType m_kind;
    QString m_giftId;
    qint32 m_total = 0;
    QRect m_imageRect;
    qint64 m_remaining = -1;
    QDateTime m_endTime;
    qint64 m_lastQuarter = 0;
    QTimer m_timer;
    // Free gift: the delayed ask after a reply whose end was not ahead.
    QTimer m_retry;
    bool m_endNotAhead = false;

    QLabel* m_gift = nullptr;
    QLabel* m_mask = nullptr;
    QLabel* m_timeCount = nullptr;
    VArcLabel* m_arc = nullptr;
    QLabel* m_count = nullptr;

    static QHash<QString, QDateTime> endTimes;
    static QMutex endTimesMutex;
};
