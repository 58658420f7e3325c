/*
 * Leads a gift id to the popup that serves it and keeps track of the one shown last. Popups join
 * through addLuckyBag and are asked in that order; the first yes goes into giftCache and answers
 * later lookups without asking again. The list and the cache hold plain pointers, so a popup has
 * to outlive its use here.
 */
#include "vLuckyBagMgr.h"

#include "vLuckyBagBase.h"

#include <QApplication>
#include <QMetaType>

vLuckyBagMgr::vLuckyBagMgr(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<vLuckyBagBase*>("vLuckyBagBase*");
}

void vLuckyBagMgr::addLuckyBag(vLuckyBagBase* w)
{
    // A second connection for the same popup would relay its signal twice.
    if (!w || luckyBags.contains(w))
        return;
    luckyBags.append(w);
    connect(w, &vLuckyBagBase::sigWindowDeactive, this, &vLuckyBagMgr::sigWindowDeactive);
}

void vLuckyBagMgr::closeAll()
{
    for (vLuckyBagBase* bag : luckyBags)
        bag->close();
    currentBag.clear();
}

vLuckyBagBase* vLuckyBagMgr::activeLuckyBag() const
{
    const QWidget* active = QApplication::activeWindow();
    for (vLuckyBagBase* bag : luckyBags) {
        if (bag == active)
            return bag;
    }
    return nullptr;
}

QList<vLuckyBagBase*> vLuckyBagMgr::luckyBagList() const
{
    return luckyBags;
}

// A gift once served stays with its popup; an unserved one is asked again.
vLuckyBagBase* vLuckyBagMgr::findLuckyBag(const QString& giftId)
{
    const auto cached = giftCache.constFind(giftId);
    if (cached != giftCache.constEnd())
        return cached.value();
    // A miss is not cached because vIngredientLuckyBagPopup says no until its ids have come from
    // the server; a remembered miss would shut it out for good.
    for (vLuckyBagBase* bag : luckyBags) {
        if (bag->containsGift(giftId)) {
            giftCache.insert(giftId, bag);
            return bag;
        }
    }
    return nullptr;
}

bool vLuckyBagMgr::hasLuckyBag(const QString& giftId)
{
    return findLuckyBag(giftId) != nullptr;
}

vLuckyBagBase* vLuckyBagMgr::showLuckyBag(const QString& giftId)
{
    vLuckyBagBase* bag = findLuckyBag(giftId);
    // Moving between two gifts of one popup leaves it open. currentBag turns null by itself when
    // its popup is destroyed.
    if (currentBag && currentBag != bag)
        currentBag->close();
    currentBag = bag;
    if (bag)
        bag->showForGift(giftId);
    return bag;
}

void vLuckyBagMgr::requestAll()
{
    for (vLuckyBagBase* bag : luckyBags)
        bag->requestData();
}

void vLuckyBagMgr::reloadAll()
{
    for (vLuckyBagBase* bag : luckyBags)
        bag->reloadData();
}
