#pragma once

#include "VFightInvite.h"

#include <QPointer>
#include <QWidget>

class QTimer;

namespace Ui {
class VWaitpkResponse;
}

// The one-line banner over the video while a direct PK invitation waits
// for the invitee: the opponent's name, the answer countdown, then the
// outcome for a moment and a closing countdown.
class VWaitpkResponse : public QWidget
{
    Q_OBJECT
public:
    explicit VWaitpkResponse(QWidget* parent = nullptr);
    ~VWaitpkResponse() override;

    // Stores the seconds to answer and bOther; shows the waiting text.
    void setInvite(int waitFightDuration, const VFightInvite& fightInvite, bool bOther);
    // The first step of the answer countdown.
    void countdownStep();
    // A new, not yet started closing countdown of seconds.
    void prepareHide(int seconds);
    // The first step of the closing countdown.
    void hideCountdownStep();
    void stopTimer();

    const VFightInvite& invite() const { return m_invite; }
    bool isOther() const { return m_other; }
    bool isWaiting() const;
    bool isHiding() const;
    bool hasHideTimer() const { return !m_hideTimer.isNull(); }
    int secondsLeft() const { return m_seconds; }
    int hideSecondsLeft() const { return m_hideSeconds; }
    QString text() const;
    QString timeText() const;

public slots:
    // An outcome: 1 no answer, 2 refused, 3 agreed; other types change nothing.
    void changeWaitResponse(int type, VFightInvite fightInvite, bool bOther);

signals:
    // The answer time ran out: the live manager's signals of the same names
    // carry these to every view.
    void sigChangeWaitResponseWidgetForAudience(int type, VFightInvite fightInvite, bool bOther);
    void sigShowWaitResponseWidgetForAudience(int waitFightDuration, int flag, VFightInvite fightInvite, bool bOther);

private slots:
    void sltRunTimer();
    void sltRunTimerToHide();

private:
    void endWait();

    Ui::VWaitpkResponse* ui = nullptr;
    QTimer* m_waitTimer = nullptr;
    QPointer<QTimer> m_hideTimer;
    VFightInvite m_invite;
    int m_seconds = 15;
    int m_hideSeconds = 0;
    bool m_other = false;
};
