#include "vEvenWheatRandomMatching.h"

#include <QDebug>

vEvenWheatRandomMatching::vEvenWheatRandomMatching(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(360, 30);
    hide();
}

// The match texts and their countdown come with the connect-mic views; the
// values are kept for them.
void vEvenWheatRandomMatching::setOtherSide(bool other)
{
    qInfo() << "vEvenWheatRandomMatching::setOtherSide" << other;
    m_other = other;
}

void vEvenWheatRandomMatching::setFailWait(bool failWait)
{
    qInfo() << "vEvenWheatRandomMatching::setFailWait" << failWait;
    m_failWait = failWait;
}

void vEvenWheatRandomMatching::startMatching(int waitFightDuration)
{
    qInfo() << "vEvenWheatRandomMatching::startMatching" << waitFightDuration;
    m_resultShown = false;
    m_remainSeconds = waitFightDuration;
}

void vEvenWheatRandomMatching::showResult(bool fail, bool other)
{
    qInfo() << "vEvenWheatRandomMatching::showResult" << fail << other;
    m_resultShown = true;
    m_remainSeconds = 5;
    m_resultFailed = fail;
    m_resultOther = other;
}
