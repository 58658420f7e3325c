#pragma once

#include <QWidget>

// The bar of a random connect-mic match.
class vEvenWheatRandomMatching : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatRandomMatching(QWidget* parent = nullptr);

    // The audience's view of a random match: which side asked, whether a
    // failed match waits, the match's seconds, and the match's answer.
    void setOtherSide(bool other);
    void setFailWait(bool failWait);
    void startMatching(int waitFightDuration);
    void showResult(bool fail, bool other);

    bool isOtherSide() const { return m_other; }
    bool isFailWait() const { return m_failWait; }
    int remainSeconds() const { return m_remainSeconds; }
    bool isResultShown() const { return m_resultShown; }
    // The side the last answer was worded for.
    bool resultOther() const { return m_resultOther; }
    bool resultFailed() const { return m_resultFailed; }

private:
    bool m_other = false;
    bool m_failWait = false;
    int m_remainSeconds = 15;
    bool m_resultShown = false;
    bool m_resultOther = false;
    bool m_resultFailed = false;
};
