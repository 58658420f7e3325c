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
};
