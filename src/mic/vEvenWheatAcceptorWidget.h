#pragma once

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The invited anchor's prompt for a named connect-mic invitation.
class vEvenWheatAcceptorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatAcceptorWidget(QWidget* parent = nullptr);

    void setInviter(const QString& inviterId, const QString& inviterName);
    // Closes when the seconds are over (at once for 0 or less).
    void startCountdown(int seconds);
    void stopTimer();
    bool isCounting() const;

    QString inviterId() const { return m_inviterId; }
    int remainSeconds() const { return m_remainSeconds; }
    QString text() const;

public slots:
    void sltRunTimer();

private:
    QLabel* label_Text = nullptr;
    QPushButton* pushButton_ok = nullptr;
    QSharedPointer<QTimer> countdownTimer;
    int m_remainSeconds = 15;
    QString m_inviterId;
};
