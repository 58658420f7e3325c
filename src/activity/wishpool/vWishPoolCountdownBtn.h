#pragma once

#include <QTimer>
#include <QWidget>

class QPushButton;
class vAnnularProgress;

// The wish item's round combo button: counts five seconds down on a ring;
// a click sends one more gift and starts the count again, and the button
// hides when the count runs out.
class vWishPoolCountdownBtn : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSeconds = 5;

    explicit vWishPoolCountdownBtn(QWidget* parent = nullptr);

    void startCountdown();
    int count() const { return m_count; }
    QPushButton* button() const { return m_button; }
    vAnnularProgress* ring() const { return m_ring; }
    QTimer* timer() { return &m_timer; }

signals:
    void sigBtnHide();
    void sigBtnClick();

public slots:
    void sltResetCountdown();
    void sltTimeoutHandle();

private:
    void showCount();

    QPushButton* m_button = nullptr;
    vAnnularProgress* m_ring = nullptr;
    int m_count = kSeconds;
    QTimer m_timer;
};
