#include "vLuckyBagBase.h"

#include <QEvent>
#include <QTimer>

vLuckyBagBase::vLuckyBagBase(QWidget* parent)
    : QWidget(parent)
{
    // A window of its own, so that it gets activation events and sits in
    // global coordinates; subclasses may set the same flags again.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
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
