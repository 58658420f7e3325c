/*
 * Passes the calls of the popup registry on to a vIngredientLuckyBag, which does the actual work.
 * A subclass has to call setUpBag in its constructor, because m_bag is null until then.
 */
#include "vIngredientLuckyBagPopup.h"

#include <QCloseEvent>

vIngredientLuckyBagPopup::vIngredientLuckyBagPopup(QWidget* parent)
    : vLuckyBagBase(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

void vIngredientLuckyBagPopup::setUpBag(vIngredientLuckyBag::Look look, const QStringList& excludedBagIds)
{
    m_bag = new vIngredientLuckyBag(this, std::move(look));
    m_excludedBagIds = excludedBagIds;
}

bool vIngredientLuckyBagPopup::containsGift(const QString& giftId)
{
    // An excluded id is refused even when the server lists it. Before the list has arrived the
    // answer is false.
    return !m_excludedBagIds.contains(giftId) && m_bag->isListed(giftId);
}

void vIngredientLuckyBagPopup::showForGift(const QString& giftId)
{
    if (giftId.isEmpty())
        return;
    m_bag->prepare(giftId);
    m_bag->open(giftId);
}

void vIngredientLuckyBagPopup::requestData()
{
    m_bag->requestBagIds();
}

void vIngredientLuckyBagPopup::closeEvent(QCloseEvent* e)
{
    m_bag->sltClostGiftInfoWidget();
    vLuckyBagBase::closeEvent(e);
}
