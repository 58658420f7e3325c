#pragma once

#include <QLabel>

// A pill near the top of a window that says the command channel is away and
// being reconnected; it shows while KxServerComm reports the loss and goes
// when the channel is back. A child of the window it sits in.
class VReconnectBar : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kTopMargin = 64;

    explicit VReconnectBar(QWidget* window);

    static QString reconnectingText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sltConnectionLost(bool lost);
    void place();
};
