#pragma once

#include "VFightInvite.h"

#include <QWidget>

// The bar that waits for the invited anchor's connect-mic answer.
class vEvenWheatWaitResponseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatWaitResponseWidget(QWidget* parent = nullptr);

    // The invitation (the inviting anchor and room, the invited anchor and
    // room) and its seconds; the countdown of the answer; the countdown that
    // hides the bar after the answer.
    void setInvite(int waitFightDuration, const VFightInvite& invite, bool other);
    void restartCountdown();
    void startHideCountdown(int waitFightDuration);
    // The answer of the invitation: 2 refused, 3 accepted.
    void setResponseType(int type) { m_responseType = type; }
    int responseType() const { return m_responseType; }

    const VFightInvite& invite() const { return m_invite; }
    bool isOther() const { return m_other; }
    int remainSeconds() const { return m_remainSeconds; }
    int hideSeconds() const { return m_hideSeconds; }
    // Counts of the countdown starts asked for.
    int countdownStarts() const { return m_countdownStarts; }
    int hideCountdownStarts() const { return m_hideCountdownStarts; }

private:
    VFightInvite m_invite;
    bool m_other = false;
    int m_remainSeconds = 15;
    int m_hideSeconds = 0;
    int m_countdownStarts = 0;
    int m_hideCountdownStarts = 0;
    int m_responseType = 0;
};
