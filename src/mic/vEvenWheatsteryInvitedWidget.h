#pragma once

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The prompt of a random ("mystery") connect-mic invitation: accepting asks
// the server; the prompt stays until its seconds are over.
class vEvenWheatsteryInvitedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatsteryInvitedWidget(QWidget* parent = nullptr);

    void setInviter(const QString& inviterId);
    // The seconds at once, then one a second; "(0S)" closes it.
    void startCountdown(int seconds);
    void stopTimer();
    bool isCounting() const;

    QString inviterId() const { return m_inviterId; }
    QString timeText() const;
    // The step of the countdown; 1000 ms unless a test shortens it.
    void setStepMs(int ms) { m_stepMs = ms; }

public slots:
    void sltRunTimer();

private:
    void agree();

    QLabel* label_time = nullptr;
    QPushButton* pushButton_sure = nullptr;
    QSharedPointer<QTimer> countdownTimer;
    int m_remainSeconds = 15;
    QString m_inviterId;
    int m_stepMs = 1000;
};
