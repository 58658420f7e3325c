/*
 * Gives the festival bag popups their frameless window, the check of served ids, a one second
 * countdown and a signal on losing activation.
 */
#include "vFestivalLuckyBagBase.h"

#include <QDebug>
#include <QEvent>

vFestivalLuckyBagBase::vFestivalLuckyBagBase(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_countdown.setInterval(1000);
    m_countdown.setSingleShot(true);
}

bool vFestivalLuckyBagBase::containsLuckyId(const QString& luckyId) const
{
    // An empty id is refused even if the list holds one.
    return !luckyId.isEmpty() && m_luckyIds.contains(luckyId);
}

void vFestivalLuckyBagBase::showLuckyBag(const QString& luckyId)
{
    if (!containsLuckyId(luckyId)) {
        hide();
        return;
    }
    m_luckyId = luckyId;
    show();
    raise();
}

void vFestivalLuckyBagBase::startCountdown(const QString& luckyId)
{
    m_luckyId = luckyId;
    // A call during a running countdown changes the id but not the end: calls at 0 and 400 ms
    // still end at 1000 ms, with the second id.
    if (!m_countdown.isActive())
        m_countdown.start();
}

void vFestivalLuckyBagBase::requestLuckyBagIds()
{
    qInfo() << metaObject()->className() << "requestLuckyBagIds" << m_luckyIds.size();
}

bool vFestivalLuckyBagBase::event(QEvent* e)
{
    // Emitted from the event loop, after this event is handled, so a slot may hide or delete the
    // popup.
    if (e->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, [this] { emit sigWindowDeactive(); });
    return QWidget::event(e);
}
