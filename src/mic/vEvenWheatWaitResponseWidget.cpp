#include "vEvenWheatWaitResponseWidget.h"

#include <QDebug>
#include <QStringList>

vEvenWheatWaitResponseWidget::vEvenWheatWaitResponseWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(394, 88);
    hide();
}

// The bar's texts and countdowns come with the connect-mic views.
void vEvenWheatWaitResponseWidget::setInvite(int waitFightDuration, const QStringList& inviteTexts, bool other)
{
    qInfo() << "vEvenWheatWaitResponseWidget::setInvite" << waitFightDuration << inviteTexts << other;
}

void vEvenWheatWaitResponseWidget::restartCountdown()
{
    qInfo() << "vEvenWheatWaitResponseWidget::restartCountdown";
}

void vEvenWheatWaitResponseWidget::startHideCountdown(int waitFightDuration)
{
    qInfo() << "vEvenWheatWaitResponseWidget::startHideCountdown" << waitFightDuration;
}
