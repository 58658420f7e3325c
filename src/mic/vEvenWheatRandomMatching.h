#pragma once

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QTimer;

// The slim bar over the video while a random connect-mic invitation waits
// for its answer; the other side shows as a mystery person.
class vEvenWheatRandomMatching : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatRandomMatching(QWidget* parent = nullptr);

    // bOther: the invitation reached this room's anchor from the other side.
    void setOtherSide(bool other);
    // Set: a wait that runs out closes the bar without the no-answer text.
    void setFailWait(bool failWait);
    // The waiting text, one step at once, then one a second.
    void startMatching(int waitSeconds);
    // The answer, shown five seconds.
    void showResult(bool bFail, bool bOther);
    void stopTimer();

    bool isOtherSide() const { return m_bOther; }
    bool isFailWait() const { return m_bFailWait; }
    int remainSeconds() const { return m_remainSeconds; }
    bool isResultShown() const { return m_resultShown; }
    bool isCounting() const;
    QString nameText() const;
    // The step of the countdown; 1000 ms unless a test shortens it.
    void setStepMs(int ms) { m_stepMs = ms; }

public slots:
    void sltRunTimer();

private:
    QLabel* label_name = nullptr;
    QSharedPointer<QTimer> countdownTimer;
    int m_remainSeconds = 15;
    bool m_bFailWait = false;
    bool m_resultShown = false;
    bool m_bOther = false;
    int m_stepMs = 1000;
};
