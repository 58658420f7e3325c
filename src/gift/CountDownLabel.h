#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

// The remaining-time badge of timed package goods: "%1天%2时", "%1时%2分",
// "%1分" or "不足1分钟", every 2 s; at the end the package is asked for once.
class CountDownLabel : public QWidget
{
    Q_OBJECT
public:
    CountDownLabel(qint64 seconds, int status, QWidget* parent);

    // The badge text for a number of seconds.
    static QString countDownText(qint64 seconds);

public slots:
    void sltCountDown();

private:
    QLabel* m_label = nullptr;
    qint64 m_remaining = 0;
    QTimer m_timer;
};
