#include "vLuckyBagBase.h"

#include <QEvent>
#include <QTimer>

vLuckyBagBase::vLuckyBagBase(QWidget* parent)
    : QWidget(parent)
{
    // Each popup makes itself a window with flags of its own, in its
    // constructor or with its first show.
}

bool vLuckyBagBase::containsGift(const QString& giftId)
{
    return !giftId.isEmpty() && m_testGiftIds.contains(giftId);
}

void vLuckyBagBase::showForGift(const QString&)
{
    show();
}

void vLuckyBagBase::requestData()
{
}

void vLuckyBagBase::reloadData()
{
}

QStringList vLuckyBagBase::giftIdList()
{
    return m_testGiftIds;
}

bool vLuckyBagBase::event(QEvent* e)
{
    // Emitted from the event loop, once the window taking the activation is
    // the active one.
    if (e->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, [this] { emit sigWindowDeactive(this); });
    return QWidget::event(e);
}
