#include "vLuckyBagBase.h"

#include <QDebug>
#include <QEvent>
#include <QTimer>

vLuckyBagBase::vLuckyBagBase(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

bool vLuckyBagBase::containsGift(const QString& giftId)
{
    return !giftId.isEmpty() && m_giftIds.contains(giftId);
}

void vLuckyBagBase::showForGift(const QString& giftId)
{
    qInfo() << metaObject()->className() << "showForGift" << giftId;
    m_shownGiftId = giftId;
    show();
    raise();
}

void vLuckyBagBase::requestData() {}

void vLuckyBagBase::reloadData() {}

QStringList vLuckyBagBase::giftIdList()
{
    return m_giftIds;
}

bool vLuckyBagBase::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, [this] { emit sigWindowDeactive(); });
    return QWidget::event(e);
}
