#include "vEvenWheatWaitResponseWidget.h"

#include "VFightInvite.h"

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
void vEvenWheatWaitResponseWidget::setInvite(int waitFightDuration, const VFightInvite& invite, bool other)
{
    qInfo() << "vEvenWheatWaitResponseWidget::setInvite" << waitFightDuration << invite.fromAnchorId
            << invite.fromRoomId << invite.toAnchorId << invite.toRoomId << other;
}

void vEvenWheatWaitResponseWidget::restartCountdown()
{
    qInfo() << "vEvenWheatWaitResponseWidget::restartCountdown";
}

void vEvenWheatWaitResponseWidget::startHideCountdown(int waitFightDuration)
{
    qInfo() << "vEvenWheatWaitResponseWidget::startHideCountdown" << waitFightDuration;
}
