#pragma once

#include <QString>
#include <QWidget>

class QTimer;

// The black mask a video widget keeps over a banned user's picture.
class vBanMask : public QWidget
{
    Q_OBJECT

public:
    explicit vBanMask(QWidget* parent = nullptr);
    ~vBanMask() override;

    void showMask(const QString& userId, int seconds);
    void hideMask();
    QString maskUserId() const { return m_userId; }
    // Longest single timer period (ms); a longer ban re-arms the timer.
    void setTimerCap(int ms) { m_timerCap = ms; }
    // Milliseconds the current mask still has, 0 when hidden.
    qint64 remainingMs() const;

private:
    void buildForm();
    void armTimer();

    QTimer* m_timer = nullptr;
    QString m_userId;
    qint64 m_deadline = 0; // monotonic ms
    int m_timerCap = 24 * 60 * 60 * 1000;
};
