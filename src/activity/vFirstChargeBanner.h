#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QMouseEvent;

// The first page of the room's small banner: the first-recharge picture of
// the level still open and a badge counting ten seconds down to "领取"; a
// click after the countdown opens the first-recharge page (define 46).
class vFirstChargeBanner : public QWidget
{
    Q_OBJECT
public:
    explicit vFirstChargeBanner(QWidget* parent = nullptr);
    ~vFirstChargeBanner() override;

    // The picture of the first level not reached; unchanged once both are.
    void updateImage();
    // The badge counts from 10 s again.
    void startCountdown();

    qint64 countdownValue() const { return m_countdown; }
    // The countdown's tick, 1000 ms unless a test shortens it.
    void setCountdownInterval(int ms) { m_countdownTimer.setInterval(ms); }
    // The page a click opens now, with its two offer items; "" without one.
    QString firstChargePage() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateCountdown();
    void openFirstChargePage();

    QLabel* m_labelBg = nullptr;
    QLabel* m_labelText = nullptr;
    qint64 m_countdown = 0;
    QTimer m_countdownTimer;
};
