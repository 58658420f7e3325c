#pragma once

#include "vIngredientLuckyBag.h"
#include "vLuckyBagBase.h"

#include <QStringList>

class QCloseEvent;

// An ingredient lucky-bag popup of the gift panel's registry: it serves the
// bags the server lists (except its excluded ids), shows itself with the
// bag's gifts and closes its info card when it closes.
class vIngredientLuckyBagPopup : public vLuckyBagBase
{
    Q_OBJECT
public:
    bool containsGift(const QString& giftId) override;
    void showForGift(const QString& giftId) override;
    void requestData() override;

    vIngredientLuckyBag* bag() const { return m_bag; }

protected:
    explicit vIngredientLuckyBagPopup(QWidget* parent);
    // Once the form is set up.
    void setUpBag(vIngredientLuckyBag::Look look, const QStringList& excludedBagIds);
    void closeEvent(QCloseEvent* e) override;

private:
    vIngredientLuckyBag* m_bag = nullptr;
    QStringList m_excludedBagIds;
};
