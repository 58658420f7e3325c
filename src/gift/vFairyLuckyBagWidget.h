#pragma once

#include <memory>

#include "vIngredientLuckyBagPopup.h"

namespace Ui {
class vFairyLuckyBagWidget;
}

// The fairy lucky bag: cake and ice cream counts, fixed pictures, fixed
// descriptions of the fairy gifts; the mid-autumn bags are not its own.
class vFairyLuckyBagWidget : public vIngredientLuckyBagPopup
{
    Q_OBJECT
public:
    explicit vFairyLuckyBagWidget(QWidget* parent = nullptr);
    ~vFairyLuckyBagWidget() override;

    static QString fairyGiftDesc(const QString& giftId);

private:
    std::unique_ptr<Ui::vFairyLuckyBagWidget> ui;
};
