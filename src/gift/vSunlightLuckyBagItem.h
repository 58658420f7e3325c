#pragma once

#include <memory>

#include "vIngredientLuckyBagCell.h"

namespace Ui {
class vSunlightLuckyBagItem;
}

// A gift cell of an ingredient lucky bag.
class vSunlightLuckyBagItem : public vIngredientLuckyBagCell
{
    Q_OBJECT
public:
    explicit vSunlightLuckyBagItem(QWidget* parent = nullptr);
    ~vSunlightLuckyBagItem() override;

private:
    std::unique_ptr<Ui::vSunlightLuckyBagItem> ui;
};
