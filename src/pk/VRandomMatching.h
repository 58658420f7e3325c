#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The random PK matching view.
class VRandomMatching : public QWidget
{
    Q_OBJECT
public:
    explicit VRandomMatching(QWidget* parent = nullptr);
    // The matching is the other anchor's; the countdown ends silently.
    void setOther(bool bOther);
    void setFailWait(bool bFailWait);
    // Shows the waiting text and counts waitFightDuration seconds down.
    void startMatching(int waitFightDuration);
    // Shows the outcome: refused when bFail, agreed otherwise.
    void showResult(bool bFail, bool bOther);
    void stop();

    bool isOther() const { return m_other; }
    bool isFailWait() const { return m_failWait; }
    int secondsLeft() const { return m_seconds; }
    QString text() const;

private:
    void sltRunTimer();

    QLabel* m_label = nullptr;
    QTimer* m_timer = nullptr;
    int m_seconds = 15;
    bool m_failWait = false;
    bool m_other = false;
};
