#pragma once

#include "VFightInvite.h"

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The translucent bar over the video while an invited anchor has the
// seconds left to answer a named connect-mic invitation, then the answer.
// The inviting anchor's own view (the invitee, a cancel button, short
// answers) is here too.
class vEvenWheatWaitResponseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatWaitResponseWidget(QWidget* parent = nullptr);

    // The seconds to answer and whose invitation it is (bOther: the other
    // room's anchor invited this room's).
    void setInvite(int waitSeconds, const VFightInvite& invite, bool bOther);
    // Shows the seconds and steps once at once, then every second.
    void restartCountdown();
    // The answer shows seconds more, then the bar closes.
    void startHideCountdown(int seconds);
    void stopTimer();

    int remainSeconds() const { return m_remainSeconds; }
    int hideSeconds() const { return m_hideSeconds; }
    bool isOther() const { return m_bOther; }
    QString peerUserId() const { return m_peerUserId; }
    QString nameText() const;
    QString timeText() const;
    bool isCounting() const;
    bool isHiding() const;
    // The step of both countdowns; 1000 ms unless a test shortens it.
    void setStepMs(int ms) { m_stepMs = ms; }

public slots:
    void sltRunTimer();
    void sltRunTimerToHide();

private:
    void onAudienceOutcome(int type, const VFightInvite& invite, bool bOther);
    void onAnchorStart(const QString& userId, const QString& userName, int waitFightDuration);
    void onAnchorOutcome(int type);
    void cancelInvitation();
    void prepareHide(int seconds);

    QLabel* label_name = nullptr;
    QLabel* label_time = nullptr;
    QPushButton* pushButton_cancel = nullptr;
    QSharedPointer<QTimer> countdownTimer;
    QSharedPointer<QTimer> hideTimer;
    int m_remainSeconds = 15;
    int m_hideSeconds = 0;
    QString m_peerUserId;
    bool m_bOther = false;
    int m_stepMs = 1000;
};
