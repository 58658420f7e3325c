#pragma once

#include "vBannerTitleBase.h"

#include <QTimer>

#include <functional>

class QLabel;

// The stage countdown badge ("A172", and "A179" in its own skin): the
// stage's holder and the seconds left; it asks to close ten minutes after
// the stage ended. Times are taken from a monotonic clock, so a stage that
// runs over midnight counts on.
class vBannerTitleMidAutumn : public vBannerTitleBase
{
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;
    static constexpr int kCloseAfterEndMs = 600000;

    explicit vBannerTitleMidAutumn(QWidget* parent = nullptr);
    ~vBannerTitleMidAutumn() override;

    void updateView() override;
    void closeTitle() override;
    void setInfo(const QString& key, const vBannerTitleInfo& info) override;
    bool isShowable() const override;
    void setSkin(const vBannerTitleSkin& skin) override;

    // For tests: the clock the stage is measured with.
    void setClock(Clock clock);
    int secondsLeft() const { return m_secondsLeft; }
    QTimer& countdownTimer() { return m_countdown; }
    QTimer& closeTimer() { return m_closeTimer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltTimeout();

private:
    void updateTimeLabel();
    void updateSeckill();
    void onClicked();
    qint64 now() const;

    QWidget* m_widget = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_seckill = nullptr;
    QLabel* m_timeValue = nullptr;
    QTimer m_countdown;
    int m_secondsLeft = 0;
    qint64 m_stageStart = -1; // clock ms; -1 unset
    QTimer m_closeTimer;
    qint64 m_stageEnd = -1; // clock ms; -1 unset
    vBannerTitleSkin m_skin;
    Clock m_clock;
};
