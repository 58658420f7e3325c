#pragma once

#include <memory>

#include "vIngredientLuckyBagPopup.h"

namespace Ui {
class vSunlightLuckyBagWidget;
}

// The sunlight lucky bag: sunlight and water counts, fixed pictures, the
// habits of its flower gifts; the mid-autumn bags are not its own.
class vSunlightLuckyBagWidget : public vIngredientLuckyBagPopup
{
    Q_OBJECT
public:
    explicit vSunlightLuckyBagWidget(QWidget* parent = nullptr);
    ~vSunlightLuckyBagWidget() override;

    static QString sunlightGiftDesc(const QString& giftId);

private:
    std::unique_ptr<Ui::vSunlightLuckyBagWidget> ui;
};
