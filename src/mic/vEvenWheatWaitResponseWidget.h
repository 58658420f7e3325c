#pragma once

#include <QWidget>

struct VFightInvite;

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
};
