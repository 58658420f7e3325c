#include "vLuckyBagMgr.h"

#include "vLuckyBagBase.h"

#include <QApplication>

vLuckyBagMgr::vLuckyBagMgr(QObject* parent) : QObject(parent) {}

void vLuckyBagMgr::addLuckyBag(vLuckyBagBase* w)
{
    if (!w || luckyBagList().contains(w))
        return;
    m_bags.append(w);
    connect(w, &vLuckyBagBase::sigWindowDeactive, this, [this, w] { emit sigWindowDeactive(w); });
}

vLuckyBagBase* vLuckyBagMgr::claimer(const QString& giftId)
{
    const auto cached = m_claims.constFind(giftId);
    if (cached != m_claims.constEnd() && cached.value())
        return cached.value();
    for (vLuckyBagBase* bag : luckyBagList()) {
        if (bag->containsGift(giftId)) {
            m_claims.insert(giftId, bag);
            return bag;
        }
    }
    return nullptr;
}

bool vLuckyBagMgr::hasLuckyBag(const QString& giftId)
{
    return claimer(giftId) != nullptr;
}

vLuckyBagBase* vLuckyBagMgr::showLuckyBag(const QString& giftId)
{
    vLuckyBagBase* bag = claimer(giftId);
    if (!bag)
        return nullptr;
    if (m_shown && m_shown != bag && m_shown->isVisible())
        m_shown->close();
    m_shown = bag;
    bag->showForGift(giftId);
    return bag;
}

vLuckyBagBase* vLuckyBagMgr::activeLuckyBag() const
{
    QWidget* active = QApplication::activeWindow();
    for (vLuckyBagBase* bag : luckyBagList()) {
        if (bag == active)
            return bag;
    }
    return nullptr;
}

void vLuckyBagMgr::closeAll()
{
    for (vLuckyBagBase* bag : luckyBagList())
        bag->close();
    m_shown.clear();
}

QList<vLuckyBagBase*> vLuckyBagMgr::luckyBagList() const
{
    QList<vLuckyBagBase*> bags;
    for (const QPointer<vLuckyBagBase>& bag : m_bags) {
        if (bag)
            bags.append(bag);
    }
    return bags;
}

void vLuckyBagMgr::requestAll()
{
    for (vLuckyBagBase* bag : luckyBagList())
        bag->requestData();
}

void vLuckyBagMgr::reloadAll()
{
    for (vLuckyBagBase* bag : luckyBagList())
        bag->reloadData();
}
