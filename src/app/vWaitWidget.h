#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QMovie;

// Dark modal overlay with an animation; closes itself after its period with
// a network message.
class vWaitWidget : public QDialog
{
    Q_OBJECT
public:
    explicit vWaitWidget(QWidget* parent = nullptr);
    ~vWaitWidget() override;

    // 3000 ms unless a test sets it.
    void setPeriodMs(int ms) { m_timer.setInterval(ms); }
    bool timedOut() const { return m_timedOut; }

public slots:
    int exec() override;

private:
    void onTimeout();
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    QTimer m_timer;
    QMovie* m_movie = nullptr;
    QLabel* m_message = nullptr;
    bool m_timedOut = false;
};
