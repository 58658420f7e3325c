#include "vEvenWheatRandomMatching.h"

#include <QDebug>

vEvenWheatRandomMatching::vEvenWheatRandomMatching(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(360, 30);
    hide();
}

// The match texts and their countdown come with the connect-mic views.
void vEvenWheatRandomMatching::setOtherSide(bool other)
{
    qInfo() << "vEvenWheatRandomMatching::setOtherSide" << other;
}

void vEvenWheatRandomMatching::setFailWait(bool failWait)
{
    qInfo() << "vEvenWheatRandomMatching::setFailWait" << failWait;
}

void vEvenWheatRandomMatching::startMatching(int waitFightDuration)
{
    qInfo() << "vEvenWheatRandomMatching::startMatching" << waitFightDuration;
}

void vEvenWheatRandomMatching::showResult(bool fail, bool other)
{
    qInfo() << "vEvenWheatRandomMatching::showResult" << fail << other;
}
