#pragma once

#include "VFightInvite.h"

#include <QWidget>

class QLabel;
class QTimer;

// The view that waits for the invited anchor's PK answer.
class VWaitpkResponse : public QWidget
{
    Q_OBJECT
public:
    explicit VWaitpkResponse(QWidget* parent = nullptr);
    // Stores the invitation and the seconds left to answer; shows the waiting text.
    void setInvite(int waitFightDuration, const VFightInvite& fightInvite, bool bOther);
    // Starts the answer countdown.
    void countdownStep();
    // The second view: an outcome shown for seconds, then the view closes.
    void prepareHide(int seconds);
    void hideCountdownStep();
    void stopTimer();

    const VFightInvite& invite() const { return m_invite; }
    bool isOther() const { return m_other; }
    bool isWaiting() const;
    bool isHiding() const;
    int secondsLeft() const { return m_seconds; }

private:
    void sltRunTimer();
    void sltRunTimerToHide();

    QLabel* m_label = nullptr;
    QTimer* m_waitTimer = nullptr;
    QTimer* m_hideTimer = nullptr;
    VFightInvite m_invite;
    int m_seconds = 15;
    int m_hideSeconds = 0;
    bool m_other = false;
};
