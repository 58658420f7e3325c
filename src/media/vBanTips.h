#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The countdown tip a banned anchor sees over his own picture.
class vBanTips : public QWidget
{
    Q_OBJECT

public:
    explicit vBanTips(QWidget* parent = nullptr);
    ~vBanTips() override;

    void setBanSeconds(const QString& userId, int seconds);
    void updateCountdown();
    // Countdown period (ms), 1000 unless a test shortens it.
    void setTickInterval(int ms);
    QString timeText() const;

private:
    void buildForm();

    QTimer* m_timer = nullptr;
    int m_seconds = 0;
    QLabel* m_time = nullptr;
};
