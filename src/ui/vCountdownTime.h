#pragma once

#include <QObject>
#include <QTime>
#include <QTimer>

// Counts a duration down: reports the time left once a second and signals
// the end on the first tick whose time left is below zero.
class vCountdownTime : public QObject
{
    Q_OBJECT
public:
    explicit vCountdownTime(QObject* parent = nullptr);

    // Starts (or restarts) counting ms milliseconds down from now.
    void start(int ms);
    // Stops without a signal.
    void stop();
    bool isActive() const;
    // Time between two reports (1000 ms).
    void setTickInterval(int ms);
    int tickInterval() const { return timer.interval(); }

signals:
    void sigLeftTime(int mSec);
    void sigFinished();

private slots:
    void sltTimeout();

private:
    QTimer timer;
    QTime startTime;
    int duration = 0;
};
